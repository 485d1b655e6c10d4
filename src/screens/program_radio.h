#pragma once
// PROGRAM RADIO: writes the current codeplug into the connected radio,
// keeping the radio's own serial number, then reads it all back to verify.
#include "screens/program.h"

namespace qtr {

// The screen of F8 on the GET/SAVE/PROGRAM MENU (a codeplug is present).
// A codeplug that cannot go into a radio as it stands is refused on the
// error lines before the screen is drawn. Esc sets returnToMainMenu.
void programRadioScreen(Program& p);

// The message that refuses the current codeplug before anything is sent
// to a radio, if any.
MaybeMessage programRefusal(const CodeplugSession& session);

// The program operation: the serial-number read, identification, version
// check, the checks before programming and the write of both EEPROMs.
// True when everything was written; otherwise a message has been shown.
bool programRadio(Program& p);

struct VerifyResult {
  bool busFailure = false;
  bool verificationFailure = false;
  bool ok() const { return !busFailure && !verificationFailure; }
};

// Reads both EEPROMs back from the radio and compares them with the image.
VerifyResult verifyRadio(Program& p);

}  // namespace qtr
