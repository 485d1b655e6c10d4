#pragma once
// The two software version warnings that the radio read, the radio program
// and the archive get show (the rule is in transfer/software_version.h).
// The questions that follow a warning belong to the callers.
#include "screens/program.h"
#include "transfer/software_version.h"

namespace qtr {

// Radio version check of the session's radio values: true when it fits
// (nothing shown), false with the warning screen shown.
bool radioVersionCheck(Program& p);
// Archive version check of the session's image: true when it fits (nothing
// shown), false with the warning screen shown.
bool archiveVersionCheck(Program& p);

// The warning screens themselves, with both versions on row 16.
void drawRadioVersionWarning(Program& p, VersionCase versionCase, SoftwareVersion radio,
                             SoftwareVersion program = kProgramVersion);
void drawArchiveVersionWarning(Program& p, VersionCase versionCase, SoftwareVersion file,
                               SoftwareVersion program = kProgramVersion);

}  // namespace qtr
