#pragma once
// Where the radio keeps what the program reads and writes, as addresses on
// the bus: its two EEPROMs, the 256-byte blocks a codeplug is read and
// programmed in, and the identification values of the radio's software.
#include <cstddef>
#include <cstdint>

namespace qtr {

// The internal EEPROM: 512 bytes at radio addresses 0xB600-0xB7FF.
inline constexpr uint16_t kInternalBase = 0xB600;
inline constexpr size_t kInternalSize = 512;
// The internal size word: the radio address of the last internal byte.
inline constexpr uint16_t kInternalSizeValue = kInternalBase + kInternalSize - 1;

// The radio address of a byte of the internal EEPROM.
constexpr uint16_t internalAddress(size_t offset) {
  return static_cast<uint16_t>(kInternalBase + offset);
}

// The radio's serial number: 10 characters near the end of the internal
// EEPROM, kept by the radio when it is programmed.
inline constexpr uint16_t kSerialNumberAddress = 0xB7F6;
inline constexpr size_t kSerialNumberLength = 10;

// Which external EEPROM the radio has: class 0 is 2048 bytes (56 modes,
// 8 zones), class 1 is 8192 bytes (128 modes, 24 zones).
enum class MemoryClass : uint8_t { class0 = 0, class1 = 1 };

// The external EEPROM: from radio address 0x4000, as long as its class says.
inline constexpr uint16_t kExternalBase = 0x4000;
constexpr uint16_t externalSize(MemoryClass memoryClass) {
  return memoryClass == MemoryClass::class0 ? 2048 : 8192;
}
// The external size word: the radio address of its last byte (0x47FF, 0x5FFF).
constexpr uint16_t externalSizeWord(MemoryClass memoryClass) {
  return static_cast<uint16_t>(kExternalBase + externalSize(memoryClass) - 1);
}
// The program keeps room for the larger one.
inline constexpr size_t kExternalBufferSize = externalSize(MemoryClass::class1);

// A codeplug goes to and from the radio in blocks of 256 bytes.
inline constexpr int kBlockSize = 256;
inline constexpr int kInternalBlocks = kInternalSize / kBlockSize;
constexpr int externalBlocks(MemoryClass memoryClass) {
  return externalSize(memoryClass) / kBlockSize;
}

// Radio addresses of block `block` (from 0) of each EEPROM.
constexpr uint16_t internalBlockAddress(int block) {
  return static_cast<uint16_t>(kInternalBase + kBlockSize * block);
}
constexpr uint16_t externalBlockAddress(int block) {
  return static_cast<uint16_t>(kExternalBase + kBlockSize * block);
}

// Where the identification values of the radio's software are; the third
// version number is the codeplug revision word of the internal EEPROM.
inline constexpr uint16_t kRadioIdentAddress = 0x2000;
inline constexpr uint16_t kRadioFirstVersionAddress = 0x8002;
inline constexpr uint16_t kRadioSecondVersionAddress = 0x8004;
inline constexpr uint16_t kRadioSoftwareTextAddress = 0x8006;
inline constexpr size_t kRadioSoftwareTextLength = 7;

static_assert(kInternalSizeValue == 0xB7FF && externalSizeWord(MemoryClass::class0) == 0x47FF &&
              externalSizeWord(MemoryClass::class1) == 0x5FFF);
static_assert(kInternalBlocks == 2 && externalBlocks(MemoryClass::class0) == 8 &&
              externalBlocks(MemoryClass::class1) == 32);

}  // namespace qtr
