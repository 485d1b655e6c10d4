#pragma once
// The GET/SAVE/PROGRAM menu: the road of a codeplug in and out of the
// program, from a radio or a disk and back to a disk or a radio.
#include "screens/program.h"

namespace qtr {

// Runs until F10, or Esc (which sets returnToMainMenu).
void runGetSaveProgramMenu(Program& p);

}  // namespace qtr
