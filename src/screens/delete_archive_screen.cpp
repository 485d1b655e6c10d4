/*
 * Lists the archive files, asks for one by name and removes it once Y confirms. Any other answer
 * goes back to the name entry, and an empty name ends the screen.
 */
#include "screens/delete_archive_screen.h"

#include <string>

#include "screens/archive_screens.h"
#include "transfer/archive_files.h"
#include "transfer/archive_format.h"
#include "tui/frame.h"
#include "tui/menu.h"

namespace qtr {

void runDeleteArchiveScreen(Program& p) {
  if (!beginArchiveListingScreen(p, "RENAME/ DELETE: DELETE ARCHIVE FILE")) return;
  std::string fullName;
  for (;;) {
    fullName = enterExistingArchiveName(p, "Name of archive file to be deleted.......");
    if (fullName.empty()) return;
    p.term.putTextAt(9, 4, p.attrs.normal, "Do you want to delete this archive file?");
    const int k = askPrompts(p, "Press Y to delete this archive file,", "any other key to cancel.");
    clearPromptLines(p);
    // Wipes the question in row 9 so that it does not stand beside the next name entry.
    p.term.clearWindow(9, 1, 9, 78, windowAttribute(p.attrs));
    if (k == 'Y') break;
  }
  if (reportDiskError(p, removeArchiveFile(p.files, fullName))) return;
  // Reached only after the removal succeeded, so a failed delete keeps the session's archive name.
  if (archiveNameOf(fullName) == p.session.archiveName) p.session.archiveName.clear();
  showNotice(p, "Deleted " + archiveNameOf(fullName) + ".");
}

}  // namespace qtr
