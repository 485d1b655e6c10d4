/*
 * Saves the image read from a radio as an archive in the backup folder. The steps run in a fixed
 * order: the folder is checked or made, a name not yet taken is formed from serial number and
 * local time, the image is encoded, and the bytes go out through a temporary name in the same
 * folder. A failure of the folder check or of the write ends in the same kind of message.
 */
#include "transfer/radio_backup.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/disk_error.h"
#include "transfer/archive_format.h"

namespace qtr {

namespace {

std::string folderPath(const std::string& name) {
  return std::string(kBackupFolder) + "/" + name;
}

// The folder, made when it is missing. A folder that nobody may write is a
// protected disk, also for a user whom the system would let write anything.
int backupFolder(FileSystem& fs) {
  FileInfo info;
  if (fs.stat(kBackupFolder, info) != 0) {
    if (fs.checkWritable(".") != 0) return EROFS;
    // EEXIST is accepted because the folder may have appeared since the first stat; the second
    // stat then fills info for the directory test below.
    if (const int err = fs.makeDirectory(kBackupFolder); err != 0 && err != EEXIST) return err;
    if (fs.stat(kBackupFolder, info) != 0) return ENOENT;
  }
  if (!info.isDirectory) return ENOTDIR;
  return fs.checkWritable(kBackupFolder) != 0 ? EROFS : 0;
}

// The name, or the first of "-2", "-3" ... after it that is free.
std::string freeName(FileSystem& fs, const std::string& name) {
  const std::string stem = archiveNameOf(name);
  std::string candidate = name;
  FileInfo info;
  // With X.qtr and X-2.qtr present the result is X-3.qtr. The suffixes end at -999, so the search
  // is bounded.
  for (int n = 2; fs.stat(folderPath(candidate), info) == 0 && n < 1000; ++n)
    candidate = stem + "-" + std::to_string(n) + "." + std::string(kArchiveExtension);
  return candidate;
}

Message notWritten(int err) {
  const MaybeMessage why = diskErrorMessage(err);
  return Message{kBackupNotWritten, why ? why->line1 : "", false};
}

}  // namespace

std::string backupFileName(const CodeplugImage& image, const CivilTime& t) {
  std::string serial = serialNumberText(image);
  if (serial.empty()) serial = "UNKNOWN";
  char when[32];
  // The remainders bound the field widths: two dashes, eight date digits, six time digits and the
  // dot make 17 characters, well within the buffer.
  std::snprintf(when, sizeof when, "-%04d%02d%02d-%02d%02d%02d.", t.year % 10000, t.month % 100,
                t.day % 100, t.hour % 100, t.minute % 100, t.second % 100);
  return serial + when + std::string(kArchiveExtension);
}

MaybeMessage writeRadioBackup(FileSystem& fs, Clock& clock, const CodeplugImage& image,
                              MemoryClass memoryClass, std::string* writtenPath) {
  if (const int err = backupFolder(fs); err != 0) return notWritten(err);
  const std::string name = freeName(fs, backupFileName(image, clock.localTime()));
  const std::vector<uint8_t> bytes = encodeArchive(image, memoryClass);
  const int err =
      writeFileAtomically(fs, folderPath(name), folderPath(archiveTempName(name)), bytes);
  if (err != 0) return notWritten(err);
  // Set only after the write succeeded; on failure the caller's string stays as it was.
  if (writtenPath != nullptr) *writtenPath = folderPath(name);
  return std::nullopt;
}

}  // namespace qtr
