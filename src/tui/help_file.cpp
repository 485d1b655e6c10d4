#include "tui/help_file.h"

#include <algorithm>
#include <string_view>

namespace qtr {

namespace {

// Reads the bytes from a line start up to `end`, piece by piece.
struct PieceReader {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
  size_t end = 0;
  bool atLineStart = true;

  bool crBeforeLineEnd(size_t at) const {
    return bytes[at] == '\r' && (at + 1 >= end || bytes[at + 1] == '\n');
  }

  // The next piece; false at the end. `wholeLine` is true when the piece is
  // a complete line, the only kind of piece that can be a mark.
  bool next(HelpPiece& piece, bool& wholeLine) {
    if (pos >= end) return false;
    const bool startedLine = atLineStart;
    piece.text.clear();
    while (pos < end && piece.text.size() < kHelpPieceLength && bytes[pos] != '\n') {
      if (!crBeforeLineEnd(pos)) piece.text.push_back(static_cast<char>(bytes[pos]));
      ++pos;
    }
    if (pos < end && crBeforeLineEnd(pos)) ++pos;
    piece.endsLine = pos >= end || bytes[pos] == '\n';
    if (pos < end && bytes[pos] == '\n') ++pos;
    atLineStart = piece.endsLine;
    wholeLine = startedLine && piece.endsLine;
    return true;
  }
};

bool isMark(const HelpPiece& piece, bool wholeLine, std::string_view mark) {
  return wholeLine && piece.text == mark;
}

// The pieces from `from` (a line start) up to the next ".P" line or `end`.
std::vector<HelpPiece> piecesUpToPage(std::span<const uint8_t> bytes, size_t from, size_t end) {
  std::vector<HelpPiece> pieces;
  PieceReader reader{bytes, from, end};
  HelpPiece piece;
  bool wholeLine = false;
  while (reader.next(piece, wholeLine) && !isMark(piece, wholeLine, ".P")) pieces.push_back(piece);
  return pieces;
}

}  // namespace

int HelpSection::pageCount() const {
  return std::max(1, static_cast<int>(pageStarts.size()));
}

HelpSection findHelpSection(std::span<const uint8_t> bytes, int number) {
  HelpSection section;
  PieceReader reader{bytes, 0, bytes.size()};
  int current = 0;
  bool found = number == 0;
  HelpPiece piece;
  bool wholeLine = false;
  for (;;) {
    const size_t lineStart = reader.pos;
    if (!reader.next(piece, wholeLine)) {
      section.end = reader.pos;
      break;
    }
    if (isMark(piece, wholeLine, ".H")) {
      if (++current > number) {
        section.end = lineStart;
        break;
      }
      if (current == number) {
        found = true;
        section.begin = reader.pos;
      }
    } else if (current == number && isMark(piece, wholeLine, ".P") &&
               section.pageStarts.size() < kHelpMaxPages) {
      section.pageStarts.push_back(reader.pos);
    }
  }
  if (!found) section.begin = section.end;
  return section;
}

std::vector<HelpPiece> helpPreamble(std::span<const uint8_t> bytes, const HelpSection& section) {
  return piecesUpToPage(bytes, section.begin, section.end);
}

std::vector<HelpPiece> helpPageText(std::span<const uint8_t> bytes, const HelpSection& section,
                                    int page) {
  if (page < 1 || page > static_cast<int>(section.pageStarts.size())) return {};
  return piecesUpToPage(bytes, section.pageStarts[static_cast<size_t>(page - 1)], section.end);
}

}  // namespace qtr
