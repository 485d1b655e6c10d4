#pragma once
// The radio's own values that travel in the internal image and beside it:
// the serial number (10 bytes, zero bytes where unset) and the version of
// the archive (its two trailer words and the codeplug revision word).
#include <cstdint>
#include <string_view>

#include "codeplug/image.h"

namespace qtr {

// The serial number's bytes as the text gives them, at most 10, the rest
// zero. False (and nothing written) for a longer one.
bool setSerialNumber(CodeplugImage& image, std::string_view serial);

void setArchiveVersion(CodeplugImage& image, uint16_t first, uint16_t second, uint16_t revision);

}  // namespace qtr
