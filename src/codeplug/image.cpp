/*
 * Recognises the two EEPROM images by their size words and protects their contents with 16-bit
 * sums. checkExternalSize yields the memory class that bounds the external sum, so it comes before
 * the checksum calls. That sum also ends where the header's zone block address says, so the header
 * must be final before computeChecksums runs.
 */
#include "codeplug/image.h"

#include <algorithm>

namespace qtr {
namespace {

Message error(const char* text) {
  return errorMessage(text);
}

// Sum of the big-endian words from offset 4 to end (inclusive): even
// offsets are high bytes, odd offsets low bytes.
uint16_t sumFrom4(const uint8_t* bytes, long end) {
  uint16_t s = 0;
  for (long i = 4; i <= end; ++i) {
    // Bytes 0x12, 0x34, 0x01 at offsets 4 to 6 add 0x1200, 0x34 and 0x0100, giving 0x1334; a carry
    // out of 16 bits is dropped.
    const uint16_t add = (i % 2 == 0) ? static_cast<uint16_t>(bytes[i] << 8) : bytes[i];
    s = static_cast<uint16_t>(s + add);
  }
  return s;
}

}  // namespace

MaybeMessage checkInternalSize(const CodeplugImage& image) {
  if (readWord(image.internal.data(), InternalMap::kSizeWord) != kInternalSizeValue)
    return error(kUnknownInternalSize);
  return std::nullopt;
}

MaybeMessage checkExternalSize(const CodeplugImage& image, MemoryClass& memoryClass) {
  const uint16_t word = readWord(image.external.data(), ExternalHeader::kSizeWord);
  for (MemoryClass c : {MemoryClass::class0, MemoryClass::class1}) {
    if (word == layoutOf(c).externalSizeWord) {
      memoryClass = c;
      return std::nullopt;
    }
  }
  return error(kUnknownExternalSize);
}

uint16_t internalChecksum(const CodeplugImage& image) {
  return sumFrom4(image.internal.data(), static_cast<long>(kInternalSize) - 1);
}

uint16_t externalChecksum(const CodeplugImage& image, MemoryClass memoryClass) {
  // The zone block address may point anywhere; only the EEPROM is summed.
  const long zoneOffset =
      static_cast<long>(readWord(image.external.data(), ExternalHeader::kZoneBlock)) -
      kExternalBase;
  // A zone block at offset 41 ends the sum at 40. An address below kExternalBase makes the end
  // negative, which the signed type keeps, and the sum is then 0.
  const long end = std::min<long>(zoneOffset - 1, layoutOf(memoryClass).externalSize - 1);
  return sumFrom4(image.external.data(), end);
}

void computeChecksums(CodeplugImage& image, MemoryClass memoryClass) {
  // The checksum at offset 2 lies before the summed bytes, so storing it does not change the sum.
  writeWord(image.internal.data(), InternalMap::kChecksum, internalChecksum(image));
  writeWord(image.external.data(), ExternalHeader::kChecksum, externalChecksum(image, memoryClass));
}

MaybeMessage verifyChecksums(const CodeplugImage& image, MemoryClass memoryClass) {
  const uint16_t storedInternal = readWord(image.internal.data(), InternalMap::kChecksum);
  if (storedInternal != 0 && storedInternal != internalChecksum(image))
    return error(kBadInternalChecksum);
  const uint16_t storedExternal = readWord(image.external.data(), ExternalHeader::kChecksum);
  if (storedExternal != 0 && storedExternal != externalChecksum(image, memoryClass))
    return error(kBadExternalChecksum);
  return std::nullopt;
}

bool validSerialNumber(std::string_view text) {
  return text.size() == InternalMap::kSerialLength &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

std::string serialNumberText(const CodeplugImage& image) {
  const auto first = image.internal.begin() + InternalMap::kSerialNumber;
  // Copies all ten bytes, zeros included, so an unset or shorter number fails the character test.
  std::string text(first, first + InternalMap::kSerialLength);
  return validSerialNumber(text) ? text : std::string();
}

}  // namespace qtr
