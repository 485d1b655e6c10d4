#pragma once
// PROGRAM RADIO: writes the current codeplug into the connected radio,
// keeping the radio's own serial number, then reads it all back to verify.
#include "base/message.h"
#include "screens/program.h"
#include "transfer/radio_transfer.h"

namespace qtr {

// The screen of F8 on the GET/SAVE/PROGRAM MENU (a codeplug is present).
// A codeplug that cannot go into a radio as it stands is refused on the
// error lines before the screen is drawn. Esc sets returnToMainMenu. F10
// or Esc during the write asks whether to stop (Y stops after the block in
// progress); during the verify read they stop it at once. The error lines
// of a PROGRAM that did not end say what the radio holds.
void runProgramRadioScreen(Program& p);

inline constexpr const char* kProgrammingStopped = "Programming stopped.";
inline const Message kProgrammingStoppedMessage =
    errorMessage(kProgrammingStopped, "Program the radio again before use.");
inline const Message kPartlyWrittenMessage =
    errorMessage("Radio holds a partly written codeplug.", "Program it again before use.");
inline constexpr const char* kVerifyStopped = "Radio programmed; verify stopped.";
inline constexpr const char* kVerifyNotDone = "Radio programmed; verify not done.";

// The program and the verify with their texts, questions and progress
// bars on the screen (transfer/radio_transfer.h); a failure is shown.
TransferResult programRadioOnScreen(Program& p);
TransferResult verifyRadioOnScreen(Program& p);

}  // namespace qtr
