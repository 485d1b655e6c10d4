#pragma once
#include "screens/program.h"

namespace qtr {

// The SETUP MENU (F9 of the MAIN MENU): help and the SETUP COMPUTER screen.
// Returns on F10, or on Esc with returnToMainMenu set.
void runSetupMenu(Program& p);

}  // namespace qtr
