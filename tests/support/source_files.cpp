/*
 * Reads files byte for byte from the folder compiled in as QTR_SOURCE_DIR, so that tests can fill
 * a memory file system with the shipped data.
 */
#include "support/source_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qtr::test {

std::string sourceFile(const std::string& relativePath) {
  std::ifstream in(std::string(QTR_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putShippedData(MemoryFileSystem& files) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(QTR_SOURCE_DIR) + "/data"))
    files.put(entry.path().filename().string(),
              sourceFile("data/" + entry.path().filename().string()));
}

}  // namespace qtr::test
