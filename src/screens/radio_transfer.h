#pragma once
// What reading and programming a radio share: the link to the radio over
// the adapter, the 256-byte blocks of its EEPROMs, and the screen they run
// on (its opening text, F2 to go, and the disconnect prompt at the end).
#include <array>
#include <cstdint>
#include <string_view>

#include "codeplug/image.h"
#include "codeplug/memory_map.h"
#include "screens/program.h"

namespace qtr {

using TransferBuffer = std::array<uint8_t, kBlockSize>;

// The progress bar: a complete transfer of either EEPROM size fills it exactly.
// Marks per 256-byte block of the internal EEPROM.
inline constexpr int kInternalBlockMarks = 6;

// Marks for external block `block` (from 0): 6 each for the 2 KiB EEPROM;
// 1 and 2 alternately, 1 first, for the 8 KiB one.
constexpr int externalBlockMarks(MemoryClass memoryClass, int block) {
  if (memoryClass == MemoryClass::class0) return 6;
  return block % 2 == 0 ? 1 : 2;
}

// One transaction on the configured adapter port; returns its result code
// (0 on success).
uint8_t runTransaction(Program& p, uint16_t command, uint16_t lastIndex, uint16_t address,
                       uint8_t* buffer);

// Opens the port and sends the link-open message. On failure the bus error
// message is on the error line (after clearing the work area when asked).
bool openRadioLink(Program& p, bool clearWorkAreaOnFailure);
// The end of every link, also after a failure: link-close, then the port.
void closeRadioLink(Program& p);

// An incompatible radio's warning is on the screen: asks `question` on row
// 17 and gives true for Y.
bool proceedDespiteWarning(Program& p, std::string_view question);

// The READ RADIO and PROGRAM RADIO screens.
struct RadioScreen {
  std::string_view title;       // at (4, 1)
  std::string_view actionLine;  // "Press F2 to ..." on row 14
  std::string_view helpTitle;
  int helpSection;
};

// Draws the screen and reads keys until F2 has been handled, or F10 or Esc
// is pressed, or help leaves with Esc. `transfer` runs on F2 and returns the
// text to centre on row 12 when all went well (nullptr otherwise); then the
// disconnect prompt waits for one key and the screen is left.
void runRadioScreen(Program& p, const RadioScreen& screen, const char* (*transfer)(Program&));

}  // namespace qtr
