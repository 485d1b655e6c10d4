// A printer that stops taking bytes in the middle of a job: the job ends
// and the technician is told, whatever is printed. A printer that stalls
// (takes nothing more) never holds the program: F10 and Esc give it up at
// once, and after 30 s without a byte the job ends.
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
  printReport(whole, program.session);
  printer.failAfterBytes = 300;
  printUntilTheMenuWaits({key::F2, 'Y'});
  // A full disk, say: what was written stays in the file, and the
  // technician is told so.
  EXPECT_EQ(errorLine(), "Printer is not ready.");
  EXPECT_EQ(test::errorLine(term, 2), "Part of the job was written.");
  EXPECT_EQ(printer.bytes, whole.bytes.substr(0, 300));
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

TEST_F(PrintMenuPrinterFailureTest, StalledPrinterEndsTheJobAndSaysPartWasWritten) {
  program.session = *test::reportFixture();
  printer.stallAfterBytes = 3000;
  printUntilTheMenuWaits({key::F2, 'Y'});
  EXPECT_EQ(errorLine(), "Printer is not ready.");
  EXPECT_EQ(test::errorLine(term, 2), "Part of the job was written.");
  EXPECT_EQ(printer.bytes.size(), 3000u);
  EXPECT_EQ(printer.stallQuestions, kPrinterStallMs / 200);  // asked all through the wait
  EXPECT_EQ(printer.jobsEnded, 1);
  EXPECT_TRUE(showsMenu());
}

TEST_F(PrintMenuPrinterFailureTest, PrinterThatTakesNothingSaysOnlyNotReady) {
  files.put(kWorksheetFileName, ".P\nCUSTOMER ______\n");
  printer.failAfterBytes = 0;
  printUntilTheMenuWaits({key::F3});
  EXPECT_EQ(errorLine(), "Printer is not ready.");
  EXPECT_EQ(test::errorLine(term, 2), "");
}

// F10 or Esc pressed while the job waits for a stalled printer: the job
// ends at once, without a message, and the program answers the next key.
TEST_F(PrintMenuPrinterFailureTest, F10OrEscWhileThePrinterStallsGivesTheJobUp) {
  program.session = *test::reportFixture();
  for (const int k : {key::F10, key::Esc}) {
    program.returnToMainMenu = false;
    printer.bytes.clear();
    printer.stallAfterBytes = 3000;
    printer.onStall = [this, k] { backend.keys.push_back(k); };
    press({key::F2, 'Y'});
    if (k == key::F10) {
      EXPECT_THROW(runPrintMenu(program), test::ScriptExhausted);
      EXPECT_TRUE(showsMenu());
      EXPECT_FALSE(program.returnToMainMenu);
    } else {
      EXPECT_NO_THROW(runPrintMenu(program));  // back to the MAIN MENU
      EXPECT_TRUE(program.returnToMainMenu);
    }
    EXPECT_EQ(printer.stallQuestions, 1);
    printer.stallQuestions = 0;
    EXPECT_EQ(errorLine(), "");
    EXPECT_EQ(printer.bytes.size(), 3000u);  // neither cancel byte nor form feed was taken
  }
  // The program answers the next keys.
  printer.stallAfterBytes = -1;
  printer.bytes.clear();
  files.put(kWorksheetFileName, ".P\nCUSTOMER ______\n");
  program.returnToMainMenu = false;
  printUntilTheMenuWaits({key::F3});
  EXPECT_NE(printer.bytes.find("CUSTOMER"), std::string::npos);
  EXPECT_EQ(errorLine(), "");
}

TEST_F(PrintMenuPrinterFailureTest, WorksheetCutAtTheLimitSaysSo) {
  std::string big = ".P\n";
  while (big.size() <= kWorksheetLimit) big += std::string(70, '_') + "\n";
  files.put(kWorksheetFileName, big);
  printUntilTheMenuWaits({key::F3});
  EXPECT_EQ(errorLine(), "Worksheet file is over 1 MB long:");
  EXPECT_EQ(test::errorLine(term, 2), "the rest of it was not printed.");
  EXPECT_LT(printer.bytes.size(), kWorksheetLimit + 100);
  // Just at the limit, nothing is said.
  files.put(kWorksheetFileName, big.substr(0, kWorksheetLimit));
  printUntilTheMenuWaits({key::F3});
  EXPECT_EQ(errorLine(), "");
}

}  // namespace
}  // namespace qtr
