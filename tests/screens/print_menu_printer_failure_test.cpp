// A printer that stops taking bytes in the middle of a job: the job ends
// and the technician is told, whatever is printed.
#include <gtest/gtest.h>

#include "print/report.h"
#include "print/report_fixture.h"
#include "print/worksheet.h"
#include "screens/print_menu.h"
#include "support/program_fixture.h"

namespace qtr {
namespace {

class PrintMenuPrinterFailureTest : public test::ProgramFixture {
 protected:
  // The menu loops until it is left, so running out of scripted keys is what stops it. The
  // exception shows that the menu was waiting for a key again and had not returned.
  void printUntilTheMenuWaits(std::initializer_list<int> keys) {
    press(keys);
    EXPECT_THROW(runPrintMenu(program), test::ScriptExhausted);
  }
  bool showsMenu() const { return textAt(4, 1, 10) == "PRINT MENU"; }
};

TEST_F(PrintMenuPrinterFailureTest, CodeplugDataEndsWithPrinterNotReady) {
  program.session = *test::reportFixture();
  test::MemoryPrinter whole;
  // The same session printed without a fault gives the reference. The failing printer must hold
  // exactly its first 300 bytes, with nothing lost, repeated or added after the failure.
  printReport(whole, program.session);
  printer.failAfterBytes = 300;
  printUntilTheMenuWaits({key::F2, 'Y'});
  EXPECT_EQ(errorLine(), "Printer is not ready.");
  EXPECT_EQ(printer.bytes, whole.bytes.substr(0, 300));
  // The job is closed even though its printing failed.
  EXPECT_EQ(printer.jobsEnded, 1);
  EXPECT_TRUE(showsMenu());
  EXPECT_EQ(beepCount(), 1);
}

TEST_F(PrintMenuPrinterFailureTest, WorksheetEndsWithPrinterNotReady) {
  files.put(kWorksheetFileName, ".P\nCUSTOMER ______\nMODES\n");
  printer.failAfterBytes = 5;
  printUntilTheMenuWaits({key::F3});
  EXPECT_EQ(errorLine(), "Printer is not ready.");
  EXPECT_EQ(printer.bytes.size(), 5u);
  EXPECT_EQ(printer.jobsEnded, 1);
  EXPECT_TRUE(showsMenu());
}

// The counterpart without a fault: neither an error nor a beep may come from a normal job.
TEST_F(PrintMenuPrinterFailureTest, APrinterThatTakesEverythingSaysNothing) {
  files.put(kWorksheetFileName, ".P\nCUSTOMER ______\n");
  printUntilTheMenuWaits({key::F3});
  EXPECT_EQ(errorLine(), "");
  EXPECT_EQ(beepCount(), 0);
}

}  // namespace
}  // namespace qtr
