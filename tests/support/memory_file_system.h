#pragma once
// A file system in memory for tests, with faults on demand: a write that
// fails after a number of bytes, folders that are missing or read-only,
// files that cannot be read.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qtr::test {

class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem() { folders.insert("."); }

  int readFile(const std::string& path, std::vector<uint8_t>& out, size_t limit) override;
  int createFile(const std::string& path, std::unique_ptr<WritableFile>& out) override;
  int createNewFile(const std::string& path, std::unique_ptr<WritableFile>& out) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int stat(const std::string& path, FileInfo& info) override;
  int listDirectory(const std::string& dir, std::vector<DirEntry>& out) override;
  int checkWritable(const std::string& dir) override;
  int makeDirectory(const std::string& dir) override;
  int appendToFile(const std::string& path, std::span<const uint8_t> bytes) override;
  int createFileWith(const std::string& path, std::span<const uint8_t> bytes) override;

  void put(const std::string& path, const std::string& bytes) { files[path] = bytes; }
  void put(const std::string& path, const std::vector<uint8_t>& bytes) {
    files[path] = std::string(bytes.begin(), bytes.end());
  }
  bool has(const std::string& path) const { return files.count(path) != 0; }
  const std::string& get(const std::string& path) const { return files.at(path); }

  std::map<std::string, std::string> files;  // path -> bytes
  std::set<std::string> folders;             // "." and drive folders such as "A"
  std::set<std::string> readOnlyFolders;
  std::set<std::string> readOnlyFiles;  // paths that checkWritable refuses
  std::set<std::string> unreadable;     // paths whose read fails with EACCES
  long failWritesAfter = -1;            // bytes written in all before ENOSPC; -1 never
  int failCloseWith = 0;                // errno for every close, 0 none
  long bytesWritten = 0;

  static std::string folderOf(const std::string& path);
};

}  // namespace qtr::test
