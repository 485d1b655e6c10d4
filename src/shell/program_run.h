#pragma once
#include "screens/program.h"

namespace qtr {

// The program from loading the configuration to the confirmed exit:
// configuration, screen attributes, title screen, frame, main menu, and the
// plain screen at the end. Returns the exit status (0).
int runProgram(Program& p);

// Leaves a plain screen: black border, light grey on black, cursor shown at
// the top left.
void endProgramScreen(Program& p);

}  // namespace qtr
