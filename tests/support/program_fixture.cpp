/*
 * Turns screens into text for failure messages: the first cell where two saved screens differ, or
 * a dump of the current screen with row numbers and cursor.
 */
#include "support/program_fixture.h"

namespace qtr::test {

std::string ProgramFixture::firstDifference(const Cells& a, const Cells& b) {
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c)
      if (!(a[r][c] == b[r][c])) {
        char text[96];
        snprintf(text, sizeof text, "(%d, %d): '%c' attr %02X versus '%c' attr %02X", r, c,
                 a[r][c].ch, a[r][c].attr, b[r][c].ch, b[r][c].attr);
        return text;
      }
  return "";
}

std::string ProgramFixture::screen() const {
  // The leading newline keeps row 0 aligned with the rows below it.
  std::string out = "\n";
  for (int r = 0; r < kScreenRows; ++r) {
    char label[8];
    snprintf(label, sizeof label, "%2d|", r);
    out += label;
    for (const Cell& cell : term.grid().cells[r]) {
      // Frame characters print as plain ASCII so the dump stays readable.
      const uint8_t ch = cell.ch;
      // Bytes from 0xB0 up become '#'; control bytes and 0x7F to 0xAF become '.'.
      out.push_back(ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : (ch >= 0xB0 ? '#' : '.'));
    }
    out += "|\n";
  }
  out += "cursor " + std::to_string(term.cursorRow()) + "," + std::to_string(term.cursorCol()) +
         (term.cursorVisible() ? " shown" : " hidden") + "\n";
  return out;
}

}  // namespace qtr::test
