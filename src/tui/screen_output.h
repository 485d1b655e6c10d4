#pragma once
// The in-memory screen as it goes out to a real terminal: a frame sends only
// the cells whose look has changed since the frame before, all of it as one
// block of bytes, so that a key that changes nothing sends nothing and a
// slow link (ssh, a serial console) carries no more than it must. The
// terminal's own control strings are handed in; nothing here knows curses.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tui/screen_grid.h"

namespace qtr {

// The colours a terminal offers the program.
enum class TerminalColours { None, Eight, Sixteen };

// How an attribute byte looks on a terminal: curses colour numbers (-1 for
// the terminal's own default colour), bold, blink and reverse video.
struct Rendition {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Rendition&) const = default;
};

// PC and curses number the eight colours in different orders (PC 1 is blue,
// curses 4 is); the same swap turns either into the other, and a bright
// colour keeps its 8.
int swapPcAndCursesColour(int colour);

// With 16 colours the bright foregrounds are colours 8 to 15; with 8 they
// are bold, and black on black is the terminal's default pair; without
// colours a background shows as reverse video and a bright foreground as
// bold. The blink bit is blink everywhere.
Rendition renditionOf(uint8_t attr, TerminalColours colours);

// The bytes that show one code page 437 character; `alternate` when they are
// sent in the terminal's line-drawing character set.
struct Glyph {
  std::string bytes;
  bool alternate = false;
};
// A character in UTF-8, through its Unicode equivalent.
Glyph utf8Glyph(uint8_t ch);

// A terminal's control strings. An empty string or function: the terminal
// has no such control.
struct TerminalCodes {
  TerminalColours colours = TerminalColours::None;
  std::function<std::string(int row, int col)> moveTo;
  std::function<std::string(int colour)> foreground;
  std::function<std::string(int colour)> background;
  // Blanks `count` cells from the cursor, which stays where it is.
  std::function<std::string(int count)> eraseChars;
  std::function<Glyph(uint8_t ch)> glyph;
  std::string normal;  // every attribute off, the default colours
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string alternateOn;
  std::string alternateOff;
  std::string clearScreen;
  std::string showCursor;
  std::string hideCursor;
  std::string wrapOff;  // no automatic wrap at the right margin, and back on
  std::string wrapOn;
  bool wrapsAtRightMargin = true;
  bool wrapIsDelayed = false;       // a character in the last column does not wrap yet
  bool erasesInBackground = false;  // clearing and erasing take the current background
};

// What the terminal shows, as far as the program has told it.
struct ShownScreen {
  struct Cell {
    uint8_t ch = ' ';
    Rendition look;
    bool known = false;
  };
  bool known = false;  // false: the next frame clears the terminal and draws every cell
  std::array<std::array<Cell, kScreenCols>, kScreenRows> cells{};
  int row = -1;  // the terminal's cursor; -1 when not known
  int col = -1;
  int cursorShown = -1;  // 1 shown, 0 hidden, -1 not known
  Rendition look;        // the terminal's current attributes, when lookKnown
  bool lookKnown = false;
  bool alternate = false;  // the line-drawing set is selected
  std::string notice;      // the notice on the terminal instead of a frame
};

// Appends to `out` what turns the terminal's screen into `grid`, and notes
// it in `shown`. Every frame ends in the normal attributes and character
// set, with the cursor shown at the grid's cursor or hidden.
void writeFrame(const TerminalCodes& codes, ShownScreen& shown, const ScreenGrid& grid,
                std::string& out);

// Appends a cleared screen with one line of text at the top left, cut to
// `columns`, and the cursor hidden, unless that notice is shown already;
// the next frame is a whole one.
void writeNotice(const TerminalCodes& codes, ShownScreen& shown, std::string_view text, int columns,
                 std::string& out);

}  // namespace qtr
