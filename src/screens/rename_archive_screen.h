#pragma once
// RENAME ARCHIVE FILE, started from the RENAME/DELETE menu; returns to it.
// The current archive name follows a rename of its file.
#include "screens/program.h"

namespace qtr {

void runRenameArchiveScreen(Program& p);

}  // namespace qtr
