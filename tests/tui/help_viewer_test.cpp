/*
 * Drives showHelp with help files held by the fixture, queued keys and a recording printer, then
 * checks the screen, the beeps and the printed bytes. Keys are queued with press before the help
 * starts. When the last key leaves the help, the test calls help, which returns; otherwise it
 * calls helpUntilWaiting, where the empty queue throws out of the pager and freezes the screen at
 * that moment. Screen, printer bytes and session data carry over between calls in one test, while
 * the page number starts again at 1.
 */
#include "tui/help_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/program_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

// Section 1 has three pages, section 2 one; a stray line before the first
// section belongs to none.
constexpr const char* kMainHelp =
    "NOT IN ANY SECTION\n"
    ".H\n"
    ".P\n"
    "MAIN ONE A\n"
    "MAIN ONE B\n"
    ".P\n"
    "MAIN TWO\n"
    ".P\n"
    "MAIN THREE\n"
    ".H\n"
    ".P\n"
    "SECOND SECTION\n";

// GoogleTest builds a new fixture for each test, so a test may replace or erase these help files
// without touching the others. Putting a file under the same name replaces its text.
class HelpViewerTest : public test::ProgramFixture {
 protected:
  HelpViewerTest() {
    files.put("qtr.hlp", kMainHelp);
    files.put("keyboard.hlp", ".H\n.P\nKEYS OF EVERY SCREEN\n");
    // The three leading blanks are part of the text: the viewer keeps them, so the words start at
    // column 4 instead of column 1.
    files.put("other.hlp", ".H\n.P\n   OTHER PAGE\n");
  }
  // The section comes first here because it varies most between the tests; showHelp itself takes
  // title, file and then section. An empty title gives the plain heading "HELP", any other is put
  // in front of that word.
  void help(int section = 1, std::string_view title = "", std::string_view file = "qtr.hlp") {
    showHelp(program, title, file, section);
  }
  // Runs the help until the script is used up: the screen then shows what
  // the technician sees while the help waits for the next key.
  void helpUntilWaiting(int section = 1) { EXPECT_THROW(help(section), test::ScriptExhausted); }
  // Looks at columns 1 to 78 only, since columns 0 and 79 belong to the frame border and may hold
  // line characters.
  bool workAreaBlank() const {
    for (int r = kWorkTop; r <= kWorkBottom; ++r)
      if (textAt(r, 1, 78) != std::string(78, ' ')) return false;
    return true;
  }
};

TEST_F(HelpViewerTest, MainHelpScreenShowsPageOneWithNextAndPreviousLabels) {
  // No key is queued, so the very first key read throws and the screen is as the first drawing
  // left it.
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(4, {" HELP"}));
  EXPECT_EQ(attrAt(4, 1), program.attrs.highlight);
  EXPECT_TRUE(rowsAre(3, {" PAGE 1"}));
  EXPECT_EQ(attrAt(3, 1), program.attrs.highlight);
  EXPECT_TRUE(rowsAre(6, {
                             " MAIN ONE A",
                             " MAIN ONE B",
                             "",
                         }));
  EXPECT_EQ(row(22), std::string(kKeyBarLine1));
  // row gives all 80 columns, so the blank after EXIT has to be in the expected text; rowsAre
  // accepts rows without their trailing blanks.
  EXPECT_EQ(row(23),
            "NEXT   PREVIOUS         KEYBOARD          PRINT                  OTHER     EXIT ");
  EXPECT_EQ(row(24),
            "PAGE     PAGE             HELP                                    HELP     HELP ");
  EXPECT_TRUE(
      rowsAre(1, {"                                         Select function key F1 - F10."}));
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(HelpViewerTest, TitleOfACallingScreen) {
  // F10 ends the help without clearing it, so the last page can still be checked after the call
  // has returned.
  press({key::F10});
  help(2, "SETUP COMPUTER");
  EXPECT_TRUE(rowsAre(4, {
                             " SETUP COMPUTER HELP",
                             "",
                             " SECOND SECTION",
                         }));
  // A one-page section never gets the NEXT/PREVIOUS labels.
  EXPECT_TRUE(rowsAre(
      23, {"                        KEYBOARD          PRINT                  OTHER     EXIT"}));
}

TEST_F(HelpViewerTest, SectionBeyondTheLastShowsAnEmptyPageOne) {
  press({key::F1});
  // The file has two sections. Asking for the seventh gives no error message, just a blank page 1
  // on which F1 beeps.
  helpUntilWaiting(7);
  EXPECT_TRUE(rowsAre(3, {" PAGE 1"}));
  EXPECT_TRUE(workAreaBlank()) << screen();
  EXPECT_EQ(beepCount(), 1);  // page 1 is also the last page
}

TEST_F(HelpViewerTest, SectionWithoutPagesStaysEmptyAndNeverShowsTheNextSection) {
  // The first section has text but no ".P". The search for its pages has to stop at the next ".H",
  // or the text of the second section would come up as its page 1.
  files.put("qtr.hlp", ".H\nPRINTED ONLY\n.H\n.P\nNEXT SECTION TEXT\n");
  press({key::F1, key::F2});
  helpUntilWaiting(1);
  EXPECT_TRUE(workAreaBlank()) << screen();
  EXPECT_TRUE(rowsAre(3, {" PAGE 1"}));
  // One beep for each key: page 1 counts as both the last page for F1 and the first page for F2.
  EXPECT_EQ(beepCount(), 2);
}

TEST_F(HelpViewerTest, NextAndPreviousPage) {
  press({key::F1});
  helpUntilWaiting();
  // page 1's second line is gone
  EXPECT_TRUE(rowsAre(3, {
                             " PAGE 2",
                             " HELP",
                             "",
                             " MAIN TWO",
                             "",
                         }));

  press({key::F1});
  helpUntilWaiting();
  // a fresh call starts at page 1
  EXPECT_TRUE(rowsAre(3, {" PAGE 2"}));
  // The pages go 1, 2, 3 and back to 2, so F2 has to find the start of a page that was passed
  // earlier.
  press({key::F1, key::F1, key::F2});
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(3, {
                             " PAGE 2",
                             " HELP",
                             "",
                             " MAIN TWO",
                             "",
                         }));
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(HelpViewerTest, NextOnTheLastPageBeepsAndShowsPageOne) {
  // Two presses reach page 3, the last. The third beeps and goes round to page 1 instead of
  // staying where it is.
  press({key::F1, key::F1, key::F1});
  helpUntilWaiting();
  EXPECT_EQ(beepCount(), 1);
  EXPECT_TRUE(rowsAre(3, {
                             " PAGE 1",
                             " HELP",
                             "",
                             " MAIN ONE A",
                             " MAIN ONE B",
                         }));
}

TEST_F(HelpViewerTest, PreviousOnPageOneBeepsAndChangesNothing) {
  helpUntilWaiting();
  showError(program, " ");  // what every key read in the pager does
  // The snapshot is taken with the error lines already cleared, so that the clearing done by a key
  // read doesn't count as a change made by F2.
  const Cells before = cells();
  press({key::F2});
  helpUntilWaiting();
  EXPECT_EQ(firstDifference(before, cells()), "");
  EXPECT_EQ(beepCount(), 1);
}

TEST_F(HelpViewerTest, KeysThePagerDoesNotHandleBeepAndShowPageOneAgain) {
  // F1 moves to page 2 first, so that the return to page 1 can be seen. The other three keys beep
  // once each; F3 has a meaning in the keyboard help but none here.
  press({key::F1, key::F3, 'A', key::Enter});
  helpUntilWaiting();
  EXPECT_EQ(beepCount(), 3);
  EXPECT_TRUE(rowsAre(3, {
                             " PAGE 1",
                             " HELP",
                             "",
                             " MAIN ONE A",
                         }));
}

TEST_F(HelpViewerTest, NinthPageIsTheLastOne) {
  std::string text = ".H\n";
  for (int page = 1; page <= 11; ++page) text += ".P\nPAGE TEXT " + std::to_string(page) + "\n";
  files.put("qtr.hlp", text);
  // Eight presses lead from page 1 to page 9 without a beep, although the file has eleven pages.
  press({key::F1, key::F1, key::F1, key::F1, key::F1, key::F1, key::F1, key::F1});
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(3, {
                             " PAGE 9",
                             " HELP",
                             "",
                             " PAGE TEXT 9",
                         }));
  EXPECT_EQ(beepCount(), 0);
  // The ninth press finds page 9 treated as the last: it beeps and goes to page 1, so pages 10 and
  // 11 can't be reached.
  press({key::F1, key::F1, key::F1, key::F1, key::F1, key::F1, key::F1, key::F1, key::F1});
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(3, {" PAGE 1"}));
  EXPECT_EQ(beepCount(), 1);
}

TEST_F(HelpViewerTest, LongLinesAreShownInPiecesAndCarriageReturnsIgnored) {
  const std::string exact(79, 'E');
  const std::string longLine = std::string(79, 'A') + std::string(21, 'B');
  std::string text = ".H\r\n.P\r\n" + longLine + "\r\n" + exact + "\r\nAFTER\r\n.P\r\nNEXT\r\n";
  files.put("qtr.hlp", text);
  // The 100 characters are cut after 79, which leaves the 21 B for the next row. The marks end in
  // a carriage return too and count as marks only because it is dropped before the comparison.
  helpUntilWaiting();
  // no empty piece after a line of exactly 79
  EXPECT_TRUE(rowsAre(
      6, {
             " AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
             " BBBBBBBBBBBBBBBBBBBBB",
             " EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE",
             " AFTER",
         }));
  EXPECT_EQ(term.grid().cells[23][0].ch, 'N');  // two pages: the labels are there
}

TEST_F(HelpViewerTest, TextNeverLeavesTheWorkArea) {
  // Tabs past the right edge and more than 15 lines on a page.
  std::string text = ".H\n.P\n" + std::string(76, 'A') + "\tXY\n";
  for (int i = 1; i <= 18; ++i) text += "LINE " + std::to_string(i) + "\n";
  files.put("qtr.hlp", text);
  // The frame is drawn first so that text running over a border or the rule on row 21 would show
  // as a damaged line character.
  drawFrame(program);
  helpUntilWaiting();
  // After 76 characters the tab jumps to 80 or beyond, past the right edge. XY is dropped there,
  // and the intact border at the start of row 7 shows that it did not wrap round either.
  EXPECT_EQ(row(6).find('X'), std::string::npos);
  EXPECT_EQ(term.grid().cells[7][0].ch, cp437::DoubleVertical);
  // Each # stands for a border character of the frame.
  EXPECT_TRUE(rowsAre(
      7, {
             "#LINE 1                                                                        #",
             "#LINE 2                                                                        #",
             "#LINE 3                                                                        #",
             "#LINE 4                                                                        #",
             "#LINE 5                                                                        #",
             "#LINE 6                                                                        #",
             "#LINE 7                                                                        #",
             "#LINE 8                                                                        #",
             "#LINE 9                                                                        #",
             "#LINE 10                                                                       #",
             "#LINE 11                                                                       #",
             "#LINE 12                                                                       #",
             "#LINE 13                                                                       #",
             "#LINE 14                                                                       #",
         }));
  EXPECT_EQ(term.grid().cells[21][1].ch, cp437::SingleHorizontal);
  EXPECT_EQ(row(22), std::string(kKeyBarLine1));
}

TEST_F(HelpViewerTest, OnlyWholeLinesAreMarks) {
  // The first ".P" is the tail of an 81-character line and lands on a row of its own when the line
  // is cut at 79. Marks are looked for in the file's lines and not in these pieces, so it stays
  // text. The ".P" with a blank behind it is text as well, and everything remains on one page.
  files.put("qtr.hlp", ".H\n.P\n" + std::string(79, 'X') + ".P\nSAME PAGE\n.P \nSTILL\n");
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(7, {
                             " .P",
                             " SAME PAGE",
                             " .P",
                             " STILL",
                         }));
}

TEST_F(HelpViewerTest, KeyboardHelpLeavesWithF10AndReturnsWithF3) {
  press({key::F4});
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(4, {
                             " KEYBOARD HELP",
                             "",
                             " KEYS OF EVERY SCREEN",
                         }));
  // The keyboard help has one page, so the page labels are absent; PREVIOUS HELP stands for F3,
  // which leads back to the help it was opened from.
  EXPECT_EQ(row(23),
            "                PREVIOUS                  PRINT                            EXIT ");
  EXPECT_EQ(row(24),
            "                  HELP                                                     HELP ");

  press({key::F4, key::F10});
  help();  // returns: F10 leaves the help entirely
  // An empty queue shows that F10 was read inside the keyboard help and that one F10 was enough to
  // leave both levels.
  EXPECT_TRUE(backend.keys.empty());
  EXPECT_FALSE(program.returnToMainMenu);

  // The main help is on page 2 when F4 opens the keyboard help. F3 brings back page 1, not the
  // page that was left.
  press({key::F1, key::F4, key::F1, key::F5, key::F3});
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(3, {
                             " PAGE 1",
                             " HELP",
                             "",
                             " MAIN ONE A",
                         }));
  EXPECT_EQ(beepCount(), 2);  // F1 on the one keyboard page, F5
}

TEST_F(HelpViewerTest, EscAnywhereInTheHelpReturnsToTheMainMenu) {
  for (const std::initializer_list<int> keys : {std::initializer_list<int>{key::Esc},
                                                {key::F1, key::Esc},
                                                {key::F4, key::Esc},
                                                {key::F9, key::Esc}}) {
    // The flag stays set from the round before, so without this reset the later rounds would pass
    // even if Esc did nothing.
    program.returnToMainMenu = false;
    press(keys);
    help();
    EXPECT_TRUE(backend.keys.empty());
    // The flag is how Esc reaches the calling screens: F10 also ends the help but leaves it false.
    EXPECT_TRUE(program.returnToMainMenu);
  }
}

TEST_F(HelpViewerTest, PrintingAThreePageSection) {
  press({key::F6, key::F10});
  help();
  // One F6 prints the whole section, not just the page on the screen. Each ".P" becomes an empty
  // line, the next section is left out, and a form feed ends the job.
  EXPECT_EQ(printer.bytes,
            "\nHELP\n"
            "\nMAIN ONE A\nMAIN ONE B\n"
            "\nMAIN TWO\n"
            "\nMAIN THREE\n"
            "\f");
  EXPECT_TRUE(rowsAre(3, {
                             " PAGE 1",
                             " HELP",
                             "",
                             " MAIN ONE A",
                         }));
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(HelpViewerTest, PrintingKeepsLinesWholeAndTextBeforeTheFirstPage) {
  const std::string longLine(100, 'L');
  // Text between ".H" and the first ".P" goes to the printer but belongs to no page, so the screen
  // leaves it out.
  files.put("notes.hlp", ".H\nPRINTED ONLY\n.P\n" + longLine + "\n.H\n.P\nOTHER\n");
  press({key::F6, key::F1, key::F10});
  showHelp(program, "SETUP", "notes.hlp", 1);
  // The 100 characters stay on one printed line: cutting at 79 is done for the screen only.
  EXPECT_EQ(printer.bytes, "\nSETUP HELP\nPRINTED ONLY\n\n" + longLine + "\n\f");
  EXPECT_TRUE(rowsAre(
      6, {" LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"}));
  EXPECT_EQ(beepCount(), 1);  // F1 on the only page
  for (int r = kWorkTop; r <= kWorkBottom; ++r)
    EXPECT_EQ(row(r).find("PRINTED"), std::string::npos);
}

TEST_F(HelpViewerTest, PrintingFromKeyboardHelp) {
  press({key::F4, key::F6, key::F10});
  help();
  // F6 prints the help that is open at the time, under its own heading.
  EXPECT_EQ(printer.bytes, "\nKEYBOARD HELP\n\nKEYS OF EVERY SCREEN\n\f");
}

TEST_F(HelpViewerTest, PrinterNotReadyPrintsNothing) {
  // printerReady refuses 0x28, so the job ends before its first byte.
  printer.statusByte = 0x28;
  press({key::F6});
  helpUntilWaiting();
  // The message shares row 3 with the page number, which stays readable at its left; the help goes
  // on waiting for a key.
  EXPECT_TRUE(rowsAre(3, {" PAGE 1                                  Printer is not ready."}));
  EXPECT_EQ(beepCount(), 1);
  EXPECT_EQ(printer.bytes, "");
}

TEST_F(HelpViewerTest, PrinterThatStopsTakingBytesEndsTheJobWithPrinterNotReady) {
  printer.failAfterBytes = 12;
  press({key::F6});
  helpUntilWaiting();
  EXPECT_EQ(errorLine(), "Printer is not ready.");
  // Twelve bytes are the line feed, "HELP", two more line feeds and "MAIN " with its blank, so the
  // job breaks off in the middle of a line.
  EXPECT_EQ(printer.bytes, std::string("\nHELP\n\nMAIN ONE A\nMAIN ONE B\n").substr(0, 12));
  // A job that fails halfway still has to be ended, once.
  EXPECT_EQ(printer.jobsEnded, 1);
  EXPECT_EQ(beepCount(), 1);
  EXPECT_TRUE(showsAt(3, 1, "PAGE 1"));
  EXPECT_TRUE(showsAt(6, 1, "MAIN ONE A"));
  // The next key clears the message, as every key of the help does.
  press({key::F1});
  helpUntilWaiting();
  EXPECT_EQ(errorLine(), "");
}

// F10 or Esc while the printing waits for a printer that takes nothing:
// the printing is given up at once without a message, and the help stays
// (Esc does not leave it).
TEST_F(HelpViewerTest, F10OrEscWhileThePrinterStallsGivesThePrintingUp) {
  for (const int k : {key::F10, key::Esc}) {
    printer.bytes.clear();
    printer.stallQuestions = 0;
    printer.stallAfterBytes = 8;
    // The key is queued only when the printer stalls. Queued beforehand, it could not be told
    // apart from a key meant for the pager.
    printer.onStall = [this, k] { backend.keys.push_back(k); };
    press({key::F6});
    helpUntilWaiting();
    // One question is enough: the key is noticed at the first wait instead of after the full
    // waiting time.
    EXPECT_EQ(printer.stallQuestions, 1);
    EXPECT_EQ(printer.bytes, "\nHELP\n\nM");  // 8 bytes, then nothing
    EXPECT_EQ(errorLine(), "");
    EXPECT_FALSE(program.returnToMainMenu);
    EXPECT_TRUE(showsAt(6, 1, "MAIN ONE A"));
  }
  // Without a key, the printer's time runs out.
  printer.bytes.clear();
  printer.stallQuestions = 0;
  press({key::F6});
  helpUntilWaiting();
  // The wait is made of 200 ms steps with one question each, so the number of questions measures
  // the time limit without the test having to wait for it.
  EXPECT_EQ(printer.stallQuestions, kPrinterStallMs / 200);
  EXPECT_EQ(errorLine(), "Printer is not ready.");
  // Eight bytes had gone out before the stall, so the second error line says that the paper holds
  // part of the job.
  EXPECT_EQ(test::errorLine(term, 2), "Part of the job was written.");
}

TEST_F(HelpViewerTest, OtherHelpShowsProgramDataAndCodeplugDataOnlyWithACodeplug) {
  press({key::F9});
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(4, {
                             " OTHER HELP",
                             "",
                             "    OTHER PAGE",
                             "",
                             "",
                             "                            00225",
                             "                            R01.01.00",
                             "                            23-SEP-87",
                         }));
  EXPECT_EQ(attrAt(10, 28), program.attrs.normal);
  // These are the rows that the codeplug values take at column 64 once a codeplug is loaded; until
  // then they have to stay blank.
  for (const int r : {7, 8, 9, 12, 15}) EXPECT_EQ(textAt(r, 64, 15), std::string(15, ' ')) << r;

  program.session.haveCodeplug = true;
  program.session.archiveName = "A:FLEET_07";
  const std::string serial = "473ABC0012";
  // The serial number is read straight from the codeplug image: ten plain characters at
  // kSerialNumber in its internal part.
  std::copy(serial.begin(), serial.end(),
            program.session.image.internal.begin() + InternalMap::kSerialNumber);
  const std::string software = "R03.1.7";
  std::copy(software.begin(), software.end(), program.session.radio.softwareText.begin());
  // Model and range are table selections, not texts: 9 comes out as QTR-TUS056-A00 and 4 as
  // 440-470 MHz.
  program.session.model.model = 9;
  program.session.model.range = 4;
  press({key::F9});
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(
      7, {
             "                                                                QTR-TUS056-A00",
             "                                                                473ABC0012",
             "                            00225                               R03.1.7",
             "                            R01.01.00",
             "                            23-SEP-87",
             "                                                                440-470 MHz",
             "",
             "",
             "                                                                A:FLEET_07",
         }));

  // A model or range that the tables do not know.
  program.session.model.model = kInvalidSelection;
  // Each unknown selection is replaced by INVALID in its own place, and the serial number and
  // software version beside them are still shown.
  program.session.model.range = kInvalidSelection;
  press({key::F9});
  helpUntilWaiting();
  EXPECT_TRUE(
      rowsAre(7, {
                     "                                                                INVALID",
                     "                                                                473ABC0012",
                     "                            00225                               R03.1.7",
                     "                            R01.01.00",
                     "                            23-SEP-87",
                     "                                                                INVALID",
                 }));
}

TEST_F(HelpViewerTest, MissingHelpFileEndsTheHelp) {
  // With no key queued, a key read would throw out of this call and fail the test, so returning at
  // all proves that none took place.
  help(1, "", "nothere.hlp");  // no key is read
  EXPECT_TRUE(rowsAre(3, {"                                         File not found."}));
  EXPECT_EQ(beepCount(), 1);
  EXPECT_FALSE(program.returnToMainMenu);
}

TEST_F(HelpViewerTest, MissingKeyboardHelpFallsBackToTheMainHelp) {
  // Only the main help file is needed to keep the help open: when F4 finds no file, the message
  // appears beside page 1 of the main help, and the pager goes on.
  files.files.erase("keyboard.hlp");
  press({key::F4});
  helpUntilWaiting();
  EXPECT_TRUE(rowsAre(3, {
                             " PAGE 1                                  File not found.",
                             " HELP",
                             "",
                             " MAIN ONE A",
                         }));
  EXPECT_EQ(beepCount(), 1);
}

TEST_F(HelpViewerTest, UnreadableHelpFile) {
  // The file exists but can't be read, which gives a message different from that for a missing
  // file. The help ends here too without waiting for a key.
  files.unreadable.insert("qtr.hlp");
  help();
  EXPECT_TRUE(rowsAre(3, {"                                         Access to file denied."}));
}

}  // namespace
}  // namespace qtr
