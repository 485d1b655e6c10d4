#pragma once
// The files the program reads and writes go through this interface, so that
// tests can give a fake with faults of their choice. Paths are relative to
// the program's working folder. Every call returns 0 or an errno value.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qtr {

struct FileInfo {
  bool exists = false;
  bool isDirectory = false;
  bool isRegular = false;
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since 1970 (UTC)
};

// A modification time as the local date and time, "2026-12-30 18:05".
std::string localTimeText(int64_t seconds);

struct DirEntry {
  std::string name;
  bool isRegular = false;
};

// A file being written. A short write is reported as an error.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual int write(const uint8_t* data, size_t size) = 0;
  virtual int sync() = 0;   // flush to the disk
  virtual int close() = 0;  // a failure to close is a failed write
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads the file, at most `limit` bytes of it; bytes after the limit are never read.
  virtual int readFile(const std::string& path, std::vector<uint8_t>& out, size_t limit) = 0;
  // Creates or truncates a file for writing.
  virtual int createFile(const std::string& path, std::unique_ptr<WritableFile>& out) = 0;
  // Creates a file that must not exist yet.
  virtual int createNewFile(const std::string& path, std::unique_ptr<WritableFile>& out) = 0;
  // Renames, replacing an existing target.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
  virtual int stat(const std::string& path, FileInfo& info) = 0;
  virtual int listDirectory(const std::string& dir, std::vector<DirEntry>& out) = 0;
  // 0 when files can be created in the folder (or, for a file, it can be written).
  virtual int checkWritable(const std::string& dir) = 0;
  // Makes a folder; EEXIST when something of that name is there already.
  virtual int makeDirectory(const std::string& dir) = 0;
};

// The real file system of the machine, relative to the current directory.
class PosixFileSystem final : public FileSystem {
 public:
  int readFile(const std::string& path, std::vector<uint8_t>& out, size_t limit) override;
  int createFile(const std::string& path, std::unique_ptr<WritableFile>& out) override;
  int createNewFile(const std::string& path, std::unique_ptr<WritableFile>& out) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int stat(const std::string& path, FileInfo& info) override;
  int listDirectory(const std::string& dir, std::vector<DirEntry>& out) override;
  int checkWritable(const std::string& dir) override;
  int makeDirectory(const std::string& dir) override;
};

// Writes a file so that it is never lost: the bytes go to `tempPath` beside
// it (a temporary left behind by a write that never finished is replaced),
// which is flushed to the disk and only then renamed over `path`. On any
// failure the temporary file is removed and an old file at `path` is left
// as it was. Returns 0 or the errno of the failed call.
int writeFileAtomically(FileSystem& fs, const std::string& path, const std::string& tempPath,
                        std::span<const uint8_t> bytes);

// Why an open file is not a regular file that readFile reads: 0 when it is
// one, EISDIR for a folder, EACCES for anything else (a device, a pipe), or
// the errno of the fstat that failed.
int regularFileError(int fd);

// Drive letters are folders of the working folder: C is the working folder
// itself, A, B, D, E and F are its sub-folders of those names.
inline constexpr char kCurrentDrive = 'C';
std::string driveFolder(char drive);
// A file name on a drive: "NAME.QTR" on C is "NAME.QTR", on A "A/NAME.QTR".
std::string pathOnDrive(char drive, const std::string& name);

}  // namespace qtr
