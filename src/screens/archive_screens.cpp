/*
 * Supplies the steps that archive screens put together: prelude, listing, name entry and disk
 * error report. Disk operations return a DiskError, and reportDiskError turns it into a message
 * and a bool that decides whether the caller goes on. Name entry yields a full name with its
 * drive, and the variant for existing files repeats until the file is found or the entry is
 * cancelled.
 */
#include "screens/archive_screens.h"

#include <vector>

#include "screens/current_codeplug.h"
#include "transfer/archive_files.h"
#include "transfer/archive_format.h"
#include "tui/field_editor.h"
#include "tui/frame.h"
#include "tui/menu.h"

namespace qtr {

void beginArchiveScreen(Program& p, std::string_view title) {
  beginScreen(p, title);
  drawIdentificationFields(p);
}

bool beginArchiveListingScreen(Program& p, std::string_view title) {
  beginArchiveScreen(p, title);
  return !reportDiskError(p, showArchiveListing(p));
}

bool reportDiskError(Program& p, DiskError error) {
  const MaybeMessage m = diskErrorMessage(error);
  if (!m) return false;
  showMessage(p, *m);
  return true;
}

std::string enterArchiveName(Program& p, int row, std::string_view label) {
  p.term.putTextAt(row, 4, p.attrs.normal, label);
  p.term.setCursor(row, 46);
  p.term.printText(p.attrs.normal, "%c:", p.config.archiveDrive);
  showPrompt(p, "Enter desired archive disk file name.", 1);
  std::string typed;
  // The field starts empty on each call, so a name refused before has to be typed again in full.
  editField(p, typed, charclass::FileName, static_cast<int>(kArchiveNameMax), row, 48);
  clearPromptLines(p);
  // Deleting or inserting leaves blanks in the field; a name ends at its first.
  typed = typed.substr(0, typed.find(' '));
  return archiveFullName(p.config.archiveDrive, typed);
}

std::string enterExistingArchiveName(Program& p, std::string_view label) {
  for (;;) {
    const std::string fullName = enterArchiveName(p, 7, label);
    // Turns the cancelled entry into an empty string, so callers need only test empty().
    if (fullName.size() < kShortestFullName) return {};
    // On a disk error the message stays up and the loop asks again; only a name without one is
    // returned.
    if (!reportDiskError(p, archiveAttributes(p.files, fullName))) return fullName;
  }
}

DiskError showArchiveListing(Program& p) {
  const char drive = p.config.archiveDrive;
  // The heading is printed before the drive is read, so it stands on the screen even when the
  // listing fails.
  p.term.setCursor(12, 4);
  p.term.printText(p.attrs.normal, "Radio Codeplug Archive Files on Disk Drive %c:", drive);
  std::vector<std::string> names;
  const DiskError error = listArchiveNames(p.files, drive, names);
  if (error.systemCode != syserr::none) return error;

  p.term.setCursor(14, 8);
  for (size_t i = 0; i < names.size(); ++i) {
    // A page is six rows of five names, rows 14 to 19, which leaves row 20 for the question. It is
    // asked only when a further name exists: 30 names give no question, 31 give one before the
    // last.
    if (i > 0 && i % 30 == 0) {
      p.term.putTextAt(20, 4, p.attrs.normal,
                       "There are more archive files on disk.  Do you want to see more?");
      const int k =
          askPrompts(p, "Press Y to see more archive files,", "any other key to continue.");
      clearPromptLines(p);
      if (k != 'Y') {
        // Only the question is wiped; the names already listed stay in view for the name entry.
        p.term.clearWindow(20, 1, 20, 78, windowAttribute(p.attrs));
        return {};
      }
      p.term.clearWindow(14, 1, 20, 78, windowAttribute(p.attrs));
      p.term.setCursor(14, 8);
    } else if (i > 0 && i % 5 == 0) {
      // Names 5, 10 and so on, counted from 0, start a new row. Five cells of 14 characters from
      // column 8 end at column 77.
      p.term.setCursor(p.term.cursorRow() + 1, 8);
    }
    p.term.printText(p.attrs.normal, "%-8s      ", names[i].c_str());
  }
  return {};
}

}  // namespace qtr
