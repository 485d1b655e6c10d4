#pragma once
// The ANI SIGNALLING screen: the unit identification number a radio with
// ANI data signalling sends, and the system delay before its data burst.
#include "screens/program.h"

namespace qtr {

// Runs until F10, or Esc (which sets returnToMainMenu).
void runAniScreen(Program& p);

}  // namespace qtr
