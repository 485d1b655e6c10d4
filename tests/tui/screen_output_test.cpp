#include "tui/screen_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/emulated_terminal.h"

namespace qtr {
namespace {

using test::EmulatedTerminal;
using test::TerminalTraits;

// Every kind of terminal the program meets: colours or not, with or without
// erasing, background erase, a way to stop wrapping, delayed wrapping, and
// line drawing instead of UTF-8.
std::vector<TerminalTraits> everyTerminal() {
  std::vector<TerminalTraits> all;
  for (const TerminalColours colours :
       {TerminalColours::None, TerminalColours::Eight, TerminalColours::Sixteen})
    for (int bits = 0; bits < 32; ++bits)
      all.push_back({colours, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                     (bits & 16) != 0});
  return all;
}

struct Lcg {
  uint32_t state;
  int below(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

// Attributes of every role, with blinking, reverse and black on black.
constexpr uint8_t kAttrs[] = {0x07, 0x1E, 0x1F, 0x1C, 0x70, 0x77,
                              0x7E, 0x8F, 0x9F, 0x00, 0x0F, 0x08};
constexpr uint8_t kChars[] = {' ',  ' ',  ' ',  'A',  'z',  '.', 0xCD,
                              0xBA, 0xC9, 0xBD, 0xC4, 0xDB, 0xE9};

// The next screen: a few rectangles, texts and single cells changed.
void change(ScreenGrid& grid, Lcg& rng) {
  for (int n = rng.below(6); n >= 0; --n) {
    const int top = rng.below(kScreenRows), left = rng.below(kScreenCols);
    const int bottom = std::min(kScreenRows - 1, top + rng.below(6));
    const int right = std::min(kScreenCols - 1, left + rng.below(40));
    const uint8_t attr = kAttrs[rng.below(sizeof kAttrs)];
    const uint8_t ch = kChars[rng.below(sizeof kChars)];
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) grid.cells[r][c] = Cell{ch, attr};
  }
  for (int n = rng.below(20); n > 0; --n)
    grid.cells[rng.below(kScreenRows)][rng.below(kScreenCols)] =
        Cell{kChars[rng.below(sizeof kChars)], kAttrs[rng.below(sizeof kAttrs)]};
  if (rng.below(4) == 0) grid.cells[24][79] = Cell{'X', kAttrs[rng.below(sizeof kAttrs)]};
  grid.cursorVisible = rng.below(2) == 0;
  grid.row = rng.below(kScreenRows + 1);
  grid.col = rng.below(kScreenCols);
}

// A terminal of some kind with the program's output going to it.
struct OutputToTerminal {
  explicit OutputToTerminal(const TerminalTraits& t = {})
      : traits(t), codes(test::ansiCodes(t)), terminal(t) {}
  // Sends the frame of `grid`; returns its bytes.
  std::string send(const ScreenGrid& grid) {
    std::string out;
    writeFrame(codes, shown, grid, out);
    terminal.feed(out);
    return out;
  }
  std::string sendNotice(std::string_view text, int columns) {
    std::string out;
    writeNotice(codes, shown, text, columns, out);
    terminal.feed(out);
    return out;
  }
  TerminalTraits traits;
  TerminalCodes codes;
  EmulatedTerminal terminal;
  ShownScreen shown;
};

TEST(ScreenOutput, EveryTerminalShowsEveryFrameAndNeverScrolls) {
  for (const TerminalTraits& traits : everyTerminal()) {
    OutputToTerminal to(traits);
    ScreenGrid grid;
    Lcg rng{static_cast<uint32_t>(traits.colours) * 7919u + 13u};
    for (int frame = 0; frame < 24; ++frame) {
      if (frame == 16) to.shown.known = false;  // after a resize
      to.send(grid);
      ASSERT_EQ(to.terminal.differenceFrom(grid, to.codes), "")
          << "frame " << frame << ", colours " << static_cast<int>(traits.colours) << ", erase "
          << traits.eraseChars << traits.backgroundErase << ", wrap " << traits.wrapControl
          << traits.delayedWrap << ", line drawing " << traits.lineDrawing;
      ASSERT_EQ(to.terminal.scrolls, 0);
      change(grid, rng);
    }
  }
}

TEST(ScreenOutput, AFrameThatChangesNothingSendsNothing) {
  OutputToTerminal to;
  ScreenGrid grid;
  Lcg rng{5};
  change(grid, rng);
  grid.cursorVisible = true;
  to.send(grid);
  EXPECT_EQ(to.send(grid), "");
  grid.row = 7;
  grid.col = 30;
  EXPECT_EQ(to.send(grid), "\33[8;31H");  // the cursor alone moved
}

// A blank that starts to blink is sent: terminals that show blink as a
// bright background show it.
TEST(ScreenOutput, ABlankThatStartsToBlinkIsSent) {
  OutputToTerminal to;
  ScreenGrid grid;
  to.send(grid);
  grid.cells[3][41].attr = 0x8F;
  EXPECT_NE(to.send(grid), "");
  EXPECT_TRUE(to.terminal.cells[3][41].look.blink);
  EXPECT_EQ(to.terminal.differenceFrom(grid, to.codes), "");
}

TEST(ScreenOutput, RunsOfBlanksAreErasedWhereThatIsShorter) {
  OutputToTerminal to;
  ScreenGrid grid;
  for (auto& cell : grid.cells[10]) cell = Cell{'x', 0x1E};
  to.send(grid);
  for (int c = 10; c < 70; ++c) grid.cells[10][c] = Cell{' ', 0x1E};
  EXPECT_EQ(to.send(grid), "\33[11;11H\33[93m\33[44m\33[60X\x0f\33[m");
}

TEST(ScreenOutput, NoticeClearsTheScreenAndTheNextFrameIsWhole) {
  OutputToTerminal to;
  ScreenGrid grid;
  Lcg rng{9};
  change(grid, rng);
  to.send(grid);
  to.sendNotice("Please enlarge the terminal to 80 x 25.", 20);
  EXPECT_EQ(to.terminal.cells[0][0].glyph + to.terminal.cells[0][19].glyph, "Pt");
  EXPECT_EQ(to.terminal.cells[0][20].glyph, " ");
  EXPECT_FALSE(to.terminal.cursorShown);
  // Shown already: every key wait presents it again, and nothing is sent.
  EXPECT_EQ(to.sendNotice("Please enlarge the terminal to 80 x 25.", 20), "");
  to.send(grid);
  EXPECT_EQ(to.terminal.differenceFrom(grid, to.codes), "");
}

// A terminal that cannot hide its cursor (a VT100) has it where the grid
// has it after every frame, whichever cells the frame sent, so that a screen
// drawn whole again after a resize looks as it did.
TEST(ScreenOutput, ACursorThatCannotBeHiddenRestsAtTheGridsCursor) {
  OutputToTerminal to;
  to.codes.hideCursor.clear();
  ScreenGrid grid;
  Lcg rng{11};
  for (int frame = 0; frame < 12; ++frame) {
    change(grid, rng);
    grid.cursorVisible = false;
    if (frame == 6) to.shown.known = false;  // after a resize
    to.send(grid);
    if (grid.row < kScreenRows) {
      EXPECT_EQ(to.terminal.row, grid.row) << "frame " << frame;
      EXPECT_EQ(to.terminal.col, grid.col) << "frame " << frame;
    }
  }
}

TEST(ScreenOutput, RenditionsFollowTheTerminalsColours) {
  EXPECT_EQ(renditionOf(0x1E, TerminalColours::Sixteen), (Rendition{11, 4, false, false, false}));
  EXPECT_EQ(renditionOf(0x1E, TerminalColours::Eight), (Rendition{3, 4, true, false, false}));
  EXPECT_EQ(renditionOf(0x08, TerminalColours::Eight), (Rendition{-1, -1, true, false, false}));
  EXPECT_EQ(renditionOf(0x70, TerminalColours::None), (Rendition{-1, -1, false, false, true}));
  EXPECT_EQ(renditionOf(0x8F, TerminalColours::None), (Rendition{-1, -1, true, true, false}));
  EXPECT_EQ(renditionOf(0x9F, TerminalColours::Sixteen), (Rendition{15, 4, false, true, false}));
  EXPECT_EQ(utf8Glyph(0xCD).bytes, "\u2550");
  EXPECT_EQ(utf8Glyph(0x01).bytes, " ");
}

}  // namespace
}  // namespace qtr
