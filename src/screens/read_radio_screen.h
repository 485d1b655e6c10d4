#pragma once
// READ RADIO: copies the codeplug of the connected radio (both EEPROMs)
// into the codeplug image, checks it and makes it the current codeplug.
#include "screens/program.h"
#include "transfer/radio_transfer.h"

namespace qtr {

// The screen of F2 on the GET/SAVE/PROGRAM MENU; the menu has already
// reset the codeplug data. Returns to the menu; Esc sets returnToMainMenu.
// F10 or Esc during the read stops it after the block in progress, with
// the data as after a failed read.
void runReadRadioScreen(Program& p);

inline constexpr const char* kReadingStopped = "Reading stopped.";

// The read with its texts, questions and progress bar on the screen
// (readRadio of transfer/radio_transfer.h); a failure is shown.
TransferResult readRadioOnScreen(Program& p);

}  // namespace qtr
