#include "tui/printer_job.h"

#include "platform/printer.h"
#include "tui/frame.h"
#include "tui/keys.h"

namespace qtr {

bool printCancelRequested(Ui& ui, EscWhilePrinting esc) {
  if (!ui.term.keyWaiting()) return false;
  const int k = ui.term.readKey();
  if (k == key::Esc && esc == EscWhilePrinting::ReturnsToMainMenu) ui.returnToMainMenu = true;
  ui.term.flushKeys();
  return k == key::F10 || k == key::Esc;
}

bool beginPrinterJob(Ui& ui, EscWhilePrinting esc) {
  ui.printer.beginJob(
      PrinterWatch{ui.term.inputFd(), [&ui, esc] { return printCancelRequested(ui, esc); }});
  if (printerReady(ui.printer.status())) return true;
  ui.printer.endJob();
  showError(ui, kPrinterNotReady);
  return false;
}

bool endPrinterJob(Ui& ui) {
  ui.printer.endJob();  // what is held goes out first, and may fail too
  if (!ui.printer.failed()) return true;
  showError(ui, kPrinterNotReady);
  if (ui.printer.bytesTaken() > 0) showErrorLine2(ui, kPartOfJobWritten);
  return false;
}

}  // namespace qtr
