#pragma once
#include "tui/program.h"

namespace qtr {

// Draws the title screen on a cleared screen.
void drawTitleScreen(Program& p);

}  // namespace qtr
