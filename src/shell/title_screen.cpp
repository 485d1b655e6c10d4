#include "shell/title_screen.h"

#include <string>

#include "base/identity.h"

namespace qtr {

namespace {

// The emblem: a slanted band of dots, 18 lines, each starting one column
// further left than the one above (column 25 on row 0, column 8 on row 17),
// with a hollow stroke through it. Its
// two lowest lines carry the words of the title inside the band.
constexpr int kEmblemWidth = 46;
constexpr const char* kEmblemWords[2] = {"FIELD PROGRAMMING TOOL", "for the"};

std::string emblemLine(int row) {
  std::string line(kEmblemWidth, '.');
  if (row >= 2 && row <= 13) {
    // The stroke runs from upper right to lower left.
    const int centre = 32 - 2 * (row - 2);
    for (int c = centre - 3; c <= centre + 3; ++c)
      if (c > 0 && c < kEmblemWidth - 1) line[static_cast<size_t>(c)] = ' ';
  }
  if (row >= 16) {
    const std::string words = std::string(" ") + kEmblemWords[row - 16] + " ";
    const size_t start = (kEmblemWidth - words.size()) / 2;
    line.replace(start, words.size(), words);
  }
  return line;
}

}  // namespace

void drawTitleScreen(Program& p) {
  const uint8_t a = p.attrs.normal;
  for (int row = 0; row < 18; ++row) p.term.putTextAt(row, 25 - row, a, emblemLine(row));
  p.term.setCursor(18, 28);
  p.term.printText(a, "%s Two-Way FM Radio", std::string(kProductName).c_str());
  p.term.setCursor(20, 15);
  p.term.printText(a, "VERSION %s", std::string(kVersionString).c_str());
  p.term.putTextAt(20, 55, a, kReleaseDate);
  p.term.putTextAt(22, 27, a, "Press Any Key To Continue");
  p.term.putTextAt(24, 8, a, "Program only the frequencies your radio licence authorises.");
}

}  // namespace qtr
