#pragma once
// SAVE ARCHIVE FILE, started from the GET/SAVE/PROGRAM menu; returns to it.
#include "base/message.h"
#include "codeplug/session.h"
#include "screens/program.h"

namespace qtr {

// Why the codeplug cannot be saved as it stands (its blocks do not fit the
// EEPROM, a tone index beyond 127): two lines for the error lines.
MaybeMessage saveRefusal(const CodeplugSession& session);
// Expects a codeplug to be present; a refused one is never written.
void runSaveArchiveScreen(Program& p);

}  // namespace qtr
