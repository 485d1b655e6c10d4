#pragma once
// DELETE ARCHIVE FILE, started from the RENAME/DELETE menu; returns to it.
// Deleting the current archive file empties the current archive name and
// keeps the codeplug in memory.
#include "screens/program.h"

namespace qtr {

void runDeleteArchiveScreen(Program& p);

}  // namespace qtr
