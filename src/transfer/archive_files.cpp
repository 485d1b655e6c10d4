/*
 * Carries out the disk operations on archives named by drive and file, such as "C:FLEET_07.qtr". A
 * name is split and checked, then resolved to a path in the drive's folder without regard to case,
 * and a failing system call is turned into a disk error that takes the state of the drive into
 * account. Operations that change the disk test for write protection before they touch it.
 */
#include "transfer/archive_files.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "base/text.h"
#include "transfer/archive_format.h"

namespace qtr {

namespace {

struct ParsedName {
  char drive = 0;
  std::string fileName;  // "FLEET_07.qtr"
  bool ok = false;
};

// Splits "C:FLEET_07.qtr" into drive C and the file name. At least one character must follow the
// colon, and a slash, a null character, "." or ".." is refused, so that the name stays a single
// entry of the drive's folder. Callers must look at ok before using the parts.
ParsedName parse(std::string_view fullName) {
  ParsedName n;
  if (fullName.size() < 3 || fullName[1] != ':') return n;
  n.drive = fullName[0];
  n.fileName = std::string(fullName.substr(2));
  n.ok = n.fileName.find('/') == std::string::npos && n.fileName.find('\0') == std::string::npos &&
         n.fileName != "." && n.fileName != "..";
  return n;
}

bool driveMissing(FileSystem& fs, char drive) {
  FileInfo info;
  return fs.stat(driveFolder(drive), info) != 0 || !info.isDirectory;
}

// The disk error for an errno of a call on a drive: a missing drive folder
// is a drive that is not ready; a folder that refuses writes a protected disk.
DiskError onDrive(FileSystem& fs, char drive, int err, bool writing) {
  if (err == 0) return {};
  // The same errno can mean a missing file on a present drive, so the folder itself is looked at
  // before the drive is blamed.
  if ((err == ENOENT || err == ENOTDIR) && driveMissing(fs, drive)) return kDriveNotReady;
  // The folder is tested because a refusal may concern one file only; that case falls through to
  // the plain translation.
  if (writing && (err == EACCES || err == EPERM || err == EROFS) &&
      fs.checkWritable(driveFolder(drive)) != 0)
    return kWriteProtected;
  return diskErrorFromErrno(err);
}

// An existing file that may not be written: the program neither writes over
// nor deletes a file the technician has protected, though the folder would let
// a rename or an unlink replace it.
bool protectedFile(FileSystem& fs, const std::string& path) {
  FileInfo info;
  return fs.stat(path, info) == 0 && info.isRegular && fs.checkWritable(path) != 0;
}

// A drive folder that may not be written, so that every user finds the disk
// write-protected, also one whom the system would let write anything.
bool protectedFolder(FileSystem& fs, char drive) {
  const std::string folder = driveFolder(drive);
  FileInfo info;
  return fs.stat(folder, info) == 0 && info.isDirectory && fs.checkWritable(folder) != 0;
}

}  // namespace

// The exact spelling wins; otherwise the folder is searched ignoring case. With no match the exact
// path comes back, so a new file gets the name as typed and a read fails with the system's own
// error. A malformed name gives an empty path.
std::string archivePath(FileSystem& fs, std::string_view fullName) {
  const ParsedName n = parse(fullName);
  if (!n.ok) return {};
  const std::string exact = pathOnDrive(n.drive, n.fileName);
  FileInfo info;
  if (fs.stat(exact, info) == 0) return exact;
  std::vector<DirEntry> entries;
  if (fs.listDirectory(driveFolder(n.drive), entries) == 0) {
    std::vector<std::string> matches;
    const std::string wanted = upperCase(n.fileName);
    for (const DirEntry& e : entries)
      if (upperCase(e.name) == wanted) matches.push_back(e.name);
    // Several files may differ only in case. Taking the smallest name makes the choice independent
    // of the order in which the folder is listed.
    if (!matches.empty())
      return pathOnDrive(n.drive, *std::min_element(matches.begin(), matches.end()));
  }
  return exact;
}

DiskError listArchiveNames(FileSystem& fs, char drive, std::vector<std::string>& names) {
  names.clear();
  std::vector<DirEntry> entries;
  const int err = fs.listDirectory(driveFolder(drive), entries);
  if (err != 0) return onDrive(fs, drive, err, false);
  for (const DirEntry& e : entries)
    if (e.isRegular && isArchiveFileName(e.name)) names.push_back(upperCase(archiveNameOf(e.name)));
  // An empty list is reported as an error, so success means at least one name.
  if (names.empty()) return kNoMoreFiles;
  std::sort(names.begin(), names.end());
  return {};
}

DiskError archiveAttributes(FileSystem& fs, std::string_view fullName) {
  const ParsedName n = parse(fullName);
  if (!n.ok) return diskErrorFromErrno(ENOENT);
  FileInfo info;
  const int err = fs.stat(archivePath(fs, fullName), info);
  if (err != 0) return onDrive(fs, n.drive, err, false);
  if (info.isDirectory) return diskErrorFromErrno(EISDIR);
  return {};
}

DiskError readArchiveFile(FileSystem& fs, std::string_view fullName, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const ParsedName n = parse(fullName);
  if (!n.ok) return diskErrorFromErrno(ENOENT);
  // An error of 0 passes through as success.
  return onDrive(fs, n.drive, fs.readFile(archivePath(fs, fullName), bytes, kArchiveReadLimit),
                 false);
}

// The temporary file lies in the same drive folder as the target.
std::string archiveTempPath(std::string_view fullName) {
  const ParsedName n = parse(fullName);
  return pathOnDrive(n.drive, archiveTempName(n.fileName));
}

DiskError writeArchiveFile(FileSystem& fs, std::string_view fullName,
                           std::span<const uint8_t> bytes) {
  const ParsedName n = parse(fullName);
  if (!n.ok) return diskErrorFromErrno(ENOENT);
  // If the folder holds only "fleet_07.qtr", writing "FLEET_07.qtr" replaces that file instead of
  // adding a second one.
  const std::string target = archivePath(fs, fullName);
  const std::string temp = archiveTempPath(fullName);
  if (protectedFolder(fs, n.drive)) return kWriteProtected;
  // The folder has just passed its test, so this reports a refused file, not a protected disk.
  if (protectedFile(fs, target)) return onDrive(fs, n.drive, EACCES, true);

  return onDrive(fs, n.drive, writeFileAtomically(fs, target, temp, bytes), true);
}

DiskError renameArchiveFile(FileSystem& fs, std::string_view fromFullName,
                            std::string_view toFullName) {
  const ParsedName from = parse(fromFullName);
  const ParsedName to = parse(toFullName);
  if (!from.ok || !to.ok) return diskErrorFromErrno(ENOENT);
  const std::string fromPath = archivePath(fs, fromFullName);
  FileInfo info;
  int err = fs.stat(fromPath, info);
  if (err != 0) return onDrive(fs, from.drive, err, false);
  // The file system would replace an existing file; a rename never may.
  const std::string toPath = archivePath(fs, toFullName);
  // Equal paths mean that the new name differs at most in case from the file being renamed, which
  // must not count as a clash with itself.
  if (toPath != fromPath && fs.stat(toPath, info) == 0) return diskErrorFromErrno(EEXIST);
  if (protectedFolder(fs, to.drive)) return kWriteProtected;
  // The target is built from the typed name, since the resolved path could carry the old spelling
  // and a change of case would be lost.
  err = fs.rename(fromPath, pathOnDrive(to.drive, to.fileName));
  return onDrive(fs, to.drive, err, true);
}

DiskError removeArchiveFile(FileSystem& fs, std::string_view fullName) {
  const ParsedName n = parse(fullName);
  if (!n.ok) return diskErrorFromErrno(ENOENT);
  const std::string path = archivePath(fs, fullName);
  FileInfo info;
  // Existence is tested first, so a missing file is reported as such even on a protected disk.
  if (const int err = fs.stat(path, info); err != 0) return onDrive(fs, n.drive, err, false);
  if (protectedFolder(fs, n.drive)) return kWriteProtected;
  if (protectedFile(fs, path)) return onDrive(fs, n.drive, EACCES, true);
  return onDrive(fs, n.drive, fs.remove(path), true);
}

}  // namespace qtr
