#pragma once
// The radio identification of a link and the two software version warnings
// that the radio read, the radio program and the archive get show. The
// questions that follow a warning belong to the callers.
#include "screens/program.h"
#include "transfer/software_version.h"

namespace qtr {

// The five identification reads into the session's radio values, inside an
// open link. 0, or 1 after a bus failure (work area cleared, bus error shown).
int identifyRadio(Program& p);

// Radio version check: 0 compatible (nothing shown), 1 warning screen shown.
int radioVersionCheck(Program& p);
// Archive version check of the session's image: 0 compatible, 1 warning shown.
int archiveVersionCheck(Program& p);

// The warning screens themselves.
void drawRadioVersionWarning(Program& p, VersionCase versionCase, SoftwareVersion radio);
void drawArchiveVersionWarning(Program& p, VersionCase versionCase, SoftwareVersion file);

}  // namespace qtr
