#pragma once
// The codeplug image: both EEPROMs of the radio byte for byte, as read from
// the radio, programmed into it and kept in an archive file. Every number
// of more than one byte is big-endian.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qtr {

inline constexpr size_t kInternalSize = 512;       // radio addresses 0xB600-0xB7FF
inline constexpr size_t kExternalBufferSize = 8192;  // radio addresses from 0x4000
inline constexpr size_t kDescriptionSize = 80;     // at most 78 characters and a terminator
inline constexpr uint16_t kInternalBase = 0xB600;
inline constexpr uint16_t kExternalBase = 0x4000;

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

}  // namespace qtr
