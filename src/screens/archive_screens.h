#pragma once
// The pieces of the archive screens that GET, SAVE, RENAME and DELETE
// share: the name entry, the archive file listing and the disk error
// reporter on the error line.
#include <string>
#include <string_view>

#include "platform/disk_error.h"
#include "screens/program.h"

namespace qtr {

// The prelude of every archive screen: its title, the HELP/EXIT key bar
// and the identification fields.
void beginArchiveScreen(Program& p, std::string_view title);
// The same prelude and the archive file listing; false when the drive
// holds no file to work on (the reason is on the error line).
bool beginArchiveListingScreen(Program& p, std::string_view title);

// Shows the error's message on the error line; true when there was one.
bool reportDiskError(Program& p, DiskError error);

// The label at (row, 4), the drive at column 46, the name typed at column
// 48; returns the full name ("C:FLEET_07.qtr"). A full name shorter than
// kShortestFullName is a cancelled entry.
std::string enterArchiveName(Program& p, int row, std::string_view label);

// The name of a file that exists, asked at row 7 until the drive holds
// it; empty when the entry was cancelled.
std::string enterExistingArchiveName(Program& p, std::string_view label);

// Lists the archive files of the archive drive from row 12, thirty names a
// page. No error when at least one name was shown, also when the
// technician stopped the paging.
DiskError showArchiveListing(Program& p);

}  // namespace qtr
