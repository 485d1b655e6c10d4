#pragma once
// Small valid codeplugs and archive files for the archive screen tests.
#include <cstring>
#include <string>
#include <vector>

#include "codeplug/image.h"
#include "transfer/archive_format.h"

namespace qtr::test {

// An image with no modes or zones that passes every check: size words,
// checksums and the counts of the decoder.
inline CodeplugImage smallImage(MemoryClass mc = MemoryClass::class0,
                                const char* description = "TRUCK 4") {
  CodeplugImage image;
  writeWord(image.internal.data(), 0, 0xB7FF);
  image.internal[InternalMap::kModeRecordLength] = mc == MemoryClass::class0 ? 19 : 23;
  image.internal[InternalMap::kZoneRecordLength] = 15;
  image.internal[0x40] = 0x5A;  // a byte the program does not interpret
  std::memcpy(image.internal.data() + InternalMap::kSerialNumber, "4711AB0042", 10);
  writeWord(image.external.data(), 0, layoutOf(mc).externalSizeWord);
  for (size_t w : {ExternalHeader::kCodeBlock, ExternalHeader::kToneBlock,
                   ExternalHeader::kZoneBlock, ExternalHeader::kModeBlock})
    writeWord(image.external.data(), w, 0x4016);
  image.external[layoutOf(mc).externalSize - 1] = 0x77;
  image.description.fill('\0');
  std::memset(image.description.data(), ' ', 78);
  std::memcpy(image.description.data(), description, std::strlen(description));
  image.trailerWords = {1, 0};
  computeChecksums(image, mc);
  return image;
}

inline std::string archiveFile(const CodeplugImage& image, MemoryClass mc = MemoryClass::class0) {
  const std::vector<uint8_t> bytes = encodeArchive(image, mc);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace qtr::test
