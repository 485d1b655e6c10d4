#pragma once
// Files of the source tree for tests: the help files and the worksheet
// that ship in data/, and sample files such as the fuzz corpus.
#include <string>

#include "support/memory_file_system.h"

namespace qtr::test {

// The bytes of a file of the source tree ("tests/fuzz/corpus/archive/large.qtr").
std::string sourceFile(const std::string& relativePath);

// Puts every file of data/ into the working folder of `files`.
void putShippedData(MemoryFileSystem& files);

}  // namespace qtr::test
