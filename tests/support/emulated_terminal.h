#pragma once
// A terminal for output tests: ansiCodes() are the control strings of an
// ANSI terminal, and EmulatedTerminal keeps what such a terminal would show
// after the bytes a program sends it (characters, colours, attributes,
// erasing in the current background, wrapping at the right margin).
#include <array>
#include <string>
#include <string_view>

#include "tui/screen_output.h"

namespace qtr::test {

struct TerminalTraits {
  TerminalColours colours = TerminalColours::Sixteen;
  bool eraseChars = true;       // it has an erase-characters control
  bool backgroundErase = true;  // erasing takes the current background
  bool wrapControl = true;      // it can stop wrapping at the right margin
  bool delayedWrap = true;      // a character in the last column wraps only with the next
  bool lineDrawing = false;     // the frame characters in a line-drawing set, not UTF-8
};

// The control strings of an ANSI terminal with these traits. Line-drawing
// glyphs are the letters of the VT100 set, sent between SO and SI.
TerminalCodes ansiCodes(const TerminalTraits& traits);

class EmulatedTerminal {
 public:
  struct Cell {
    std::string glyph = " ";
    bool alternate = false;
    Rendition look;
  };

  explicit EmulatedTerminal(const TerminalTraits& traits) : traits_(traits) {}
  void feed(std::string_view bytes);

  // "" when every cell shows what the grid holds as the codes present it
  // (a blank's foreground and boldness cannot be seen), else the first
  // cell that differs. The cursor must be shown where the grid has it.
  std::string differenceFrom(const ScreenGrid& grid, const TerminalCodes& codes) const;

  std::array<std::array<Cell, kScreenCols>, kScreenRows> cells{};
  bool cursorShown = true;
  int row = 0;
  int col = 0;
  int scrolls = 0;  // times the screen scrolled up: never wanted

 private:
  void put(std::string glyph);
  void control(char final, const std::string& parameters);
  void erase(Cell& cell) const;

  TerminalTraits traits_;
  Rendition current_;
  bool alternate_ = false;
  bool wrap_ = true;
  bool wrapPending_ = false;
};

}  // namespace qtr::test
