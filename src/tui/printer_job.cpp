/*
 * Brackets a print job: a refused start is already ended here, so endPrinterJob belongs only after
 * beginPrinterJob returned true.
 */
#include "tui/printer_job.h"

#include "platform/printer.h"
#include "tui/frame.h"

namespace qtr {

bool beginPrinterJob(Ui& ui) {
  ui.printer.beginJob();
  if (printerReady(ui.printer.status())) return true;
  ui.printer.endJob();
  showError(ui, kPrinterNotReady);
  return false;
}

bool endPrinterJob(Ui& ui) {
  // Read while the job is still open.
  const bool failed = ui.printer.failed();
  ui.printer.endJob();
  if (failed) showError(ui, kPrinterNotReady);
  return !failed;
}

}  // namespace qtr
