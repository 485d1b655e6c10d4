#pragma once
// The 25 x 80 text screen held in memory: code page 437 characters with PC
// attribute bytes (bits 0-3 foreground, 4-6 background, 7 blink), and the
// cursor rules every write follows. The terminal back ends only present it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qtr {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { Underline, Hidden };

struct ScreenGrid {
  std::array<std::array<Cell, kScreenCols>, kScreenRows> cells{};
  int row = 0;  // cursor; row 25 means "below the screen"
  int col = 0;
  bool cursorVisible = false;
  uint8_t border = 0;
};

// Writes one character at the cursor and moves the cursor: line feed to
// column 0 of the next row, carriage return to column 0, tab to the next
// multiple of 8 unless already on one; after column 79 the next row. Below
// row 24 nothing is shown and the screen never scrolls.
void gridPutChar(ScreenGrid& grid, uint8_t ch, uint8_t attr);
void gridPutText(ScreenGrid& grid, uint8_t attr, std::string_view text);
void gridClearWindow(ScreenGrid& grid, int top, int left, int bottom, int right, uint8_t attr);

// The characters of one row as CP437 bytes, for tests and diagnostics.
std::string gridRowText(const ScreenGrid& grid, int row);

}  // namespace qtr
