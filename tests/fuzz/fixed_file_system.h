#pragma once
// A file system for the fuzzers that can be read but never written: every
// file holds the same bytes (the fuzz input), except the names in `missing`,
// and nothing at all when `readable` is false.
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qtr::fuzz {

class FixedFileSystem final : public FileSystem {
 public:
  int readFile(const std::string& path, std::vector<uint8_t>& out, size_t limit) override {
    out.clear();
    if (!readable || missing.count(path)) return ENOENT;
    out.assign(bytes.begin(), bytes.begin() + static_cast<long>(std::min(limit, bytes.size())));
    return 0;
  }
  int createFile(const std::string&, std::unique_ptr<WritableFile>&) override { return EROFS; }
  int createNewFile(const std::string&, std::unique_ptr<WritableFile>&) override { return EROFS; }
  int rename(const std::string&, const std::string&) override { return EROFS; }
  int remove(const std::string&) override { return EROFS; }
  int stat(const std::string&, FileInfo& info) override {
    info = {};
    return ENOENT;
  }
  int listDirectory(const std::string&, std::vector<DirEntry>& out) override {
    out.clear();
    return ENOENT;
  }
  int checkWritable(const std::string&) override { return EROFS; }
  int makeDirectory(const std::string&) override { return EROFS; }
  int appendToFile(const std::string&, std::span<const uint8_t>) override { return EROFS; }
  int createFileWith(const std::string&, std::span<const uint8_t>) override { return EROFS; }

  std::vector<uint8_t> bytes;
  std::set<std::string> missing;
  bool readable = true;
};

}  // namespace qtr::fuzz
