#pragma once
// The RENAME/DELETE menu: renames and deletes archive files of the archive
// drive, keeping the current archive name in step with the disk. The
// codeplug in memory is never touched.
#include "screens/program.h"

namespace qtr {

void runRenameDeleteMenu(Program& p);

}  // namespace qtr
