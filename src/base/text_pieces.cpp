/*
 * Cuts a byte buffer into print pieces, one per call, with the position and the line-start flag
 * carried between calls in the caller's TextPieces.
 */
#include "base/text_pieces.h"

namespace qtr {

namespace {

bool crBeforeLineEnd(std::span<const uint8_t> bytes, size_t at) {
  return bytes[at] == '\r' && (at + 1 >= bytes.size() || bytes[at + 1] == '\n');
}

}  // namespace

bool nextPiece(TextPieces& reader, TextPiece& piece) {
  const std::span<const uint8_t> bytes = reader.bytes;
  size_t& pos = reader.pos;
  if (pos >= bytes.size()) return false;
  const bool startedLine = reader.atLineStart;
  piece.text.clear();
  while (pos < bytes.size() && piece.text.size() < kTextPieceLength && bytes[pos] != '\n') {
    if (!crBeforeLineEnd(bytes, pos)) piece.text.push_back(static_cast<char>(bytes[pos]));
    ++pos;
  }
  // A line of exactly 79 characters stops the loop before its carriage return; skipping it here
  // lets the line feed close this piece instead of leaving an empty one for the next call.
  if (pos < bytes.size() && crBeforeLineEnd(bytes, pos)) ++pos;
  piece.endsLine = pos >= bytes.size() || bytes[pos] == '\n';
  const bool hasLineFeed = pos < bytes.size() && bytes[pos] == '\n';
  if (hasLineFeed) ++pos;
  reader.atLineStart = piece.endsLine;
  piece.wholeLine = startedLine && piece.endsLine;
  piece.lineFeed = hasLineFeed;
  return true;
}

}  // namespace qtr
