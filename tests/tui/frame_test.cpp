/*
 * Exercises the screen helpers for error, notice, prompt and title lines, the key reader and the
 * printer output, by calling them and reading back cells, attributes, beeps and bytes. The fixture
 * supplies the program, the terminal and the queued keys. Calls within a test share one screen, so
 * their order matters: a later call works on what an earlier one left there. The printer checks
 * need no screen and collect their bytes in a MemoryPrinter.
 */
#include "tui/frame.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace qtr {
namespace {

class FrameTest : public test::ProgramFixture {};

TEST_F(FrameTest, ErrorLinesBlinkAndBeepUnlessTheTextStartsWithABlank) {
  program.attrs = kColorAttributes;
  showError(program, "Printer is not ready.");
  EXPECT_EQ(beepCount(), 1);
  EXPECT_TRUE(rowsAre(3, {"                                         Printer is not ready."}));
  // 0x9F is 0x1F plus bit 7, the blink bit of a PC text attribute.
  EXPECT_EQ(attrAt(3, 41), 0x9F);
  showErrorLine2(program, "second line");
  EXPECT_TRUE(rowsAre(4, {"                                         second line"}));
  EXPECT_EQ(attrAt(4, 41), 0x9F);
  // Still 1: the second error line blinks like the first but adds no beep of its own.
  EXPECT_EQ(beepCount(), 1);
  showError(program, " ");
  EXPECT_EQ(beepCount(), 1);
  EXPECT_TRUE(rowsAre(3, {
                             "",
                             "",
                         }));
  // Cleared, nothing blinks: a terminal that shows blink as a bright
  // background must not show a mark where the error was.
  for (int r : {3, 4})
    for (int c = 41; c <= 78; ++c) EXPECT_EQ(attrAt(r, c), 0x1E) << r << "," << c;
}

TEST_F(FrameTest, PromptLineTwoLeavesLineOne) {
  showPrompt(program, "first", 1);
  showPrompt(program, "second", 2);
  EXPECT_TRUE(rowsAre(1, {"                                         first"}));
  showPrompt(program, "again", 1);
  EXPECT_TRUE(rowsAre(2, {""}));
}

TEST_F(FrameTest, ClearTitleKeepsTheSerialNumber) {
  term.putTextAt(3, 1, 0x07, "MYFILE.QTR");
  term.putTextAt(3, 20, 0x07, "123ABC4567");
  term.putTextAt(4, 1, 0x07, "SOME TITLE");
  clearTitle(program);
  EXPECT_TRUE(rowsAre(3, {
                             "                    123ABC4567",
                             "",
                         }));
}

TEST_F(FrameTest, WaitKeyUpperCasesLettersOnly) {
  press({'a', 'z', '1', key::F3});
  EXPECT_EQ(waitKey(program), 'A');
  EXPECT_EQ(waitKey(program), 'Z');
  EXPECT_EQ(waitKey(program), '1');
  EXPECT_EQ(waitKey(program), key::F3);
}

TEST_F(FrameTest, EraseToLineEndStopsAtColumn78) {
  term.putTextAt(13, 0, 0x07, std::string(80, 'x'));
  term.setCursor(13, 10);
  eraseToLineEnd(program);
  // Columns 10 to 78 are 69 blanks; column 79, where a frame has its right border, keeps its x.
  EXPECT_EQ(row(13), std::string(10, 'x') + std::string(69, ' ') + "x");
}

TEST(Printer, ReadyBitsAndTextExpansion) {
  EXPECT_FALSE(printerReady(0x28));
  EXPECT_FALSE(printerReady(0x20));
  EXPECT_FALSE(printerReady(0x08));
  EXPECT_TRUE(printerReady(0x90));
  EXPECT_TRUE(printerReady(0x10));
  test::MemoryPrinter printer;
  // Tab stops stand every 8 columns: "ab" gets 6 blanks and "c" gets 7, 16 characters in all.
  printerPutText(printer, "ab\tc\t");
  printerSpaces(printer, 0);
  printerSpaces(printer, 2);
  printerFormFeed(printer);
  printerCancel(printer);
  EXPECT_EQ(printer.bytes,
            "ab      c       "
            "  "
            "\x0C\x18");
}

// What was done is said on the error lines without blinking and without a
// beep; line 2 goes under a line 1 that stays.
TEST_F(FrameTest, NoticesNeitherBlinkNorBeep) {
  program.attrs = kColorAttributes;
  showError(program, "File not found.");
  showNotice(program, "Saved as C:UHFNORTH.");
  EXPECT_EQ(errorLine(1), "Saved as C:UHFNORTH.");
  EXPECT_EQ(errorLine(2), "");
  EXPECT_EQ(attrAt(3, 41), program.attrs.highlight);
  showNotice(program, "Codeplug data discarded.", 2);
  EXPECT_EQ(errorLine(1), "Saved as C:UHFNORTH.");
  EXPECT_EQ(errorLine(2), "Codeplug data discarded.");
  EXPECT_EQ(attrAt(4, 41), program.attrs.highlight);
  EXPECT_EQ(beepCount(), 1);  // the error's own
}

}  // namespace
}  // namespace qtr
