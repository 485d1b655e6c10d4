#pragma once
#include "screens/program.h"

namespace qtr {

// The MAIN MENU loop; returns when the technician has confirmed the exit.
void runMainMenu(Program& p);

// Asks whether to leave the program; true for Y. F1 to F9 beep.
bool confirmExit(Program& p);

}  // namespace qtr
