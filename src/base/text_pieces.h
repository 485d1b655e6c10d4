#pragma once
// A text file held in memory, read the way a line printer is fed from it:
// line by line, a long line in pieces of at most 79 characters. Lines end
// with a line feed; a carriage return just before it is dropped.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qtr {

inline constexpr size_t kTextPieceLength = 79;

struct TextPiece {
  std::string text;        // without its line end
  bool wholeLine = false;  // the whole of a line: only such a piece can be a mark
  bool endsLine = false;   // the line ends with this piece (or the text does)
  bool lineFeed = false;   // a line feed ends the piece, as it does every line but the last
};

struct TextPieces {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
  bool atLineStart = true;
};

// The next piece; false at the end of the text.
bool nextPiece(TextPieces& reader, TextPiece& piece);

}  // namespace qtr
