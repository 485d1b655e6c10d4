#include "tui/screen_output.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tui/cp437.h"

namespace qtr {

int swapPcAndCursesColour(int colour) {
  // PC 1 is blue and 4 red, curses the other way round; 3 and 6 likewise.
  constexpr int kSwap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kSwap[colour & 7] | (colour & 8);
}

Rendition renditionOf(uint8_t attr, TerminalColours colours) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  Rendition r;
  r.blink = (attr & 0x80) != 0;
  switch (colours) {
    case TerminalColours::Sixteen:
      r.fg = swapPcAndCursesColour(fg);
      r.bg = swapPcAndCursesColour(bg);
      break;
    case TerminalColours::Eight:
      r.bold = (fg & 8) != 0;
      if ((fg & 7) != 0 || bg != 0) {
        r.fg = swapPcAndCursesColour(fg & 7);
        r.bg = swapPcAndCursesColour(bg);
      }
      break;
    case TerminalColours::None:
      r.reverse = bg != 0;
      r.bold = (fg & 8) != 0;
      break;
  }
  return r;
}

Glyph utf8Glyph(uint8_t ch) {
  const char32_t u = cp437ToUnicode(ch);
  Glyph g;
  if (u < 0x80) {
    g.bytes.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    g.bytes.push_back(static_cast<char>(0xC0 | (u >> 6)));
    g.bytes.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    g.bytes.push_back(static_cast<char>(0xE0 | (u >> 12)));
    g.bytes.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    g.bytes.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
  return g;
}

namespace {

// One frame being written: what the grid wants, what the terminal shows.
struct FrameWriter {
  const TerminalCodes& codes;
  ShownScreen& shown;
  const ScreenGrid& grid;
  std::string& out;

  Rendition lookAt(int r, int c) const { return renditionOf(grid.cells[r][c].attr, codes.colours); }

  bool unchanged(int r, int c) const {
    const ShownScreen::Cell& s = shown.cells[r][c];
    return s.known && s.ch == grid.cells[r][c].ch && s.look == lookAt(r, c);
  }

  // Clearing or erasing leaves blanks in the current background only; a
  // blank that blinks or is in reverse video must be written as a blank.
  bool erasable(const Rendition& look) const {
    return !look.blink && !look.reverse && (look.bg < 0 || codes.erasesInBackground);
  }

  void setLook(const Rendition& want) {
    if (shown.lookKnown && shown.look == want) return;
    Rendition now = shown.look;
    const bool reset = !shown.lookKnown || (now.bold && !want.bold) || (now.blink && !want.blink) ||
                       (now.reverse && !want.reverse) || (want.fg < 0 && now.fg >= 0) ||
                       (want.bg < 0 && now.bg >= 0);
    if (reset) {
      // Some terminals leave the line-drawing set on the normal attributes.
      setAlternate(false);
      out += codes.normal;
      now = Rendition{};
    }
    if (want.bold && !now.bold) out += codes.bold;
    if (want.blink && !now.blink) out += codes.blink;
    if (want.reverse && !now.reverse) out += codes.reverse;
    if (want.fg >= 0 && want.fg != now.fg && codes.foreground) out += codes.foreground(want.fg);
    if (want.bg >= 0 && want.bg != now.bg && codes.background) out += codes.background(want.bg);
    shown.look = want;
    shown.lookKnown = true;
  }

  void setAlternate(bool on) {
    if (shown.alternate == on) return;
    out += on ? codes.alternateOn : codes.alternateOff;
    shown.alternate = on;
  }

  // Puts the cursor at (r, c): a short step to the right on the same row
  // rewrites the unchanged cells in between when that is shorter.
  void moveTo(int r, int c) {
    if (shown.row == r && shown.col == c) return;
    const std::string jump = codes.moveTo(r, c);
    if (shown.row == r && shown.col >= 0 && shown.col < c && shown.lookKnown) {
      std::string step;
      bool shorter = true;
      for (int k = shown.col; k < c && shorter; ++k) {
        const Glyph g = codes.glyph(grid.cells[r][k].ch);
        step += g.bytes;
        shorter = unchanged(r, k) && lookAt(r, k) == shown.look && g.alternate == shown.alternate &&
                  step.size() < jump.size();
      }
      if (shorter) {
        out += step;
        shown.col = c;
        return;
      }
    }
    out += jump;
    shown.row = r;
    shown.col = c;
  }

  void note(int r, int c, const Rendition& look) {
    shown.cells[r][c] = {grid.cells[r][c].ch, look, true};
  }

  // Erases the run of blanks that starts at (r, c) when that is shorter than
  // writing them; returns the column after the run, or c when it did not.
  int eraseRun(int r, int c) {
    const Rendition look = lookAt(r, c);
    if (!codes.eraseChars || grid.cells[r][c].ch != ' ' || !erasable(look)) return c;
    int end = c;
    while (end < kScreenCols && grid.cells[r][end].ch == ' ' && lookAt(r, end) == look) ++end;
    while (end > c + 1 && unchanged(r, end - 1)) --end;
    const std::string erase = codes.eraseChars(end - c);
    const size_t cost = erase.size() + (end < kScreenCols ? codes.moveTo(r, end).size() : 0);
    if (cost >= static_cast<size_t>(end - c)) return c;
    moveTo(r, c);
    setLook(look);
    out += erase;
    for (int k = c; k < end; ++k) note(r, k, look);
    return end;
  }

  void put(int r, int c) {
    const Rendition look = lookAt(r, c);
    const Glyph g = codes.glyph(grid.cells[r][c].ch);
    // A character in the bottom right corner would scroll a terminal that
    // wraps at once; one that can neither stop wrapping nor delay it keeps
    // its old corner.
    const bool corner = r == kScreenRows - 1 && c == kScreenCols - 1 && codes.wrapsAtRightMargin;
    const bool guard = corner && !codes.wrapOff.empty() && !codes.wrapOn.empty();
    if (corner && !guard && !codes.wrapIsDelayed) return;
    moveTo(r, c);
    setLook(look);
    setAlternate(g.alternate);
    if (guard) out += codes.wrapOff;
    out += g.bytes;
    if (guard) out += codes.wrapOn;
    note(r, c, look);
    // After the last column the terminal has wrapped, or waits to.
    if (c + 1 < kScreenCols) {
      shown.col = c + 1;
    } else {
      shown.row = -1;
      shown.col = -1;
    }
  }

  // The most frequent look of the grid's blanks that a clear can give.
  Rendition fillLook() const {
    std::vector<std::pair<Rendition, int>> counts;
    for (int r = 0; r < kScreenRows; ++r)
      for (int c = 0; c < kScreenCols; ++c) {
        if (grid.cells[r][c].ch != ' ') continue;
        const Rendition look = lookAt(r, c);
        if (!erasable(look)) continue;
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& entry) { return entry.first == look; });
        if (it == counts.end())
          counts.push_back({look, 1});
        else
          ++it->second;
      }
    if (counts.empty()) return Rendition{};
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
  }

  void clearAll() {
    const Rendition fill = fillLook();
    shown.lookKnown = false;
    setLook(fill);
    out += codes.clearScreen;
    for (auto& row : shown.cells)
      for (ShownScreen::Cell& cell : row) cell = {' ', fill, !codes.clearScreen.empty()};
    shown.row = -1;
    shown.col = -1;
    shown.known = true;
  }

  void write() {
    shown.notice.clear();
    if (!shown.known) clearAll();
    for (int r = 0; r < kScreenRows; ++r) {
      for (int c = 0; c < kScreenCols;) {
        if (unchanged(r, c)) {
          ++c;
          continue;
        }
        const int after = eraseRun(r, c);
        if (after > c) {
          c = after;
          continue;
        }
        put(r, c);
        ++c;
      }
    }
    setLook(Rendition{});
    setAlternate(false);
    if (grid.cursorVisible && grid.row < kScreenRows) {
      moveTo(grid.row, grid.col);
      if (shown.cursorShown != 1) out += codes.showCursor;
      shown.cursorShown = 1;
    } else {
      // A terminal that cannot hide its cursor shows it where the program
      // left it, the same after every frame, not at the last cell sent.
      if (codes.hideCursor.empty() && grid.row < kScreenRows) moveTo(grid.row, grid.col);
      if (shown.cursorShown != 0) out += codes.hideCursor;
      shown.cursorShown = 0;
    }
  }
};

}  // namespace

void writeFrame(const TerminalCodes& codes, ShownScreen& shown, const ScreenGrid& grid,
                std::string& out) {
  FrameWriter{codes, shown, grid, out}.write();
}

void writeNotice(const TerminalCodes& codes, ShownScreen& shown, std::string_view text, int columns,
                 std::string& out) {
  const std::string_view line = text.substr(0, static_cast<size_t>(std::max(columns, 0)));
  if (!shown.known && shown.notice == line) return;
  if (shown.alternate) out += codes.alternateOff;
  out += codes.normal;
  out += codes.clearScreen;
  out += codes.moveTo(0, 0);
  out += line;
  out += codes.hideCursor;
  shown = ShownScreen{};
  shown.lookKnown = true;
  shown.cursorShown = 0;
  shown.notice = line;
}

}  // namespace qtr
