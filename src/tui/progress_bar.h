#pragma once
// The progress bar shown while blocks go over the bus: a frame of 60
// columns with its percent marks, filled one mark at a time at the text
// cursor. A complete transfer of either EEPROM size fills it exactly.
#include "codeplug/image.h"
#include "screens/program.h"

namespace qtr {

inline constexpr int kProgressLabelRow = 18;
inline constexpr int kProgressRow = 19;
inline constexpr int kProgressFirstColumn = 9;  // the mark the frame draws itself
inline constexpr int kProgressLastColumn = 69;  // the last mark of a complete transfer

// Marks per 256-byte block of the internal EEPROM.
inline constexpr int kInternalBlockMarks = 6;

// Blocks of 256 bytes in each EEPROM.
inline constexpr int kInternalBlocks = 2;
constexpr int externalBlocks(MemoryClass memoryClass) {
  return memoryClass == MemoryClass::class0 ? 8 : 32;
}

// Marks for external block `block` (from 0): 6 each for the 2 KiB EEPROM;
// 1 and 2 alternately, 1 first, for the 8 KiB one.
constexpr int externalBlockMarks(MemoryClass memoryClass, int block) {
  if (memoryClass == MemoryClass::class0) return 6;
  return block % 2 == 0 ? 1 : 2;
}

// Draws the empty bar with its first mark and leaves the text cursor where
// the next mark goes (row 19, column 10).
void drawProgressFrame(Program& p);

// Writes `count` marks at the text cursor and shows them at once.
void addProgressMarks(Program& p, int count);

}  // namespace qtr
