/*
 * Checks the fixed cells of the screen one by one and gathers each mismatch in one string. Frame
 * cells go first, through expect, then the two identification lines through expectText, and last
 * the key bar, whose row is compared as text with the two contents it may have.
 */
#include "support/frame_check.h"

#include "base/identity.h"
#include "tui/frame.h"

namespace qtr::test {

std::string frameDamage(const Terminal& term, const ScreenAttributes& attrs) {
  const auto& g = term.grid().cells;
  std::string bad;
  auto expect = [&](int r, int c, uint8_t ch) {
    if (g[r][c].ch != ch || g[r][c].attr != attrs.frame)
      bad += "(" + std::to_string(r) + "," + std::to_string(c) + ") ";
  };
  for (int c = 1; c <= 78; ++c) {
    expect(0, c, c == 40 ? cp437::DoubleDownHorizontal : cp437::DoubleHorizontal);
    expect(5, c, c == 40 ? cp437::DoubleUpHorizontal : cp437::DoubleHorizontal);
    expect(21, c, cp437::SingleHorizontal);
  }
  expect(0, 0, cp437::DoubleDownRight);
  expect(0, 79, cp437::DoubleDownLeft);
  expect(5, 0, cp437::DoubleVerticalRight);
  expect(5, 79, cp437::DoubleVerticalLeft);
  expect(21, 0, cp437::UpDoubleRightSingle);
  expect(21, 79, cp437::UpDoubleLeftSingle);
  for (int r = 1; r <= 20; ++r) {
    // Row 5 is the lower double line, and its ends were checked above as junctions. The middle bar
    // at column 40 runs only from row 1 to row 4, between the two double lines.
    if (r == 5) continue;
    expect(r, 0, cp437::DoubleVertical);
    expect(r, 79, cp437::DoubleVertical);
    if (r <= 4) expect(r, 40, cp437::DoubleVertical);
  }
  auto expectText = [&](int r, int c, std::string_view text, const char* what) {
    for (size_t i = 0; i < text.size(); ++i) {
      const Cell& cell = g[r][c + static_cast<int>(i)];
      if (cell.ch != static_cast<uint8_t>(text[i]) || cell.attr != attrs.ident) {
        // The first wrong cell names the whole line and ends its check.
        bad += what;
        bad += ' ';
        return;
      }
    }
  };
  expectText(1, 1, kProgramTitle, "title");
  expectText(2, 1, kProductName, "product");
  const std::string keyNames = gridRowText(term.grid(), kKeyBarRow);
  if (keyNames != kKeyBarLine1 && keyNames != kBlankKeyBar) bad += "key bar ";
  return bad;
}

}  // namespace qtr::test
