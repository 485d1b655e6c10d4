#pragma once
// Archive files on the archive drives. A full name such as "A:FLEET_07.qtr"
// stands for the file FLEET_07.qtr in the drive's folder; an existing file
// is found whatever the case of its name (files copied from DOS media are
// NAME.QTR). Every operation returns the disk error of its failed call, or
// no error.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk_error.h"
#include "platform/file_system.h"

namespace qtr {

// The path of the file a full name stands for: the existing file of that
// name in any case, else the name as built. Empty for a malformed name.
std::string archivePath(FileSystem& fs, std::string_view fullName);

// The names (before the dot, upper case, sorted) of the archive files of a
// drive: regular files with a valid archive name only. No archive file on
// the drive gives kNoMoreFiles.
DiskError listArchiveNames(FileSystem& fs, char drive, std::vector<std::string>& names);

// Asks for the file's attributes: no error when it exists.
DiskError archiveAttributes(FileSystem& fs, std::string_view fullName);

// The file's bytes, at most the longest archive file.
DiskError readArchiveFile(FileSystem& fs, std::string_view fullName, std::vector<uint8_t>& bytes);

// Writes the file so that it is never lost: the bytes go to a temporary
// file beside it, which is flushed to the disk and only then renamed over
// the old file. On any failure the temporary file is removed and an old
// file of that name is left as it was.
DiskError writeArchiveFile(FileSystem& fs, std::string_view fullName,
                           std::span<const uint8_t> bytes);

// Renames an archive file; a new name that already exists is refused.
DiskError renameArchiveFile(FileSystem& fs, std::string_view fromFullName,
                            std::string_view toFullName);
DiskError removeArchiveFile(FileSystem& fs, std::string_view fullName);

// The temporary file that writeArchiveFile uses for a full name.
std::string archiveTempPath(std::string_view fullName);

}  // namespace qtr
