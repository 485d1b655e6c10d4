/*
 * Plays scripted keys into the print menu and checks the screen together with the bytes that reach
 * the printer. A printer made for these tests collects the bytes, keeps the screen as it was at
 * the first one, and puts keys into the script after a chosen number of lines, so a key can arrive
 * in the middle of a job. What should be printed is taken from a direct call of the report code or
 * spelled out in the test. A run that ends with ScriptExhausted means that the menu was waiting
 * for a key; a plain return means that it was left.
 */
#include "screens/print_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "print/report.h"
#include "print/report_fixture.h"
#include "print/worksheet.h"
#include "shell/main_menu.h"
#include "support/program_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

// The printer of these tests, with a technician beside it who presses keys
// once a number of lines have come out: that is how a key arrives while
// the program is printing. It also keeps what the screen showed when the
// first byte came out.
class WatchedPrinter final : public Printer {
 public:
  // Only references are kept, so the backend and the terminal must outlive the printer. Both
  // belong to the base fixture and do.
  explicit WatchedPrinter(test::ScriptedBackend& backend, const Terminal& term)
      : backend_(backend), term_(term) {}
  uint8_t status() override { return statusByte; }

  uint8_t statusByte = 0x90;
  std::string bytes;
  // Counts on from job to job. A test that wants keys pressed in a second job has to set it back
  // to 0.
  int lines = 0;
  // The line count only goes up from 0, so -1 is never met and no keys are pressed.
  int pressAfterLines = -1;
  std::vector<int> keys;  // pressed after that many lines
  int jobsBegun = 0;
  int jobsEnded = 0;
  ScreenGrid screenAtFirstByte;

 protected:
  void openJob() override { ++jobsBegun; }
  void closeJob() override { ++jobsEnded; }
  // Takes the whole piece each time and reports that it is still printing, so no job in these
  // tests stalls or fails halfway.
  PrinterSend send(std::string_view piece, bool) override {
    for (const char ch : piece) {
      // Looked at before the byte is stored, so the picture is the one shown while nothing had
      // come out yet. Clearing bytes makes the next job take a new picture.
      if (bytes.empty()) screenAtFirstByte = term_.grid();
      bytes.push_back(ch);
      // The count goes up only for a line end, and equality holds for a single line, so the keys
      // are pressed once. They go behind whatever is still in the script.
      if (ch == '\n' && ++lines == pressAfterLines)
        backend_.keys.insert(backend_.keys.end(), keys.begin(), keys.end());
    }
    return {piece.size(), PrinterState::Printing};
  }

 private:
  test::ScriptedBackend& backend_;
  const Terminal& term_;
};

// Runs the menu on a Program of its own, because the printer is handed over when a Program is
// built and here it has to be the watched one.
class PrintMenuTest : public test::ProgramFixture {
 protected:
  PrintMenuTest() : watched(backend, term), p{term, files, watched, clock} {
    p.bus.ports = &noPorts;
  }

  void run() { runPrintMenu(p); }
  void haveCodeplug() { p.session = *test::reportFixture(); }
  // The report of the current codeplug as printReport prints it.
  std::string wholeReport() const {
    // Made from the session as it is at the moment of the call. If the test changes the session,
    // as by typing a description, this has to be called afterwards.
    test::MemoryPrinter direct;
    printReport(direct, p.session);
    return direct.bytes;
  }
  void pressWhilePrinting(int afterLines, std::vector<int> keys) {
    watched.pressAfterLines = afterLines;
    watched.keys = std::move(keys);
  }
  // The text must not be longer than the width: the difference is unsigned and would wrap to a
  // huge length.
  std::string padded(const std::string& text, size_t width = 38) const {
    return text + std::string(width - text.size(), ' ');
  }
  std::string rowAtFirstByte(int r) const { return gridRowText(watched.screenAtFirstByte, r); }
  bool showsMenu() const { return textAt(4, 1, 10) == "PRINT MENU"; }

  // Must stay before p: members are built in the order of their declaration, and p receives this
  // printer.
  WatchedPrinter watched;
  Program p;
};

TEST_F(PrintMenuTest, MenuIsDrawnExactly) {
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 11), "PRINT MENU ");
  EXPECT_EQ(attrAt(4, 1), p.attrs.highlight);
  EXPECT_TRUE(test::rowsAre(term, 8,
                            {"         F1  - HELP", "         F2  - PRINT CODEPLUG DATA",
                             "         F3  - PRINT BLANK WORKSHEET", "         F4", "         F5",
                             "         F6", "         F7", "         F8", "         F9",
                             "         F10 - EXIT and return to MAIN MENU"}));
  EXPECT_EQ(row(22), std::string(kKeyBarLine1));
  EXPECT_EQ(row(23),
            "HELP    PRINT     PRINT                                                    EXIT ");
  EXPECT_EQ(row(24),
            "       CODEPLUG  WORKSHEET                                                      ");
  EXPECT_EQ(test::promptLine(term, 1), "Select function key F1 - F10.");
}

TEST_F(PrintMenuTest, MainMenuF5OpensItAndF10ComesBack) {
  press({key::F5});
  EXPECT_THROW(runMainMenu(p), test::ScriptExhausted);
  EXPECT_TRUE(showsMenu()) << screen();
  press({key::F10});
  EXPECT_THROW(runMainMenu(p), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 9), "MAIN MENU");
}

TEST_F(PrintMenuTest, F10ReturnsAndEscReturnsToTheMainMenu) {
  press({key::F10});
  ASSERT_NO_THROW(run());
  // Both keys leave the menu. The flag is the only difference, and it tells the caller whether to
  // go all the way back.
  EXPECT_FALSE(p.returnToMainMenu);
  press({key::Esc});
  ASSERT_NO_THROW(run());
  EXPECT_TRUE(p.returnToMainMenu);
}

TEST_F(PrintMenuTest, KeysWithoutFunctionOnlyBeep) {
  // A first key without a function is read before the picture is taken, so both pictures follow
  // such a key. It also accounts for the 1 in the beep count below, beside the nine keys of the
  // second run.
  press({key::F4});
  EXPECT_THROW(run(), test::ScriptExhausted);
  const auto before = term.grid().cells;
  press({key::F4, key::F5, key::F6, key::F7, key::F8, key::F9, 'x', key::Home, key::Enter});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(beepCount(), 1 + 9);
  EXPECT_EQ(firstDifference(before, term.grid().cells), "");
}

TEST_F(PrintMenuTest, HelpShowsThePrintSection) {
  files.put("print.hlp", ".H\n.P\nPRINTING THE CODEPLUG\n");
  press({key::F1});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(test::showsAt(term, 4, 1, "PRINT HELP"));
  EXPECT_TRUE(test::showsAt(term, 6, 1, "PRINTING THE CODEPLUG"));
  press({key::F1, key::F10});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(showsMenu());
}

TEST_F(PrintMenuTest, CodeplugDataNeedsACodeplug) {
  EXPECT_THROW(run(), test::ScriptExhausted);
  const auto before = term.grid().cells;
  press({key::F2});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(test::errorLine(term), "Return to main menu and");
  EXPECT_EQ(test::errorLine(term, 2), "get or create codeplug data first.");
  // The message is highlighted with bit 0x80 added to the attribute.
  EXPECT_EQ(attrAt(3, 41), p.attrs.highlight | 0x80);
  EXPECT_EQ(beepCount(), 1);
  EXPECT_EQ(watched.bytes, "");
  // The missing codeplug is noticed before the printer is opened at all.
  EXPECT_EQ(watched.jobsBegun, 0);
  // Only the error lines changed: the menu was not drawn again.
  for (int r = 0; r < kScreenRows; ++r)
    if (r != 3 && r != 4) {
      for (int c = 0; c < kScreenCols; ++c) EXPECT_TRUE(before[r][c] == term.grid().cells[r][c]);
    }
}

TEST_F(PrintMenuTest, PrinterNotReadyPrintsNothing) {
  haveCodeplug();
  files.put(kWorksheetFileName, ".P\nA\n");
  // Each of the three status values must stop both kinds of job.
  for (const uint8_t status : {0x28, 0x20, 0x08}) {
    for (const int k : {key::F2, key::F3}) {
      watched.statusByte = status;
      press({k});
      EXPECT_THROW(run(), test::ScriptExhausted);
      EXPECT_EQ(test::errorLine(term), "Printer is not ready.") << int(status);
      EXPECT_TRUE(showsMenu());
    }
  }
  EXPECT_EQ(watched.bytes, "");
  // The number of jobs is left open; what matters is that a job that was opened has been closed
  // again.
  EXPECT_EQ(watched.jobsBegun, watched.jobsEnded);
  // Busy and not selected do not count.
  watched.statusByte = 0x10;
  press({key::F3});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_NE(watched.bytes, "");
}

TEST_F(PrintMenuTest, CodeplugDataAsksForTheDescriptionFirst) {
  haveCodeplug();
  press({key::F2});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(test::showsAt(term, 4, 1, "PRINT: CODEPLUG DATA "));
  EXPECT_TRUE(test::showsAt(term, 7, 1, "Current radio description:"));
  EXPECT_TRUE(test::showsAt(term, 13, 26, "Is this description correct?"));
  EXPECT_EQ(row(23), std::string(80, ' '));  // the key bar is cleared
  EXPECT_EQ(watched.bytes, "");              // nothing before the description is confirmed
}

TEST_F(PrintMenuTest, CodeplugDataAfterTheDescriptionIsConfirmed) {
  haveCodeplug();
  press({key::F2, 'y'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  // While it printed.
  EXPECT_EQ(gridRowText(watched.screenAtFirstByte, 4).substr(1, 20), "PRINT: CODEPLUG DATA");
  // The message stands 27 blanks into the work area, and the rest of the row up to column 78 must
  // be empty.
  EXPECT_EQ(rowAtFirstByte(13).substr(1, 78),
            padded(std::string(27, ' ') + "Printing codeplug data...", 78));
  EXPECT_EQ(rowAtFirstByte(1).substr(41, 38), padded("Press F10 key to cancel printing."));
  // The description was shown on this row for the question, so it must be gone before printing
  // starts.
  EXPECT_EQ(rowAtFirstByte(7).substr(1, 78), std::string(78, ' '));
  EXPECT_EQ(rowAtFirstByte(23), std::string(80, ' '));  // the key bar is cleared
  // The whole report, one job, then the menu again.
  EXPECT_EQ(watched.bytes, wholeReport());
  EXPECT_EQ(watched.jobsBegun, 1);
  EXPECT_EQ(watched.jobsEnded, 1);
  EXPECT_TRUE(showsMenu());
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(PrintMenuTest, ABlankDescriptionIsTypedBeforePrinting) {
  haveCodeplug();
  // An all-blank description, ended by a zero at index 78, is what makes the menu ask for a text
  // instead of only for a yes.
  p.session.image.description.fill(' ');
  p.session.image.description[78] = '\0';
  press({key::F2});
  type("truck 12, yard");
  // Enter ends the typing and Y then confirms the description just entered.
  press({key::Enter, 'Y'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  // Typed in small letters, the description is printed in capitals.
  const std::string heading = "\n     Radio description: TRUCK 12, YARD";
  EXPECT_NE(watched.bytes.find(heading), std::string::npos);
  // The expected report is made from the session after the run, so the typed text must have been
  // stored there and not merely printed.
  EXPECT_EQ(watched.bytes, wholeReport());
}

TEST_F(PrintMenuTest, F10WhilePrintingCancelsAndGoesBackToTheMenu) {
  haveCodeplug();
  const std::string whole = wholeReport();
  pressWhilePrinting(100, {key::F10});
  press({key::F2, 'Y'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  // Stops the test here if too little came out, since the size less 2 would wrap below.
  ASSERT_GT(watched.bytes.size(), 2u);
  EXPECT_LT(watched.bytes.size(), whole.size() / 2);
  // What was printed is the report up to that point, then the cancel byte
  // and one form feed.
  const std::string sent = watched.bytes.substr(0, watched.bytes.size() - 2);
  // A search backwards from position 0 can match only at the start, so this asks whether the
  // report begins with what was sent.
  EXPECT_EQ(whole.rfind(sent, 0), 0u);
  EXPECT_EQ(watched.bytes.substr(watched.bytes.size() - 2), "\x18\f");
  // The cancel byte must not have been sent a second time, for example when the job is closed.
  EXPECT_EQ(std::count(watched.bytes.begin(), watched.bytes.end(), '\x18'), 1);
  EXPECT_FALSE(p.returnToMainMenu);
  EXPECT_TRUE(showsMenu());
  EXPECT_EQ(watched.jobsEnded, 1);
}

TEST_F(PrintMenuTest, EscWhilePrintingCancelsAndReturnsToTheMainMenu) {
  haveCodeplug();
  pressWhilePrinting(150, {key::Esc});
  // Goes in through the main menu, so that the whole way back is covered: the print menu must pass
  // the Esc on instead of waiting for another key.
  press({key::F5, key::F2, 'Y'});
  EXPECT_THROW(runMainMenu(p), test::ScriptExhausted);
  EXPECT_EQ(watched.bytes.substr(watched.bytes.size() - 2), "\x18\f");
  EXPECT_EQ(textAt(4, 1, 9), "MAIN MENU");
  EXPECT_FALSE(p.returnToMainMenu);  // the main menu has cleared it
}

TEST_F(PrintMenuTest, OtherKeysWhilePrintingAreDroppedWithTheKeysTypedAfterThem) {
  haveCodeplug();
  // 'x' is read by the printing and dropped; the F10 typed right after it
  // goes with the flush, so neither stops the report or reaches the menu.
  pressWhilePrinting(60, {'x', test::typeAhead(key::F10)});
  press({key::F2, 'Y'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(watched.bytes, wholeReport());
  EXPECT_EQ(beepCount(), 0);
  EXPECT_TRUE(showsMenu());
  // The same with keys that mean something elsewhere. The 'q' is converted to int because the
  // values in the braces must share one type.
  for (const int k : {key::F1, key::Enter, key::F9, int('q')}) {
    watched.bytes.clear();
    // Without this the count would already be past 30 from the report before, and the key would
    // never be pressed.
    watched.lines = 0;
    pressWhilePrinting(30, {k});
    press({key::F2, 'Y'});
    EXPECT_THROW(run(), test::ScriptExhausted);
    EXPECT_EQ(watched.bytes, wholeReport()) << k;
  }
}

TEST_F(PrintMenuTest, WorksheetNeedsNoCodeplug) {
  files.put(kWorksheetFileName, ".P\n\nCUSTOMER ______\n.P\n\nMODES\n");
  press({key::F3});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(gridRowText(watched.screenAtFirstByte, 4).substr(1, 22), "PRINT: BLANK WORKSHEET");
  EXPECT_EQ(rowAtFirstByte(13).substr(27, 27), "Printing Blank Worksheet...");
  EXPECT_EQ(rowAtFirstByte(1).substr(41, 33), "Press F10 key to cancel printing.");
  // What a .P line prints: a line end, 71 blanks and the page number, with no line end after it.
  // The empty line that follows .P in the file supplies that one, and each page closes with a form
  // feed.
  const std::string mark = "\n" + std::string(71, ' ') + "PAGE ";
  EXPECT_EQ(watched.bytes, mark + "1\nCUSTOMER ______\n\f" + mark + "2\nMODES\n\f");
  EXPECT_EQ(watched.jobsEnded, 1);
  EXPECT_TRUE(showsMenu());
}

TEST_F(PrintMenuTest, MissingWorksheetShowsFileNotFoundAndPrintsNothing) {
  press({key::F3});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(test::errorLine(term), "File not found.");
  EXPECT_EQ(watched.bytes, "");
  // As with a printer that is not ready, the job may have been opened, but then it must have been
  // closed.
  EXPECT_EQ(watched.jobsBegun, watched.jobsEnded);
  EXPECT_TRUE(showsMenu());
  EXPECT_EQ(beepCount(), 1);
}

TEST_F(PrintMenuTest, F10WhilePrintingTheWorksheetCancelsIt) {
  std::string file = ".P\n";
  for (int i = 0; i < 50; ++i) file += "LINE\n";
  files.put(kWorksheetFileName, file);
  // The line end in front of the page mark is the first of the ten, so F10 arrives after nine
  // LINEs. It is obeyed before the next line goes out.
  pressWhilePrinting(10, {key::F10});
  press({key::F3});
  EXPECT_THROW(run(), test::ScriptExhausted);
  // Here the file has no empty line after .P, so the first LINE follows the page number on the
  // same line.
  const std::string mark = "\n" + std::string(71, ' ') + "PAGE 1";
  std::string expected = mark;
  for (int i = 0; i < 9; ++i) expected += "LINE\n";
  EXPECT_EQ(watched.bytes, expected + "\x18\f");
  EXPECT_TRUE(showsMenu());
}

}  // namespace
}  // namespace qtr
