#pragma once
// GET ARCHIVE FILE and SAVE ARCHIVE FILE, started from the GET/SAVE/PROGRAM
// menu; both return to it.
#include "tui/program.h"

namespace qtr {

// Begins with the discard question; Esc there sets returnToMainMenu.
void runGetFlow(Program& p);
// Expects a codeplug to be present.
void runSaveFlow(Program& p);

}  // namespace qtr
