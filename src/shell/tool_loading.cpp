/*
 * Reads a file and decodes it into a session, with the reason for a failure reported here so that
 * callers only pass on the status.
 */
#include "shell/tool_loading.h"

#include <cstring>

#include "platform/file_system.h"
#include "shell/tool_output.h"
#include "transfer/archive_check.h"
#include "transfer/archive_format.h"

namespace qtr::tool {

bool readBytes(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
  PosixFileSystem files;
  // A limit of 0, the default, stands for kArchiveReadLimit.
  const int error = files.readFile(path, bytes, limit ? limit : kArchiveReadLimit);
  if (error == 0) return true;
  complain(path, std::strerror(error));
  return false;
}

int load(const std::string& path, CodeplugSession& session, int unsoundStatus) {
  std::vector<uint8_t> bytes;
  if (!readBytes(path, bytes)) return kBadInput;
  if (const MaybeMessage m = loadArchive(bytes, session)) {
    complain(path, m->line2.empty() ? m->line1 : m->line1 + " " + m->line2);
    // Left to the caller because runDiff needs 2 here, 1 being its status for files that differ.
    return unsoundStatus;
  }
  return kSuccess;
}

}  // namespace qtr::tool
