/*
 * Offers two print jobs from one menu: the data of the current codeplug and a blank worksheet.
 * Each opens a printer job, draws its own screen, prints with the shared cancel check and closes
 * the job again. A job that cannot begin is reported to the menu as refused.
 */
#include "screens/print_menu.h"

#include "platform/data_files.h"
#include "platform/disk_error.h"
#include "print/report.h"
#include "print/worksheet.h"
#include "screens/radio_description.h"
#include "tui/frame.h"
#include "tui/keys.h"
#include "tui/menu.h"
#include "tui/printer_job.h"

namespace qtr {

namespace {

constexpr MenuScreen kPrintMenu{
    "PRINT MENU",
    "HELP    PRINT     PRINT                                                    EXIT ",
    "       CODEPLUG  WORKSHEET                                                      ",
    {"F1  - HELP", "F2  - PRINT CODEPLUG DATA", "F3  - PRINT BLANK WORKSHEET", "F4", "F5", "F6",
     "F7", "F8", "F9", "F10 - EXIT and return to MAIN MENU"},
    {"PRINT", "print.hlp", 1},
};

void showPrinting(Program& p, std::string_view message) {
  writeCentred(p, 13, message);
  showPrompt(p, "Press F10 key to cancel printing.", 1);
}

// Asked between printed lines: F10 stops the printing, Esc stops it and
// returns to the MAIN MENU. The same keys are watched while the job waits
// for the printer.
CancelCheck cancelKeys(Program& p) {
  return [&p] { return printCancelRequested(p, EscWhilePrinting::ReturnsToMainMenu); };
}

MenuAction printCodeplugKey(Program& p) {
  // Tested before the printer job is opened, so this refusal leaves no job to close. The blank
  // worksheet needs no codeplug and has no such test.
  if (!p.session.haveCodeplug) {
    showError(p, "Return to main menu and");
    showErrorLine2(p, "get or create codeplug data first.", 2);
    return MenuAction::Refused;
  }
  if (!beginPrinterJob(p)) return MenuAction::Refused;
  beginScreen(p, "PRINT: CODEPLUG DATA", "", "");  // no keys but F10 while printing
  enterDescription(p);
  // The description is entered in the same work area, so it is cleared before the printing message
  // goes up.
  clearWorkArea(p);
  showPrinting(p, "Printing codeplug data...");
  printReport(p.printer, p.session, cancelKeys(p));
  endPrinterJob(p);
  return MenuAction::Ran;
}

MenuAction printWorksheetKey(Program& p) {
  if (!beginPrinterJob(p)) return MenuAction::Refused;
  beginScreen(p, "PRINT: BLANK WORKSHEET", "", "");
  showPrinting(p, "Printing Blank Worksheet...");
  const WorksheetPrinted printed =
      printWorksheet(p.printer, p.files, dataFilePath(p.files, kWorksheetFileName), cancelKeys(p));
  // When closing the job reports failure, the messages about the worksheet file are dropped.
  if (!endPrinterJob(p)) return MenuAction::Ran;  // the printer's message comes first
  // A disk error and a cut worksheet are tested separately, so both messages can follow one
  // another.
  if (const MaybeMessage message = diskErrorMessage(printed.error)) showMessage(p, *message);
  if (printed.cut) showMessage(p, worksheetCutMessage());
  return MenuAction::Ran;
}

}  // namespace

void runPrintMenu(Program& p) {
  runMenu(p, kPrintMenu, [&](int k) {
    switch (k) {
      case key::F2:
        return printCodeplugKey(p);
      case key::F3:
        return printWorksheetKey(p);
      default:
        return MenuAction::NoAction;
    }
  });
}

}  // namespace qtr
