#include "screens/get_archive_screen.h"

#include <vector>

#include "codeplug/post_load.h"
#include "screens/archive_screens.h"
#include "screens/current_codeplug.h"
#include "screens/radio_description.h"
#include "screens/version_warning_screen.h"
#include "transfer/archive_files.h"
#include "transfer/archive_format.h"
#include "tui/frame.h"
#include "tui/menu.h"

namespace qtr {

namespace {

void dropCodeplug(Program& p) {
  p.session.haveCodeplug = false;
  resetCodeplugData(p);
}

// Fills the image from the file; false after a message was shown.
bool readArchive(Program& p, const std::string& fullName) {
  std::vector<uint8_t> bytes;
  if (reportDiskError(p, readArchiveFile(p.files, fullName, bytes))) return false;
  if (MaybeMessage m = decodeArchive(bytes, p.session.image, p.session.memoryClass)) {
    showMessage(p, *m);
    return false;
  }
  return true;
}

// Shows the description of the file just got; true when the technician
// answers Y to "Is this the correct file?".
bool confirmFile(Program& p) {
  clearWorkArea(p);
  p.term.putTextAt(7, 1, p.attrs.normal, "Radio description:");
  p.term.putTextAt(8, 1, p.attrs.reverse, printableDescription(p.session.image.description));
  writeCentred(p, 12, "Is this the correct file?");
  return askPrompts(p, "Press Y to proceed with this file,", "any other key to cancel.") == 'Y';
}

// How a GET ended: with a codeplug, without one and nothing said, or
// without one and the reason on the error line.
enum class GetEnd { loaded, cancelled, failed };

GetEnd getFile(Program& p) {
  if (!beginArchiveListingScreen(p, "GET/ SAVE/ PROGRAM: GET ARCHIVE FILE")) return GetEnd::failed;
  const std::string fullName =
      enterExistingArchiveName(p, "Name of archive file to get..............");
  if (fullName.empty()) return GetEnd::cancelled;
  if (!readArchive(p, fullName)) return GetEnd::failed;
  CodeplugSession& s = p.session;
  s.archiveName = archiveNameOf(fullName);
  if (MaybeMessage m = acceptImage(s)) {
    showMessage(p, *m);
    return GetEnd::failed;
  }
  drawIdentificationFields(p);

  if (!confirmFile(p)) {
    dropCodeplug(p);
    return GetEnd::cancelled;
  }
  if (archiveVersionCheck(p)) return GetEnd::loaded;
  // The warning is on the screen; the technician may still go on.
  const int k = askQuestion(p, 17, "Do you want to proceed with this file?",
                            "Press Y to proceed (WARNING!),", "any other key to cancel.");
  showError(p, " ");
  if (k == 'Y') return GetEnd::loaded;
  dropCodeplug(p);
  return GetEnd::cancelled;
}

}  // namespace

void runGetArchiveScreen(Program& p) {
  const DiscardAnswer answer = askDiscard(p);
  if (answer == DiscardAnswer::Kept || answer == DiscardAnswer::Escaped) return;
  dropCodeplug(p);
  const GetEnd end = getFile(p);
  // Data given up for a file that did not come: the menu says so, under
  // the reason when there is one.
  if (answer != DiscardAnswer::Discarded || end == GetEnd::loaded) return;
  showNotice(p, "Codeplug data discarded.", end == GetEnd::failed ? 2 : 1);
}

}  // namespace qtr
