/*
 * Renames an archive file from two typed names, and keeps the session's archive name in step when
 * the renamed file is the current one.
 */
#include "screens/rename_archive_screen.h"

#include <string>

#include "screens/archive_screens.h"
#include "screens/current_codeplug.h"
#include "transfer/archive_files.h"
#include "transfer/archive_format.h"
#include "tui/frame.h"

namespace qtr {

void runRenameArchiveScreen(Program& p) {
  if (!beginArchiveListingScreen(p, "RENAME/ DELETE: RENAME ARCHIVE FILE")) return;
  const std::string oldName =
      enterExistingArchiveName(p, "Name of archive file to be renamed.......");
  if (oldName.empty()) return;
  const std::string newName = enterArchiveName(p, 9, "New name of archive file.................");
  // A name that is too short leaves without a word and without renaming.
  if (newName.size() < kShortestFullName) return;
  if (reportDiskError(p, renameArchiveFile(p.files, oldName, newName))) return;
  // Reached only after the rename succeeded, so a disk error leaves the session's name alone.
  if (archiveNameOf(oldName) == p.session.archiveName) {
    p.session.archiveName = archiveNameOf(newName);
    drawIdentificationFields(p);
  }
  showNotice(p, "Renamed to " + archiveNameOf(newName) + ".");
}

}  // namespace qtr
