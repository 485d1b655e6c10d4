#pragma once
// The files that ship with the program (the help files and the worksheet)
// are read from the working folder, where a technician may keep copies of
// his own; one that is not there is read from the folder where the program
// was installed with them.
#include <string>

#include "platform/file_system.h"

namespace qtr {

// The folder `make install` puts them in: PREFIX/share/qtr5500.
const std::string& installedDataFolder();

// `name` when the working folder has it (or the installed folder has not),
// else its path in the installed folder.
std::string dataFilePath(FileSystem& fs, const std::string& name,
                         const std::string& installedFolder = installedDataFolder());

}  // namespace qtr
