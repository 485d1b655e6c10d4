/*
 * Checks how nextPiece cuts a buffer into lines, and long lines into pieces. Each table row pairs
 * a text with its expected pieces; piecesOf drains the reader, and whole lists are compared, so a
 * missing or extra piece fails like a wrong flag.
 */
#include "base/text_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qtr {
namespace {

struct Piece {
  std::string text;
  // Text that ends without a line feed still has endsLine true, with lineFeed false.
  bool wholeLine, endsLine, lineFeed;
  friend bool operator==(const Piece&, const Piece&) = default;
};

// Lets a failed comparison print readable pieces, the flags as 0 or 1.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << '"' << p.text << "\" whole " << p.wholeLine << " ends " << p.endsLine << " lf "
             << p.lineFeed;
}

std::vector<Piece> piecesOf(const std::string& text) {
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  TextPieces reader{bytes};
  std::vector<Piece> pieces;
  TextPiece piece;
  // One TextPiece serves every call, so its fields are copied out before the next.
  while (nextPiece(reader, piece))
    pieces.push_back({piece.text, piece.wholeLine, piece.endsLine, piece.lineFeed});
  return pieces;
}

// The longest row has 160 characters before its line feed: pieces of 79, 79 and 2, of which just
// the last ends the line.
TEST(TextPieces, LinesAndTheirEnds) {
  const std::string a79(79, 'a');
  struct Case {
    const char* name;
    std::string text;
    std::vector<Piece> pieces;
  } cases[] = {
      {"empty", "", {}},
      {"two lines", "AB\nCD\n", {{"AB", true, true, true}, {"CD", true, true, true}}},
      {"carriage returns dropped",
       "AB\r\nCD\r\n",
       {{"AB", true, true, true}, {"CD", true, true, true}}},
      {"no line feed at the end", "AB\nX", {{"AB", true, true, true}, {"X", true, true, false}}},
      {"a carriage return at the very end", "A\r", {{"A", true, true, false}}},
      {"a carriage return inside a line stays", "A\rB\n", {{"A\rB", true, true, true}}},
      {"empty lines", "\n\n", {{"", true, true, true}, {"", true, true, true}}},
      {"79 characters are one piece", a79 + "\n", {{a79, true, true, true}}},
      {"and with a carriage return", a79 + "\r\n", {{a79, true, true, true}}},
      {"a longer line in pieces",
       a79 + a79 + "bc\nD",
       {{a79, false, false, false},
        {a79, false, false, false},
        {"bc", false, true, true},
        {"D", true, true, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(piecesOf(c.text), c.pieces) << c.name;
}

}  // namespace
}  // namespace qtr
