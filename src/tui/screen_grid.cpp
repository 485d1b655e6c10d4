/*
 * Writes text one character at a time at the grid's own cursor, which stops one row below the
 * screen, while window clearing and row reading leave that cursor alone.
 */
#include "tui/screen_grid.h"

#include <algorithm>

namespace qtr {

void gridPutChar(ScreenGrid& grid, uint8_t ch, uint8_t attr) {
  switch (ch) {
    case 0x0A:
      grid.row = std::min(grid.row + 1, kScreenRows);
      grid.col = 0;
      return;
    case 0x0D:
      grid.col = 0;
      return;
    case 0x09:
      // Column 77 becomes (77 / 8 + 1) * 8 = 80, which the next test wraps to column 0 of the
      // following row.
      if (grid.col % 8 != 0) grid.col = (grid.col / 8 + 1) * 8;
      if (grid.col >= kScreenCols) {
        grid.col = 0;
        grid.row = std::min(grid.row + 1, kScreenRows);
      }
      return;
    default:
      break;
  }
  if (grid.row >= 0 && grid.row < kScreenRows && grid.col >= 0 && grid.col < kScreenCols) {
    grid.cells[grid.row][grid.col] = Cell{ch, attr};
  }
  grid.col += 1;
  if (grid.col >= kScreenCols) {
    grid.col = 0;
    grid.row += 1;
  }
  // Without this cap, text that wraps below the screen would keep raising the row.
  if (grid.row > kScreenRows) grid.row = kScreenRows;
}

void gridPutText(ScreenGrid& grid, uint8_t attr, std::string_view text) {
  for (const char c : text) gridPutChar(grid, static_cast<uint8_t>(c), attr);
}

void gridClearWindow(ScreenGrid& grid, int top, int left, int bottom, int right, uint8_t attr) {
  // Clamping keeps the loops inside the array; a window wholly off the screen or inverted clears
  // nothing.
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, kScreenRows - 1);
  right = std::min(right, kScreenCols - 1);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) grid.cells[r][c] = Cell{' ', attr};
}

std::string gridRowText(const ScreenGrid& grid, int row) {
  std::string text;
  if (row < 0 || row >= kScreenRows) return text;
  for (const Cell& cell : grid.cells[row]) text.push_back(static_cast<char>(cell.ch));
  return text;
}

}  // namespace qtr
