#pragma once
// The codeplug report: the current codeplug as a paged text for a line
// printer. Every page starts with a header naming the radio; then come the
// options and tune-up frequencies, the modes (40 a page), the zones, and
// the selectable lists, dual singletone, ANI and scan data, each only when
// the codeplug's options make it meaningful. The report reads the model,
// the options and the tune-up values as the session holds them: a session
// filled from an image needs its post-load derivations first.
#include <string>

#include "codeplug/session.h"
#include "platform/printer.h"
#include "print/print_job.h"

namespace qtr {

// Prints the whole report of the session's codeplug and ends it with a
// form feed. `cancel` is asked between lines: when it says stop, the
// printer gets the cancel byte and then the closing form feed, and the
// report returns false. The session is only read; beginning and ending the
// printer's job is the caller's.
bool printReport(Printer& printer, const CodeplugSession& session, const CancelCheck& cancel = {});

// The whole report as the printer would get it, line feeds and form feeds
// included: for a report with no printer and nobody to cancel it.
std::string reportText(const CodeplugSession& session);

}  // namespace qtr
