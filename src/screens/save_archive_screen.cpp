/*
 * Saves the codeplug in memory to an archive file in a fixed order: refusal check, description,
 * file name, overwrite question, encoding, disk write. The session's archive name is set after the
 * write has succeeded, so a refused, cancelled or failed save leaves the old name in place.
 */
#include "screens/save_archive_screen.h"

#include <vector>

#include "codeplug/image.h"
#include "screens/archive_screens.h"
#include "screens/current_codeplug.h"
#include "screens/radio_description.h"
#include "transfer/archive_files.h"
#include "transfer/archive_format.h"
#include "tui/frame.h"
#include "tui/menu.h"

namespace qtr {

namespace {
constexpr std::string_view kTitle = "GET/ SAVE/ PROGRAM: SAVE ARCHIVE FILE";
}  // namespace

MaybeMessage saveRefusal(const CodeplugSession& session) {
  if (!session.imageProblem) return std::nullopt;
  return errorMessage(session.imageProblem->line1, "Codeplug data not saved to disk.");
}

void runSaveArchiveScreen(Program& p) {
  CodeplugSession& s = p.session;
  if (const MaybeMessage refusal = saveRefusal(s)) {
    showMessage(p, *refusal);
    return;
  }
  // The description is asked with no keys on the bar.
  beginScreen(p, kTitle, "", "");
  drawIdentificationFields(p);
  computeChecksums(s.image, s.memoryClass);
  enterDescription(p);

  beginArchiveScreen(p, kTitle);
  showArchiveListing(p);  // a drive without archive files is no error here

  std::string fullName;
  for (;;) {
    fullName = enterArchiveName(p, 7, "Name of archive file to save to..........");
    // A name below the shortest full length counts as no name given and ends the screen before the
    // disk is written.
    if (fullName.size() < kShortestFullName) {
      showError(p, "Data not saved to disk!");
      return;
    }
    // A query that fails, for whatever reason, means the name is free; success means the file
    // exists and the user must confirm.
    if (archiveAttributes(p.files, fullName).systemCode != syserr::none) break;
    p.term.putTextAt(9, 4, p.attrs.normal,
                     "Archive file name already exists.  Do you wish to write over it?");
    const int k = askPrompts(p, "Press Y to write over existing file,", "any other key to cancel.");
    clearPromptLines(p);
    p.term.clearWindow(9, 1, 9, 78, windowAttribute(p.attrs));
    // Another key than Y asks for a name again instead of leaving the screen.
    if (k == 'Y') break;
  }
  const std::vector<uint8_t> bytes = encodeArchive(s.image, s.memoryClass);
  if (reportDiskError(p, writeArchiveFile(p.files, fullName, bytes))) return;
  s.archiveName = archiveNameOf(fullName);
  drawIdentificationFields(p);
  showNotice(p, "Saved as " + s.archiveName + ".");
}

}  // namespace qtr
