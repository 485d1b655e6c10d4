#pragma once
#include "screens/program.h"

namespace qtr {

// Draws the title screen on a cleared screen.
void drawTitleScreen(Program& p);

}  // namespace qtr
