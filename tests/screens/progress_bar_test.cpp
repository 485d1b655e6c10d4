/*
 * Draws the transfer progress bar on the virtual screen and checks it cell by cell, first as an
 * empty frame, then filled by the sequence of calls a whole transfer makes. The frame leaves the
 * cursor just after the first mark, and by the last mark the cursor has moved on to column 70.
 */
#include "tui/progress_bar.h"

#include <gtest/gtest.h>

#include "screens/radio_screen.h"
#include "support/program_fixture.h"

namespace qtr {
namespace {

class ProgressBarTest : public test::ProgramFixture {};

TEST_F(ProgressBarTest, FrameHasItsLabelsLineTicksAndFirstMark) {
  drawProgressFrame(program);
  EXPECT_EQ(textAt(18, 9, 63), "0%            25%            50%            75%            100%");
  const std::string bar = row(19);
  EXPECT_EQ(static_cast<uint8_t>(bar[9]), 0xB1);
  for (int c = 10; c <= 68; ++c) {
    // The scale runs from column 9 to column 69, so a quarter is 15 columns and the ticks fall on
    // 24, 39, 54 and 69.
    const uint8_t expected = (c == 24 || c == 39 || c == 54) ? 0xB3 : 0xC4;
    EXPECT_EQ(static_cast<uint8_t>(bar[c]), expected) << c;
  }
  EXPECT_EQ(static_cast<uint8_t>(bar[69]), 0xB3);
  EXPECT_EQ(bar[70], ' ');
  EXPECT_EQ(term.cursorRow(), 19);
  EXPECT_EQ(term.cursorCol(), 10);
  EXPECT_EQ(attrAt(19, 30), program.attrs.normal);
}

// A whole transfer of either size: 12 internal marks, 48 external ones,
// ending exactly on column 69.
TEST_F(ProgressBarTest, CompleteTransferOfEitherSizeEndsOnColumn69) {
  for (const MemoryClass c : {MemoryClass::class0, MemoryClass::class1}) {
    drawProgressFrame(program);
    int marks = 0;
    for (int b = 0; b < kInternalBlocks; ++b) {
      addProgressMarks(program, kInternalBlockMarks);
      marks += kInternalBlockMarks;
    }
    for (int b = 0; b < externalBlocks(c); ++b) {
      addProgressMarks(program, externalBlockMarks(c, b));
      marks += externalBlockMarks(c, b);
    }
    EXPECT_EQ(marks, 60);
    // The frame has already set the mark in column 9, so the 60 added marks fill columns 10 to 69.
    EXPECT_EQ(term.cursorCol(), 70);
    for (int col = 9; col <= 69; ++col) EXPECT_EQ(static_cast<uint8_t>(row(19)[col]), 0xB1) << col;
    EXPECT_EQ(row(19)[70], ' ');
  }
  // 48 marks over 32 external blocks make one and a half a block, so the blocks cannot all add the
  // same number.
  EXPECT_EQ(externalBlockMarks(MemoryClass::class1, 0), 1);
  EXPECT_EQ(externalBlockMarks(MemoryClass::class1, 1), 2);
}

}  // namespace
}  // namespace qtr
