/*
 * Answers file operations out of the maps and sets of the MemoryFileSystem object and returns 0 or
 * an errno value. Paths are plain keys, and a file counts as reachable when its folder is in
 * `folders`. The refusals come before the change, so a refused rename, remove or append leaves the
 * stored files as they were. Streamed writes and whole-buffer writes draw on one budget,
 * `failWritesAfter`, counted in `bytesWritten` across all files.
 */
#include "support/memory_file_system.h"

#include <cerrno>

namespace qtr::test {

namespace {

// Holds a reference to the file system, not a copy, so the file system must outlive the handle.
class MemoryWritableFile final : public WritableFile {
 public:
  MemoryWritableFile(MemoryFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  int write(const uint8_t* data, size_t size) override {
    // Bytes are stored one at a time so that a full disk leaves a partial file: with
    // failWritesAfter 10 and bytesWritten 8, a write of 5 bytes stores 2 and returns ENOSPC.
    for (size_t i = 0; i < size; ++i) {
      if (fs_.failWritesAfter >= 0 && fs_.bytesWritten >= fs_.failWritesAfter) return ENOSPC;
      fs_.files[path_].push_back(static_cast<char>(data[i]));
      ++fs_.bytesWritten;
    }
    return 0;
  }
  int sync() override { return 0; }
  int close() override { return fs_.failCloseWith; }

 private:
  MemoryFileSystem& fs_;
  std::string path_;
};

}  // namespace

// "A/X" gives "A"; a bare name has no slash and gives ".", the folder the constructor adds.
std::string MemoryFileSystem::folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

int MemoryFileSystem::readFile(const std::string& path, std::vector<uint8_t>& out, size_t limit) {
  out.clear();
  if (folders.count(path)) return EISDIR;
  if (!folders.count(folderOf(path))) return ENOENT;
  const auto it = files.find(path);
  if (it == files.end()) return ENOENT;
  if (unreadable.count(path)) return EACCES;
  // A file longer than `limit` is cut to it and the call still returns 0.
  const size_t n = std::min(limit, it->second.size());
  out.assign(it->second.begin(), it->second.begin() + static_cast<long>(n));
  return 0;
}

int MemoryFileSystem::createFile(const std::string& path, std::unique_ptr<WritableFile>& out) {
  const std::string folder = folderOf(path);
  if (!folders.count(folder)) return ENOENT;
  if (folders.count(path)) return EISDIR;
  if (readOnlyFolders.count(folder)) return EROFS;
  // Old contents go at creation, before the first write, so a write that then fails cannot bring
  // them back.
  files[path].clear();
  out = std::make_unique<MemoryWritableFile>(*this, path);
  return 0;
}

int MemoryFileSystem::createNewFile(const std::string& path, std::unique_ptr<WritableFile>& out) {
  if (files.count(path)) return EEXIST;
  return createFile(path, out);
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  if (!files.count(from)) return ENOENT;
  if (!folders.count(folderOf(to))) return ENOENT;
  if (readOnlyFolders.count(folderOf(to)) || readOnlyFolders.count(folderOf(from))) return EROFS;
  // The bytes are copied out before the erase, so renaming a file to its own name keeps it. An
  // existing target is replaced.
  std::string bytes = files[from];
  files.erase(from);
  files[to] = std::move(bytes);
  return 0;
}

int MemoryFileSystem::remove(const std::string& path) {
  if (!files.count(path)) return ENOENT;
  if (readOnlyFolders.count(folderOf(path))) return EROFS;
  files.erase(path);
  return 0;
}

int MemoryFileSystem::stat(const std::string& path, FileInfo& info) {
  info = FileInfo{};
  if (folders.count(path)) {
    info.exists = info.isDirectory = true;
    return 0;
  }
  const auto it = files.find(path);
  // A file put into a folder that is not in `folders` is reported as absent.
  if (it == files.end() || !folders.count(folderOf(path))) return ENOENT;
  info.exists = info.isRegular = true;
  info.size = it->second.size();
  return 0;
}

int MemoryFileSystem::listDirectory(const std::string& dir, std::vector<DirEntry>& out) {
  out.clear();
  if (!folders.count(dir)) return ENOENT;
  for (const auto& [path, bytes] : files) {
    if (folderOf(path) != dir) continue;
    const auto slash = path.rfind('/');
    out.push_back({slash == std::string::npos ? path : path.substr(slash + 1), true});
  }
  // "." is its own folder by folderOf(), so without the test it would list itself.
  for (const auto& folder : folders)
    if (folder != "." && folderOf(folder) == dir) out.push_back({folder, false});
  return 0;
}

int MemoryFileSystem::checkWritable(const std::string& dir) {
  // The path may also name a file, which is then judged by `readOnlyFiles` alone.
  if (files.count(dir)) return readOnlyFiles.count(dir) ? EACCES : 0;
  if (!folders.count(dir)) return ENOENT;
  return readOnlyFolders.count(dir) ? EROFS : 0;
}

int MemoryFileSystem::makeDirectory(const std::string& dir) {
  if (folders.count(dir) || files.count(dir)) return EEXIST;
  if (!folders.count(folderOf(dir))) return ENOENT;
  if (readOnlyFolders.count(folderOf(dir))) return EROFS;
  folders.insert(dir);
  return 0;
}

int MemoryFileSystem::appendToFile(const std::string& path, std::span<const uint8_t> bytes) {
  const auto it = files.find(path);
  if (it == files.end() || !folders.count(folderOf(path))) return ENOENT;
  if (readOnlyFiles.count(path) || readOnlyFolders.count(folderOf(path))) return EACCES;
  // All or nothing, unlike the streamed write: with a budget of 10 and 8 used, 2 bytes fit, but 3
  // are refused and none is stored.
  if (failWritesAfter >= 0 && bytesWritten + static_cast<long>(bytes.size()) > failWritesAfter)
    return ENOSPC;
  it->second.append(bytes.begin(), bytes.end());
  bytesWritten += static_cast<long>(bytes.size());
  return 0;
}

int MemoryFileSystem::createFileWith(const std::string& path, std::span<const uint8_t> bytes) {
  // Never overwrites: an existing file or folder of that name gives EEXIST before the folder or
  // budget is looked at.
  if (files.count(path) || folders.count(path)) return EEXIST;
  const std::string folder = folderOf(path);
  if (!folders.count(folder)) return ENOENT;
  if (readOnlyFolders.count(folder)) return EROFS;
  if (failWritesAfter >= 0 && bytesWritten + static_cast<long>(bytes.size()) > failWritesAfter)
    return ENOSPC;
  files[path] = std::string(bytes.begin(), bytes.end());
  bytesWritten += static_cast<long>(bytes.size());
  return 0;
}

}  // namespace qtr::test
