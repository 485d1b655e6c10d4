/*
 * Checks how characters move the cursor and fill cells, first on a bare ScreenGrid and then
 * through the fixture's terminal. Text advances cell by cell and wraps at column 79; past row 24
 * it is dropped, with no scrolling.
 */
#include "tui/screen_grid.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace qtr {
namespace {

// From 75 the next stop would be 80, which is off the line, so the column becomes 0.
TEST(ScreenGrid, TabMovesToNextMultipleOfEightUnlessOnOne) {
  struct Case {
    int from;
    int to;
  } cases[] = {{0, 0}, {8, 8}, {16, 16}, {3, 8}, {9, 16}, {75, 0}};
  for (const auto& c : cases) {
    ScreenGrid grid;
    grid.row = 2;
    grid.col = c.from;
    gridPutChar(grid, 0x09, 0x07);
    EXPECT_EQ(grid.col, c.to) << "from " << c.from;
  }
}

TEST(ScreenGrid, ColumnSeventyNineWrapsAndNothingBelowRow24) {
  ScreenGrid grid;
  grid.row = 24;
  grid.col = 79;
  gridPutChar(grid, 'X', 0x07);
  EXPECT_EQ(grid.cells[24][79].ch, 'X');
  // Row 25 is a valid resting place for the cursor although cells ends at row 24.
  EXPECT_EQ(grid.row, 25);
  EXPECT_EQ(grid.col, 0);
  const auto before = grid.cells;
  gridPutText(grid, 0x07, "below the screen");
  EXPECT_EQ(grid.cells, before);  // never scrolls, never writes
}

TEST(ScreenGrid, LineFeedAndCarriageReturn) {
  ScreenGrid grid;
  grid.row = 3;
  grid.col = 10;
  gridPutChar(grid, 0x0D, 0x07);
  EXPECT_EQ(grid.col, 0);
  EXPECT_EQ(grid.row, 3);
  grid.col = 10;
  // A line feed also returns to column 0, unlike a carriage return, which leaves the row alone.
  gridPutChar(grid, 0x0A, 0x07);
  EXPECT_EQ(grid.col, 0);
  EXPECT_EQ(grid.row, 4);
}

class TerminalTest : public test::ProgramFixture {};

TEST_F(TerminalTest, ThreeKeyBarLinesFillRows22To24) {
  term.setCursor(22, 0);
  // No line breaks are needed: the 80th character wraps to the next row.
  for (char c : {'a', 'b', 'c'}) term.putText(0x70, std::string(80, c));
  EXPECT_EQ(row(22), std::string(80, 'a'));
  EXPECT_EQ(row(23), std::string(80, 'b'));
  EXPECT_EQ(row(24), std::string(80, 'c'));
}

TEST_F(TerminalTest, PutCentredStartsAtHalfWidthLessHalfLength) {
  term.setCursor(12, 0);
  term.putCentred(80, 0x07, std::string(29, 'x'));
  // Both halves round down: 80 / 2 - 29 / 2 = 40 - 14 = 26, where (80 - 29) / 2 would give 25.
  EXPECT_EQ(row(12).find('x'), 26u);
}

// The bell is sent and the program reads on: no time passes, so a key
// typed behind a beep is never held up.
TEST_F(TerminalTest, BeepRingsAndTheProgramReadsOn) {
  // Moves the clock off its starting time, so the recorded start is seen to come from it.
  clock.advanceNs(1000);
  term.beep(1000);
  ASSERT_EQ(beepCount(), 1);
  const auto& b = backend.beeps[0];
  EXPECT_EQ(b.frequencyHz, 1000);
  EXPECT_EQ(b.startNs, 1000);
  EXPECT_EQ(b.endNs, 1000);
  EXPECT_EQ(clock.nowNs(), 1000);
}

}  // namespace
}  // namespace qtr
