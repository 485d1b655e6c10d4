/*
 * Carries out file calls on POSIX and hands failures back as errno values. A file opened for
 * writing becomes an object that owns its descriptor, to be written, synced and closed in that
 * order. Two routines build a whole file under a temporary name first: one links it into place and
 * fails when the name is taken, the other renames it over the old file. The renaming one goes
 * through the FileSystem interface alone, so it runs on a fake as well.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace qtr {

namespace {

class PosixWritableFile final : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  int write(const uint8_t* data, size_t size) override {
    // The kernel may take only part of the bytes: of 10 it takes 6, then data moves on by 6 and
    // the remaining 4 are tried again.
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // Without this a write that takes nothing would loop forever; it is reported as a full disk.
      if (n == 0) return ENOSPC;
      data += n;
      size -= static_cast<size_t>(n);
    }
    return 0;
  }
  int sync() override { return ::fsync(fd_) == 0 ? 0 : errno; }
  int close() override {
    // The descriptor is forgotten before the call, even if closing fails, so the destructor cannot
    // close a number that another open may have been given since.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int openForWriting(const std::string& path, int extraFlags, std::unique_ptr<WritableFile>& out) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, 0644);
  if (fd < 0) return errno;
  out = std::make_unique<PosixWritableFile>(fd);
  return 0;
}

}  // namespace

int regularFileError(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return errno;
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EACCES;
}

int PosixFileSystem::readFile(const std::string& path, std::vector<uint8_t>& out, size_t limit) {
  out.clear();
  // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the check that follows
  // then turns the pipe away with EACCES.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  if (const int err = regularFileError(fd); err != 0) {
    ::close(fd);
    return err;
  }
  int err = 0;
  uint8_t buffer[4096];
  while (out.size() < limit) {
    // With a limit of 5000 the first read asks for 4096 bytes and the second for at most 904.
    // Reaching the limit is no error, so a longer file comes back cut with result 0.
    const size_t want = std::min(sizeof buffer, limit - out.size());
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  // An earlier read error is kept in preference to one from closing; the bytes read before it stay
  // in `out`.
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

int PosixFileSystem::createFile(const std::string& path, std::unique_ptr<WritableFile>& out) {
  return openForWriting(path, O_TRUNC, out);
}

int PosixFileSystem::createNewFile(const std::string& path, std::unique_ptr<WritableFile>& out) {
  return openForWriting(path, O_EXCL, out);
}

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::stat(const std::string& path, FileInfo& info) {
  // Reset first, so that after a failure `exists` is false whatever the caller passed in.
  info = FileInfo{};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  info.exists = true;
  info.isDirectory = S_ISDIR(st.st_mode);
  info.isRegular = S_ISREG(st.st_mode);
  info.size = static_cast<uint64_t>(st.st_size);
  info.modified = static_cast<int64_t>(st.st_mtime);
  return 0;
}

int PosixFileSystem::listDirectory(const std::string& dir, std::vector<DirEntry>& out) {
  out.clear();
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return errno;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    const std::string full = dir + "/" + name;
    // stat follows symlinks, so a link to a regular file counts as regular. An entry that cannot
    // be examined is still listed, as not regular.
    const bool regular = ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    out.push_back({name, regular});
  }
  ::closedir(d);
  return 0;
}

int PosixFileSystem::checkWritable(const std::string& dir) {
  if (::access(dir.c_str(), W_OK) != 0) return errno;
  // A user the system lets write anything still respects a file or folder
  // that nobody has permission to write: that is how it is protected.
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return errno;
  // One write bit of the three is enough: mode 0555 gives EACCES, 0755 gives 0.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

int PosixFileSystem::makeDirectory(const std::string& dir) {
  return ::mkdir(dir.c_str(), 0777) == 0 ? 0 : errno;
}

int PosixFileSystem::appendToFile(const std::string& path, std::span<const uint8_t> bytes) {
  // There is no O_CREAT: a missing file gives ENOENT and is not made.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = regularFileError(fd);
  if (err == 0) {
    // One write: the kernel puts it at the end whole, whoever else appends.
    ssize_t n;
    // Only an interrupted call that wrote nothing is repeated. A short write is not continued,
    // since another program's bytes could land between the two pieces.
    do n = ::write(fd, bytes.data(), bytes.size());
    while (n < 0 && errno == EINTR);
    if (n < 0)
      err = errno;
    else if (static_cast<size_t>(n) != bytes.size())
      err = ENOSPC;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

int PosixFileSystem::createFileWith(const std::string& path, std::span<const uint8_t> bytes) {
  // Written under a name of its own, then linked into place: link() fails
  // when the name is taken, so the first of several programs wins and the
  // others find a whole file.
  std::string temp = path + ".XXXXXX";
  // mkostemp replaces the six X in `temp` itself, so the later link and unlink use the name really
  // made.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  PosixWritableFile file(fd);
  int err = file.write(bytes.data(), bytes.size());
  if (err == 0) err = file.sync();
  if (const int closeErr = file.close(); err == 0) err = closeErr;
  if (err == 0 && ::link(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS) {
      // A file system without hard links (a FAT stick): made in place.
      std::unique_ptr<WritableFile> out;
      // O_EXCL keeps the rule that the first program wins: if the name has been taken meanwhile,
      // this fails with EEXIST.
      err = openForWriting(path, O_EXCL, out);
      if (err == 0) {
        err = out->write(bytes.data(), bytes.size());
        if (const int closeErr = out->close(); err == 0) err = closeErr;
        // Reached only when this call created the file, so another program's file is not removed.
        if (err != 0) ::unlink(path.c_str());
      }
    }
  }
  ::unlink(temp.c_str());
  return err;
}

int writeFileAtomically(FileSystem& fs, const std::string& path, const std::string& tempPath,
                        std::span<const uint8_t> bytes) {
  std::unique_ptr<WritableFile> file;
  int err = fs.createNewFile(tempPath, file);
  if (err == EEXIST) {
    // Left behind by a write that never finished: it is ours to replace.
    FileInfo info;
    // Anything but a regular file under the temporary name is left alone, and the EEXIST is
    // returned.
    if (fs.stat(tempPath, info) == 0 && info.isRegular && fs.remove(tempPath) == 0)
      err = fs.createNewFile(tempPath, file);
  }
  if (err != 0) return err;
  err = file->write(bytes.data(), bytes.size());
  // Flushed before the rename, so that the new name does not replace the old file while the bytes
  // are still unwritten. Closing follows even after an error, and the first error is the one
  // returned.
  if (err == 0) err = file->sync();
  const int closeErr = file->close();
  file.reset();
  if (err == 0) err = closeErr;
  if (err == 0) err = fs.rename(tempPath, path);
  if (err != 0) fs.remove(tempPath);
  return err;
}

std::string driveFolder(char drive) {
  if (drive == kCurrentDrive) return ".";
  return std::string(1, drive);
}

std::string pathOnDrive(char drive, const std::string& name) {
  if (drive == kCurrentDrive) return name;
  return std::string(1, drive) + "/" + name;
}

std::string localTimeText(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm local {};
  if (localtime_r(&t, &local) == nullptr) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace qtr
