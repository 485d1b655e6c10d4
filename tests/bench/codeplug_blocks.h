#pragma once
// A whole 8 KiB codeplug as the bus benchmarks move it: 2 internal blocks,
// then 32 external ones, each EEPROM with its write settle time.
#include <cstdint>

namespace qtr::bench {

struct EepromRun {
  uint16_t address;  // of the first block
  int blocks;        // of 256 bytes
  uint8_t settle;    // write settle time in units
};
inline constexpr EepromRun kCodeplugRuns[] = {{0xB600, 2, 134}, {0x4000, 32, 40}};
inline constexpr int kInternalBytes = 512;
inline constexpr int kExternalBytes = 8192;

}  // namespace qtr::bench
