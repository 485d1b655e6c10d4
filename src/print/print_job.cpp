#include "print/print_job.h"

namespace qtr {

void printLine(PrintJob& job, std::string_view text) {
  printerPutText(job.printer, text);
  printerPutChar(job.printer, '\n');
}

void printText(PrintJob& job, std::string_view text) {
  printerPutText(job.printer, text);
}

bool checkCancel(PrintJob& job) {
  if (job.cancelled) return true;
  // A printer that could not take a byte has ended the job.
  if (job.printer.failed()) {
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
