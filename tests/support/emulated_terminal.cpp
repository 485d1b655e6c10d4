/*
 * Plays the terminal's side of the screen output: it builds the control strings for a chosen set
 * of traits, interprets the bytes sent with them, and compares the resulting cells with the grid
 * the program meant to show. Bytes go through feed, which splits them into control sequences,
 * character-set shifts and glyphs; these change the cells, the cursor and the current rendition.
 * The traits decide both which strings are offered and how erasing and wrapping behave, so the
 * codes and the emulator have to be made from the same traits for a comparison to mean anything.
 */
#include "support/emulated_terminal.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace qtr::test {

namespace {

std::string number(int n) {
  return std::to_string(n);
}

// The VT100 line-drawing letters of the frame characters.
Glyph lineDrawingGlyph(uint8_t ch) {
  // Double and single lines share a letter, as the VT100 set has one weight: 0xCD and 0xC4 both
  // become q. A character that is neither a known frame part nor printable ASCII becomes a
  // question mark.
  switch (ch) {
    case 0xCD:
    case 0xC4:
      return {"q", true};
    case 0xBA:
    case 0xB3:
      return {"x", true};
    case 0xC9:
      return {"l", true};
    case 0xBB:
      return {"k", true};
    case 0xC8:
    case 0xD3:
      return {"m", true};
    case 0xBC:
    case 0xBD:
      return {"j", true};
    case 0xCB:
      return {"w", true};
    case 0xCA:
      return {"v", true};
    case 0xCC:
      return {"t", true};
    case 0xB9:
      return {"u", true};
    default:
      if (ch >= 0x20 && ch < 0x7F) return {std::string(1, static_cast<char>(ch)), false};
      return {"?", false};
  }
}

// The lead byte alone gives the length: 0xE2 starts three bytes. A stray continuation byte counts
// as one, so feed still moves forward.
size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::string describe(int r, int c, const std::string& what) {
  std::ostringstream s;
  s << "(" << r << ", " << c << "): " << what;
  return s.str();
}

}  // namespace

TerminalCodes ansiCodes(const TerminalTraits& traits) {
  TerminalCodes c;
  c.colours = traits.colours;
  // The grid counts from 0 and the terminal from 1, so the top left cell is sent as 1;1.
  c.moveTo = [](int r, int col) { return "\33[" + number(r + 1) + ";" + number(col + 1) + "H"; };
  if (traits.colours != TerminalColours::None) {
    // Colours 8 to 15 use the bright range: 12 gives 94, while 4 gives 34. Backgrounds keep just
    // the low three bits, as there are eight of them.
    c.foreground = [](int n) { return (n < 8 ? "\33[3" : "\33[9") + number(n & 7) + "m"; };
    c.background = [](int n) { return "\33[4" + number(n & 7) + "m"; };
  }
  if (traits.eraseChars) c.eraseChars = [](int n) { return "\33[" + number(n) + "X"; };
  if (traits.lineDrawing)
    c.glyph = lineDrawingGlyph;
  else
    c.glyph = utf8Glyph;
  c.normal = "\x0f\33[m";  // like xterm, the normal attributes leave the line-drawing set
  c.bold = "\33[1m";
  c.blink = "\33[5m";
  c.reverse = "\33[7m";
  c.alternateOn = "\x0e";
  c.alternateOff = "\x0f";
  c.clearScreen = "\33[H\33[2J";
  c.showCursor = "\33[?25h";
  c.hideCursor = "\33[?25l";
  // Without this trait both strings stay empty, which tells the output code that wrapping cannot
  // be stopped.
  if (traits.wrapControl) {
    c.wrapOff = "\33[?7l";
    c.wrapOn = "\33[?7h";
  }
  c.wrapsAtRightMargin = true;
  c.wrapIsDelayed = traits.delayedWrap;
  c.erasesInBackground = traits.backgroundErase;
  return c;
}

// Resets the cell to a plain blank and takes over the background at most; bold, blink and reverse
// are not carried into erased cells.
void EmulatedTerminal::erase(Cell& cell) const {
  cell = Cell{};
  if (traits_.backgroundErase) cell.look.bg = current_.bg;
}

void EmulatedTerminal::put(std::string glyph) {
  auto newLine = [this] {
    col = 0;
    // Below the last row there is nowhere to go: the top line is rotated to the bottom and erased
    // there, and the scroll is counted so that a test can notice it.
    if (row < kScreenRows - 1) {
      ++row;
      return;
    }
    std::rotate(cells.begin(), cells.begin() + 1, cells.end());
    for (Cell& cell : cells.back()) erase(cell);
    ++scrolls;
  };
  // A glyph in the last column leaves the wrap pending, and it is carried out here, before the
  // next glyph is stored. A cursor move in between cancels it.
  if (wrapPending_) {
    wrapPending_ = false;
    newLine();
  }
  cells[row][col] = Cell{std::move(glyph), alternate_, current_};
  if (col < kScreenCols - 1) {
    // With wrapping off neither branch runs in the last column: the cursor stays there and the
    // next glyph replaces this one.
    ++col;
  } else if (wrap_) {
    if (traits_.delayedWrap)
      wrapPending_ = true;
    else
      newLine();
  }
}

void EmulatedTerminal::control(char final, const std::string& parameters) {
  const bool privateMode = !parameters.empty() && parameters[0] == '?';
  std::vector<int> p;
  std::istringstream in(privateMode ? parameters.substr(1) : parameters);
  for (std::string part; std::getline(in, part, ';');)
    p.push_back(part.empty() ? 0 : std::stoi(part));
  // A missing parameter and a zero both mean the default, so a bare H goes to the top left corner.
  auto at = [&](size_t i, int otherwise) { return i < p.size() && p[i] != 0 ? p[i] : otherwise; };
  switch (final) {
    case 'H':
      row = std::clamp(at(0, 1) - 1, 0, kScreenRows - 1);
      col = std::clamp(at(1, 1) - 1, 0, kScreenCols - 1);
      wrapPending_ = false;
      break;
    // Clears the whole screen whatever the parameter, which suits the one form that ansiCodes
    // sends. The cursor does not move.
    case 'J':
      for (auto& line : cells)
        for (Cell& cell : line) erase(cell);
      break;
    case 'X':
      // Erases from the cursor onwards without moving it and stops at the right margin: in column
      // 78 of 80, a count of 5 clears two cells.
      for (int k = col; k < std::min(kScreenCols, col + at(0, 1)); ++k) erase(cells[row][k]);
      break;
    case 'm':
      // A bare m is a reset, the same as 0.
      if (p.empty()) p.push_back(0);
      // Parameters apply from left to right, so 0;1 ends up bold while 1;0 ends up normal.
      for (const int n : p) {
        if (n == 0)
          current_ = Rendition{};
        else if (n == 1)
          current_.bold = true;
        else if (n == 5)
          current_.blink = true;
        else if (n == 7)
          current_.reverse = true;
        else if (n >= 30 && n <= 37)
          current_.fg = n - 30;
        else if (n >= 90 && n <= 97)
          current_.fg = n - 90 + 8;
        else if (n >= 40 && n <= 47)
          current_.bg = n - 40;
      }
      break;
    case 'h':
    case 'l':
      if (privateMode && at(0, 0) == 25) cursorShown = final == 'h';
      if (privateMode && at(0, 0) == 7) wrap_ = final == 'h';
      break;
    default:
      break;
  }
}

void EmulatedTerminal::feed(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      // Skips to the final byte, the first one from 0x40 to 0x7E; what lies between is the
      // parameter text.
      size_t end = i + 2;
      while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
      // A sequence cut off by the end of the input is dropped and not kept for the next call, so
      // callers must pass sequences whole.
      if (end >= bytes.size()) return;
      control(bytes[end], std::string(bytes.substr(i + 2, end - i - 2)));
      i = end + 1;
    } else if (b == 0x0E || b == 0x0F) {
      alternate_ = b == 0x0E;
      ++i;
    } else if (b < 0x20) {
      ++i;
    } else {
      // The length is cut to the bytes at hand, so a character broken off at the end gives a short
      // glyph and the loop still ends.
      const size_t n = std::min(utf8Length(b), bytes.size() - i);
      put(std::string(bytes.substr(i, n)));
      i += n;
    }
  }
}

std::string EmulatedTerminal::differenceFrom(const ScreenGrid& grid,
                                             const TerminalCodes& codes) const {
  // On a terminal that wraps at once and cannot be told not to, writing the bottom right cell
  // would scroll the screen. That cell is therefore left out of the comparison.
  const bool cornerMayLag = !traits_.wrapControl && !traits_.delayedWrap;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      if (cornerMayLag && r == kScreenRows - 1 && c == kScreenCols - 1) continue;
      const Glyph want = codes.glyph(grid.cells[r][c].ch);
      const Rendition look = renditionOf(grid.cells[r][c].attr, codes.colours);
      const Cell& shown = cells[r][c];
      if (shown.glyph != want.bytes || shown.alternate != want.alternate)
        return describe(r, c, "shows '" + shown.glyph + "', not '" + want.bytes + "'");
      // A blank's foreground cannot be seen, unless reverse video shows it.
      const bool blank = want.bytes == " " && !look.reverse;
      const bool same = blank ? shown.look.bg == look.bg && shown.look.blink == look.blink &&
                                    shown.look.reverse == look.reverse
                              : shown.look == look;
      if (!same) return describe(r, c, "shows another look");
    }
  }
  // A cursor row beyond the last screen row counts as hidden.
  const bool visible = grid.cursorVisible && grid.row < kScreenRows;
  if (cursorShown != visible) return visible ? "the cursor is hidden" : "the cursor is shown";
  // A pending wrap counts as a wrong position even if row and column agree, because the next glyph
  // would land on the following line.
  if (visible && (row != grid.row || col != grid.col || wrapPending_))
    return describe(row, col, "the cursor is here, not at " + describe(grid.row, grid.col, ""));
  return "";
}

}  // namespace qtr::test
