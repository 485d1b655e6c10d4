#pragma once
// GET ARCHIVE FILE and SAVE ARCHIVE FILE, started from the GET/SAVE/PROGRAM
// menu; both return to it.
#include "base/message.h"
#include "codeplug/session.h"
#include "screens/program.h"

namespace qtr {

// Begins with the discard question; Esc there sets returnToMainMenu.
void runGetFlow(Program& p);
// Why the codeplug cannot be saved as it stands (its blocks do not fit the
// EEPROM, a tone index beyond 127): two lines for the error lines.
MaybeMessage saveRefusal(const CodeplugSession& session);
// Expects a codeplug to be present; a refused one is never written.
void runSaveFlow(Program& p);

}  // namespace qtr
