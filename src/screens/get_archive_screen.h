#pragma once
// GET ARCHIVE FILE, started from the GET/SAVE/PROGRAM menu; returns to it.
#include "screens/program.h"

namespace qtr {

// Begins with the discard question; Esc there sets returnToMainMenu.
void runGetArchiveScreen(Program& p);

}  // namespace qtr
