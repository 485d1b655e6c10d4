/*
 * Locates one section in the bytes of a help file and cuts its text into pieces. findHelpSection
 * scans from the start and records offsets; helpPreamble and helpPageText read again from those
 * offsets, so they need the same bytes the section was found in.
 */
#include "tui/help_file.h"

#include <algorithm>
#include <string_view>

namespace qtr {

namespace {

bool isMark(const TextPiece& piece, std::string_view mark) {
  return piece.wholeLine && piece.text == mark;
}

// The pieces from `from` (a line start) up to the next ".P" line or `end`.
std::vector<TextPiece> piecesUpToPage(std::span<const uint8_t> bytes, size_t from, size_t end) {
  std::vector<TextPiece> pieces;
  TextPieces reader{bytes, from};
  TextPiece piece;
  // Any ".P" line stops the reading, whether its page was recorded or not, so page 9 ends at a
  // tenth mark.
  while (reader.pos < end && nextPiece(reader, piece) && !isMark(piece, ".P"))
    pieces.push_back(piece);
  return pieces;
}

}  // namespace

int HelpSection::pageCount() const {
  return std::max(1, static_cast<int>(pageStarts.size()));
}

HelpSection findHelpSection(std::span<const uint8_t> bytes, int number) {
  HelpSection section;
  TextPieces reader{bytes};
  int current = 0;
  // Section 0 has no ".H" line to find, so it counts as found from the start.
  bool found = number == 0;
  TextPiece piece;
  for (;;) {
    // Kept before reading, so that the section can end in front of the next ".H" line and not
    // after it.
    const size_t lineStart = reader.pos;
    if (!nextPiece(reader, piece)) {
      section.end = reader.pos;
      break;
    }
    if (isMark(piece, ".H")) {
      if (++current > number) {
        section.end = lineStart;
        break;
      }
      if (current == number) {
        found = true;
        section.begin = reader.pos;
      }
    } else if (current == number && isMark(piece, ".P") &&
               section.pageStarts.size() < kHelpMaxPages) {
      section.pageStarts.push_back(reader.pos);
    }
  }
  if (!found) section.begin = section.end;
  return section;
}

std::vector<TextPiece> helpPreamble(std::span<const uint8_t> bytes, const HelpSection& section) {
  return piecesUpToPage(bytes, section.begin, section.end);
}

std::vector<TextPiece> helpPageText(std::span<const uint8_t> bytes, const HelpSection& section,
                                    int page) {
  if (page < 1 || page > static_cast<int>(section.pageStarts.size())) return {};
  return piecesUpToPage(bytes, section.pageStarts[static_cast<size_t>(page - 1)], section.end);
}

}  // namespace qtr
