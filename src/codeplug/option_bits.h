#pragma once
// The options that the codeplug holds as one bit of an internal byte, in
// one table: deriving the options reads each of them from its bit, and
// applying a change writes the bit again.
#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/image.h"
#include "codeplug/option_set.h"

namespace qtr {

struct OptionBit {
  bool OptionSet::*option;
  size_t byte;  // internal offset
  uint8_t mask;
};

// clang-format off
inline constexpr std::array<OptionBit, 7> kSingleBitOptions{{
    {&OptionSet::OPT03, InternalMap::kOptionBitsA0, 0x40},
    {&OptionSet::OPT07, InternalMap::kOptionBits, 0x02},
    {&OptionSet::OPT09, InternalMap::kOptionBits, 0x01},  // operator selectable scan
    {&OptionSet::OPT18, InternalMap::kOptionBitsA0, 0x80},  // the railroad requirement
    {&OptionSet::OPT23, InternalMap::kOptionBits, 0x10},
    {&OptionSet::OPT30, InternalMap::kEncryption, 0x20},  // dual code select
    {&OptionSet::OPT31, InternalMap::kEncryption + 1, 0x80},  // proper code detect
}};
// clang-format on

// The bit of `option`, which must be in the table.
consteval const OptionBit& optionBit(bool OptionSet::*option) {
  for (const OptionBit& b : kSingleBitOptions)
    if (b.option == option) return b;
  throw "not a single-bit option";
}

inline bool readOptionBit(const CodeplugImage& image, const OptionBit& b) {
  return (image.internal[b.byte] & b.mask) != 0;
}

inline void writeOptionBit(CodeplugImage& image, const OptionBit& b, bool on) {
  uint8_t& byte = image.internal[b.byte];
  byte = static_cast<uint8_t>(on ? byte | b.mask : byte & ~b.mask);
}

}  // namespace qtr
