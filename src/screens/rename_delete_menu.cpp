#include "screens/rename_delete_menu.h"

#include <string>

#include "screens/archive_screens.h"
#include "screens/current_codeplug.h"
#include "transfer/archive_files.h"
#include "transfer/archive_format.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {

namespace {

constexpr MenuScreen kRenameDeleteMenu{
    "RENAME/ DELETE MENU",
    "HELP    RENAME   DELETE                                                    EXIT ",
    "        ARCHIVE  ARCHIVE                                                        ",
    {"F1  - HELP", "F2  - RENAME archive disk file", "F3  - DELETE archive disk file", "F4", "F5",
     "F6", "F7", "F8", "F9", "F10 - EXIT and return to GET/ SAVE/ PROGRAM MENU"},
    {"RENAME/ DELETE", "filemain.hlp", 1},
};

// The start both flows share; false when there is no file to work on (the
// reason is on the error line).
bool startFlow(Program& p, std::string_view title) {
  beginScreen(p, title);
  drawIdentificationFields(p);
  return !reportDiskError(p, showArchiveListing(p));
}

// Asks for the name of an existing file at row 7; empty when cancelled.
std::string existingFileName(Program& p, std::string_view label) {
  for (;;) {
    const std::string fullName = enterArchiveName(p, 7, label);
    if (fullName.size() < kShortestFullName) return {};
    if (!reportDiskError(p, archiveAttributes(p.files, fullName))) return fullName;
  }
}

}  // namespace

void runRenameFlow(Program& p) {
  if (!startFlow(p, "RENAME/ DELETE: RENAME ARCHIVE FILE")) return;
  const std::string oldName = existingFileName(p, "Name of archive file to be renamed.......");
  if (oldName.empty()) return;
  const std::string newName = enterArchiveName(p, 9, "New name of archive file.................");
  if (newName.size() < kShortestFullName) return;
  if (reportDiskError(p, renameArchiveFile(p.files, oldName, newName))) return;
  if (archiveNameOf(oldName) == p.session.archiveName) {
    p.session.archiveName = archiveNameOf(newName);
    drawIdentificationFields(p);
  }
}

void runDeleteFlow(Program& p) {
  if (!startFlow(p, "RENAME/ DELETE: DELETE ARCHIVE FILE")) return;
  std::string fullName;
  for (;;) {
    fullName = existingFileName(p, "Name of archive file to be deleted.......");
    if (fullName.empty()) return;
    p.term.putTextAt(9, 4, p.attrs.normal, "Do you want to delete this archive file?");
    const int k = askPrompts(p, "Press Y to delete this archive file,", "any other key to cancel.");
    clearPromptLines(p);
    p.term.clearWindow(9, 1, 9, 78, windowAttribute(p.attrs));
    if (k == 'Y') break;
  }
  if (reportDiskError(p, removeArchiveFile(p.files, fullName))) return;
  if (archiveNameOf(fullName) == p.session.archiveName) p.session.archiveName.clear();
}

void runRenameDeleteMenu(Program& p) {
  runMenu(p, kRenameDeleteMenu, [&](int k) {
    switch (k) {
      case key::F2:
        runRenameFlow(p);
        return MenuAction::Ran;
      case key::F3:
        runDeleteFlow(p);
        return MenuAction::Ran;
      default:
        return MenuAction::NoAction;
    }
  });
}

}  // namespace qtr
