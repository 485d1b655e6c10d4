#pragma once
// The codeplug image: both EEPROMs of the radio byte for byte, as read from
// the radio, programmed into it and kept in an archive file. Every number
// of more than one byte is big-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/message.h"
#include "codeplug/memory_map.h"

namespace qtr {

inline constexpr size_t kDescriptionSize = 80;  // at most 78 characters and a terminator

struct CodeplugImage {
  std::array<uint8_t, kInternalSize> internal{};
  std::array<uint8_t, kExternalBufferSize> external{};
  std::array<char, kDescriptionSize> description{};
  std::array<uint16_t, 2> trailerWords{};  // version words of the program that wrote an archive
};

// Big-endian words, assembled byte by byte.
inline uint16_t readWord(const uint8_t* bytes, size_t offset) {
  return static_cast<uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}
inline void writeWord(uint8_t* bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value >> 8);
  bytes[offset + 1] = static_cast<uint8_t>(value & 0xFF);
}

// clang-format off
struct LayoutConstants {
  uint16_t externalSize;        // bytes of the external EEPROM
  uint16_t externalSizeWord;    // radio address of its last byte, held at external offset 0
  uint8_t headerLength;         // the ExternalHeader
  uint8_t maxModes;
  uint8_t modeRecordLength;     // bytes of a ModeEntry in the EEPROM
  uint8_t maxSelectableCodes;
  uint8_t codePairLength;
  uint8_t maxSelectableTones;
  uint8_t toneEntryLength;
  uint8_t maxZones;
  uint8_t zoneBaseLength;       // a ZoneEntry with no modes
  uint8_t nameLength;           // every name: mode, zone, code, tone
};
// clang-format on

inline constexpr std::array<LayoutConstants, 2> kLayouts{{
    {externalSize(MemoryClass::class0), externalSizeWord(MemoryClass::class0), 22, 56, 19, 16, 4,
     10, 3, 8, 15, 8},
    {externalSize(MemoryClass::class1), externalSizeWord(MemoryClass::class1), 22, 128, 23, 32, 4,
     32, 3, 24, 16, 8},
}};

inline constexpr const LayoutConstants& layoutOf(MemoryClass memoryClass) {
  return kLayouts[static_cast<size_t>(memoryClass)];
}

// The largest counts any class can hold; the working copy is sized by them.
inline constexpr int kMaxModes = 128;
inline constexpr int kMaxZones = 24;
inline constexpr int kMaxSelectable = 32;
inline constexpr int kMaxZoneRecordLength = 16 + kMaxModes;  // 144
inline constexpr int kNameLength = 8;

// The internal EEPROM: offsets of the bytes the program interprets.
// clang-format off
struct InternalMap {
  static constexpr size_t kSizeWord = 0x00;           // 0xB7FF
  static constexpr size_t kChecksum = 0x02;
  static constexpr size_t kModeCountCopy = 0x08;      // always equal to kModeCount
  static constexpr size_t kModeRecordLength = 0x09;   // 19 or 23
  static constexpr size_t kAlertTone = 0x0C;          // 0x1F normally, 0 with OPT02
  static constexpr size_t kModeCount = 0x0F;
  static constexpr size_t kDetectBits = 0x11;
  static constexpr size_t kModelRange = 0x13;         // model and frequency range byte
  static constexpr size_t kZoneCount = 0x19;
  static constexpr size_t kZoneRecordLength = 0x1A;   // base length plus number of modes
  static constexpr size_t kCodeTableCount = 0x1B;     // selectable plus per-mode pairs
  static constexpr size_t kSelectableCodeCount = 0x1C;
  static constexpr size_t kToneTableCount = 0x1D;     // selectable plus per-mode tones; 2 in the dual layout
  static constexpr size_t kSelectableToneCount = 0x1E;
  static constexpr size_t kSignalling28 = 0x28;
  static constexpr size_t kSignalling29 = 0x29;
  static constexpr size_t kSignalling2A = 0x2A;
  static constexpr size_t kSignalling2B = 0x2B;
  static constexpr size_t kEncryption = 0x48;         // 8 bytes
  static constexpr size_t kAni = 0x50;                // 8 bytes
  static constexpr size_t kAniSecond = 0x58;          // 8 bytes
  static constexpr size_t kScanResumeDelay = 0x8D;    // word, non-repeater and priority modes
  static constexpr size_t kScanResumeRepeater = 0x8F; // word, repeater modes
  static constexpr size_t kScanTimingWord = 0x91;     // word, not shown
  static constexpr size_t kOptionBits = 0x93;
  static constexpr uint8_t kDualToneLayoutBit = 0x20; // bit 5 of kOptionBits
  static constexpr uint8_t kNoHangUpBit = 0x40;       // bit 6 of kOptionBits
  static constexpr size_t kFrontPanel = 0x9C;
  static constexpr size_t kPriorityScheme = 0x9D;
  static constexpr size_t kDigitalEncryption = 0x9F;  // bit 7 digital model, bits 0-4 encryption type
  static constexpr size_t kOptionBitsA0 = 0xA0;
  static constexpr size_t kRevisionWord = 0xA2;
  static constexpr size_t kAniControl = 0xA4;
  static constexpr size_t kControlTable = 0xC0;       // 29 slots of 6 bytes
  static constexpr size_t kControlSlotSize = 6;
  static constexpr int kControlSlots = 29;
  static constexpr size_t kFeatureList = 0x16E;       // 5-byte entries up to kSerialNumber
  static constexpr size_t kFeatureEntrySize = 5;
  static constexpr int kFeatureEntries = 27;          // whole entries in the area
  static constexpr size_t kSerialNumber = kSerialNumberAddress - kInternalBase;  // 0x1F6
  static constexpr size_t kSerialLength = kSerialNumberLength;
};
// clang-format on

// The first 22 bytes of the external EEPROM.
// clang-format off
struct ExternalHeader {
  static constexpr size_t kSizeWord = 0x00;           // 0x47FF or 0x5FFF
  static constexpr size_t kChecksum = 0x02;
  static constexpr size_t kCodeBlock = 0x04;          // radio addresses of the blocks
  static constexpr size_t kToneBlock = 0x06;
  static constexpr size_t kZoneBlock = 0x08;
  static constexpr size_t kModeBlock = 0x0A;
  static constexpr size_t kFeatureListAddress = 0x10; // 0xB76E
  static constexpr size_t kControlTableAddress = 0x12;  // 0xB6C0
  static constexpr size_t kLength = 22;
  static constexpr uint16_t kFeatureListRadioAddress = internalAddress(InternalMap::kFeatureList);
  static constexpr uint16_t kControlTableRadioAddress = internalAddress(InternalMap::kControlTable);
};
// clang-format on

// Messages of the image checks, for the error line.
inline constexpr const char* kUnknownInternalSize = "Unknown internal EEPROM size.";
inline constexpr const char* kUnknownExternalSize = "Unknown external EEPROM size.";
inline constexpr const char* kBadInternalChecksum = "Bad check sum in internal EEPROM.";
inline constexpr const char* kBadExternalChecksum = "Bad check sum in external EEPROM.";

// The size words. checkExternalSize sets memoryClass only when it succeeds.
MaybeMessage checkInternalSize(const CodeplugImage& image);
MaybeMessage checkExternalSize(const CodeplugImage& image, MemoryClass& memoryClass);

// The 16-bit sums over the internal image (offsets 4 to 511) and over the
// external image from offset 4 up to the zone block, which is not covered.
// Nothing beyond the external EEPROM of the class is added in.
uint16_t internalChecksum(const CodeplugImage& image);
uint16_t externalChecksum(const CodeplugImage& image, MemoryClass memoryClass);
void computeChecksums(CodeplugImage& image, MemoryClass memoryClass);
// A stored checksum of 0 is not checked. The internal one is checked first.
MaybeMessage verifyChecksums(const CodeplugImage& image, MemoryClass memoryClass);

// A serial number as a radio keeps it: ten digits or capital letters.
bool validSerialNumber(std::string_view text);
// The radio's serial number from the internal image when it is valid, else
// empty.
std::string serialNumberText(const CodeplugImage& image);

}  // namespace qtr
