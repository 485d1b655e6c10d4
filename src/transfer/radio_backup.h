#pragma once
// A copy of every codeplug read from a radio, exactly as it was read, kept
// as an archive file in the folder BACKUP of the working folder and named
// by the radio's serial number and the time: 1234567890-20261222-143005.qtr.
// The folder is not an archive drive: the screens never list it.
#include <string>

#include "base/message.h"
#include "codeplug/image.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace qtr {

inline constexpr const char* kBackupFolder = "BACKUP";

// "1234567890-20261222-143005.qtr"; a radio without a valid serial number
// gives "UNKNOWN-...".
std::string backupFileName(const CodeplugImage& image, const CivilTime& time);

// Writes the backup (the folder made when it is missing) whole or not at
// all; a second read within the same second gets "...-2.qtr". Returns what
// to tell the technician when it could not be written; `writtenPath`, when
// given, gets the path of the file written ("BACKUP/...qtr").
MaybeMessage writeRadioBackup(FileSystem& fs, Clock& clock, const CodeplugImage& image,
                              MemoryClass memoryClass, std::string* writtenPath = nullptr);

inline constexpr const char* kBackupNotWritten = "Backup copy of radio data not written.";

}  // namespace qtr
