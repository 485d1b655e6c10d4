#pragma once
// Watches the archive files that the program saves: a file the program
// wrote and then put in place under another name (SAVE, and the backup of
// a radio read, write a temporary file and rename it over the archive) is
// handed to the checks that GET makes of an archive.
#include <set>
#include <string>
#include <vector>

#include "codeplug/image.h"
#include "platform/file_system.h"

namespace qtr::test {

class SaveWatch final : public FileSystem {
 public:
  explicit SaveWatch(FileSystem& inner) : inner_(inner) {}

  int readFile(const std::string& path, std::vector<uint8_t>& out, size_t limit) override {
    return inner_.readFile(path, out, limit);
  }
  int createFile(const std::string& path, std::unique_ptr<WritableFile>& out) override;
  int createNewFile(const std::string& path, std::unique_ptr<WritableFile>& out) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int stat(const std::string& path, FileInfo& info) override { return inner_.stat(path, info); }
  int listDirectory(const std::string& dir, std::vector<DirEntry>& out) override {
    return inner_.listDirectory(dir, out);
  }
  int checkWritable(const std::string& dir) override { return inner_.checkWritable(dir); }
  int makeDirectory(const std::string& dir) override { return inner_.makeDirectory(dir); }
  int appendToFile(const std::string& path, std::span<const uint8_t> bytes) override {
    return inner_.appendToFile(path, bytes);
  }
  int createFileWith(const std::string& path, std::span<const uint8_t> bytes) override {
    return inner_.createFileWith(path, bytes);
  }

  // The paths of the files put in place since the last call.
  std::vector<std::string> takeSaved();

 private:
  FileSystem& inner_;
  std::set<std::string> written_;  // created and not yet put in place
  std::vector<std::string> saved_;
};

// Why GET would refuse the bytes of an archive file: its size words, its
// checksums, the counts of its blocks; "" when GET takes it. A file that
// GET takes fills `image` and `memoryClass`.
std::string archiveRefusal(const std::vector<uint8_t>& bytes, CodeplugImage& image,
                           MemoryClass& memoryClass);

}  // namespace qtr::test
