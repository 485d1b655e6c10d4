/*
 * Writes identity values straight into the image and leaves the stored checksums alone, so
 * computeChecksums has to run afterwards.
 */
#include "codeplug/archive_identity.h"

#include <cstring>

namespace qtr {

bool setSerialNumber(CodeplugImage& image, std::string_view serial) {
  if (serial.size() > InternalMap::kSerialLength) return false;
  uint8_t* at = image.internal.data() + InternalMap::kSerialNumber;
  // Clearing all ten bytes first keeps the tail of a longer earlier number from surviving.
  std::memset(at, 0, InternalMap::kSerialLength);
  std::memcpy(at, serial.data(), serial.size());
  return true;
}

void setArchiveVersion(CodeplugImage& image, uint16_t first, uint16_t second, uint16_t revision) {
  image.trailerWords = {first, second};
  writeWord(image.internal.data(), InternalMap::kRevisionWord, revision);
}

}  // namespace qtr
