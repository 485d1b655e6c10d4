#pragma once
// PROGRAM RADIO: writes the current codeplug into the connected radio,
// keeping the radio's own serial number, then reads it all back to verify.
#include "screens/program.h"
#include "transfer/radio_transfer.h"

namespace qtr {

// The screen of F8 on the GET/SAVE/PROGRAM MENU (a codeplug is present).
// A codeplug that cannot go into a radio as it stands is refused on the
// error lines before the screen is drawn. Esc sets returnToMainMenu.
void runProgramRadioScreen(Program& p);

// The program and the verify with their texts, questions and progress
// bars on the screen (transfer/radio_transfer.h); a failure is shown.
TransferResult programRadioOnScreen(Program& p);
TransferResult verifyRadioOnScreen(Program& p);

}  // namespace qtr
