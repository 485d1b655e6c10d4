#pragma once
// Where the radio keeps what the program reads and writes, as addresses on
// the bus: its two EEPROMs, the 256-byte blocks a codeplug is read and
// programmed in, and the identification values of the radio's software.
#include <cstddef>
#include <cstdint>

namespace qtr {

inline constexpr size_t kInternalSize = 512;         // radio addresses 0xB600-0xB7FF
inline constexpr size_t kExternalBufferSize = 8192;  // radio addresses from 0x4000
inline constexpr uint16_t kInternalBase = 0xB600;
inline constexpr uint16_t kExternalBase = 0x4000;

// The internal size word: the radio address of the last internal byte.
inline constexpr uint16_t kInternalSizeValue = 0xB7FF;

// Which external EEPROM the radio has: class 0 is 2048 bytes (56 modes,
// 8 zones), class 1 is 8192 bytes (128 modes, 24 zones).
enum class MemoryClass : uint8_t { class0 = 0, class1 = 1 };

inline constexpr int kBlockSize = 256;

// Radio addresses of block `block` (from 0) of each EEPROM.
constexpr uint16_t internalBlockAddress(int block) {
  return static_cast<uint16_t>(0xB600 + kBlockSize * block);
}
constexpr uint16_t externalBlockAddress(int block) {
  return static_cast<uint16_t>(0x4000 + kBlockSize * block);
}

// Blocks of 256 bytes in each EEPROM.
inline constexpr int kInternalBlocks = 2;
constexpr int externalBlocks(MemoryClass memoryClass) {
  return memoryClass == MemoryClass::class0 ? 8 : 32;
}

// Where the identification values are in the radio.
inline constexpr uint16_t kRadioIdentAddress = 0x2000;
inline constexpr uint16_t kRadioSoftwareTextAddress = 0x8006;
inline constexpr uint16_t kRadioFirstVersionAddress = 0x8002;
inline constexpr uint16_t kRadioSecondVersionAddress = 0x8004;
inline constexpr uint16_t kRadioRevisionAddress = 0xB6A2;  // internal EEPROM offset 0xA2

}  // namespace qtr
