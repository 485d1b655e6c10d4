/*
 * Checks the radio's or the archive's software version and draws a warning if it does not fit.
 * Both checks take the same path: ask the version rule, return true with the screen untouched if
 * it has no warning, otherwise draw and return false. Both drawings set the error lines first,
 * then state the case, the disk to use, the common warning and the two versions.
 */
#include "screens/version_warning_screen.h"

#include <cstdio>
#include <string>

#include "tui/frame.h"

namespace qtr {

namespace {

constexpr int kTextColumn = 5;
// The first row below both warnings: the radio's ends on row 14, the archive's on row 15. A longer
// text above would run into it.
constexpr int kVersionsRow = 16;

// "1-2-0", as the disks are numbered.
std::string versionText(SoftwareVersion v) {
  char text[32];
  // The format needs unsigned int arguments; the braces convert the fields and refuse a type that
  // could lose digits.
  std::snprintf(text, sizeof text, "%u-%u-%u", unsigned{v.first}, unsigned{v.second},
                unsigned{v.third});
  return text;
}

std::string diskLine(VersionCase versionCase, SoftwareVersion v) {
  // These two cases name no disk number, so `v` goes unused. In the others it is the version
  // found: 1-2-0 gives "DISK # 1-2-0".
  if (versionCase == VersionCase::Later || versionCase == VersionCase::Standard)
    return "USE THE LATEST FIELD PROGRAMMING TOOL DISK";
  return "USE FIELD PROGRAMMING TOOL DISK # " + versionText(v);
}

// Both versions, below the warning.
void writeVersions(Ui& p, std::string_view whose, SoftwareVersion found, SoftwareVersion program) {
  p.term.putTextAt(kVersionsRow, kTextColumn, p.attrs.normal,
                   std::string(whose) + " version " + versionText(found) +
                       ".   This program: version " + versionText(program) + ".");
}

void startWarning(Program& p, const char* errorLine) {
  // What the screen before left in the work area goes first, so that the warning stands alone.
  clearPromptLines(p);
  clearWorkArea(p);
  showError(p, errorLine);
  showErrorLine2(p, kIncompatibleLine2);
}

void writeAt(Program& p, int row, std::string_view text) {
  p.term.putTextAt(row, kTextColumn, p.attrs.normal, text);
}

// The warning that ends both screens, from `row`.
void writeWarning(Program& p, int row) {
  // Takes three rows, so a caller passing 12 fills 12 to 14.
  writeCentred(p, row, "*** WARNING! ***");
  writeAt(p, row + 1, "Proceeding with this Field Programming Tool version may result in");
  writeAt(p, row + 2, "improper data to be programmed into the radio.");
}

}  // namespace

void drawRadioVersionWarning(Program& p, VersionCase versionCase, SoftwareVersion radio,
                             SoftwareVersion program) {
  startWarning(p, kRadioIncompatible);
  switch (versionCase) {
    case VersionCase::Later:
      writeAt(p, 7, "The radio currently connected contains a later software version.");
      break;
    case VersionCase::NonStandard:
      writeAt(p, 7, "The radio currently connected contains a non-standard software version.");
      break;
    case VersionCase::Standard:
      writeAt(p, 7, "The radio currently connected contains standard software.");
      break;
    // The remaining case needs two rows. Row 8 is blank in the others, so the disk line can stay
    // on row 9 for all of them.
    default:
      writeAt(p, 7, "The radio currently connected contains a different non-standard software");
      writeAt(p, 8, "version.");
      break;
  }
  writeAt(p, 9, diskLine(versionCase, radio));
  writeAt(p, 10, "in order to properly read and program the radio.");
  writeWarning(p, 12);
  writeVersions(p, "Radio software:", radio, program);
}

void drawArchiveVersionWarning(Program& p, VersionCase versionCase, SoftwareVersion file,
                               SoftwareVersion program) {
  startWarning(p, kArchiveIncompatible);
  writeAt(p, 7, "The archive file currently retrieved contains codeplug data that");
  // The sentence is left open with a trailing space, and the switch continues it at the cursor.
  // Output placed between the two would break the line apart.
  writeAt(p, 8, "was created by a ");
  switch (versionCase) {
    case VersionCase::Later:
      p.term.putText(p.attrs.normal, "later Field Programming Tool version.");
      break;
    case VersionCase::NonStandard:
      p.term.putText(p.attrs.normal, "non-standard Field Programming Tool version.");
      break;
    case VersionCase::Standard:
      p.term.putText(p.attrs.normal, "standard Field Programming Tool version.");
      break;
    default:
      p.term.putText(p.attrs.normal, "different non-standard Field Programming Tool version.");
      break;
  }
  // One row lower than on the radio screen, because the opening sentence here takes rows 7 and 8
  // in every case.
  writeAt(p, 10, diskLine(versionCase, file));
  writeAt(p, 11, "in order to properly access the codeplug data in this archive file.");
  writeWarning(p, 13);
  writeVersions(p, "Archive file:", file, program);
}

bool radioVersionCheck(Program& p) {
  const MaybeVersionWarning warning = radioVersionWarning(p.session.radio);
  if (!warning) return true;
  // The program version comes from the warning itself, not from the default argument, so the
  // screen shows the pair that the rule compared.
  drawRadioVersionWarning(p, warning->versionCase, warning->found, warning->program);
  return false;
}

bool archiveVersionCheck(Program& p) {
  const MaybeVersionWarning warning = archiveVersionWarning(p.session.image);
  if (!warning) return true;
  drawArchiveVersionWarning(p, warning->versionCase, warning->found, warning->program);
  return false;
}

}  // namespace qtr
