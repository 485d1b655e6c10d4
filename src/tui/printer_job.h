#pragma once
// The beginning and the end of a print job on any screen: the printer must
// be ready to take the job, and a byte it could not take is told when the
// job ends. Either way the technician reads "Printer is not ready.".
#include "tui/ui.h"

namespace qtr {

inline constexpr const char* kPrinterNotReady = "Printer is not ready.";

// Selects the printer for a job; false, with the message on the error
// line, when it cannot take one.
bool beginPrinterJob(Ui& ui);

// Ends the job; false, with the message on the error line, when a byte of
// it could not be written.
bool endPrinterJob(Ui& ui);

}  // namespace qtr
