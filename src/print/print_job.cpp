#include "print/print_job.h"

namespace qtr {

void printLine(PrintJob& job, std::string_view text) {
  // A longer line would wrap on the printer and take a line of the page.
  printerPutText(job.printer, text.substr(0, kPrinterColumns));
  printerPutChar(job.printer, '\n');
}

void printText(PrintJob& job, std::string_view text) {
  printerPutText(job.printer, text);
}

bool checkCancel(PrintJob& job) {
  if (job.cancelled) return true;
  // A printer that could not take a byte, or that was cancelled while the
  // job waited for it, has ended the job.
  if (job.printer.state() != PrinterState::Printing) {
    job.cancelled = true;
    return true;
  }
  if (job.cancel && job.cancel()) {
    printerCancel(job.printer);
    job.cancelled = true;
  }
  return job.cancelled;
}

}  // namespace qtr
