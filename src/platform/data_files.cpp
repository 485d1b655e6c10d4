/*
 * Tries the working folder first and the installed folder second, looking again on every call.
 */
#include "platform/data_files.h"

#ifndef QTR_DATA_DIR
#define QTR_DATA_DIR "/usr/local/share/qtr5500"
#endif

namespace qtr {

const std::string& installedDataFolder() {
  static const std::string folder = QTR_DATA_DIR;
  return folder;
}

std::string dataFilePath(FileSystem& fs, const std::string& name,
                         const std::string& installedFolder) {
  FileInfo info;
  // Existence is enough: a folder of that name counts too.
  if (fs.stat(name, info) == 0 || installedFolder.empty()) return name;
  const std::string installed = installedFolder + "/" + name;
  return fs.stat(installed, info) == 0 ? installed : name;
}

}  // namespace qtr
