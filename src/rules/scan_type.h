#pragma once
// Scan types of a mode within a zone (bits 0-4 of its zone mode byte).
#include <cstdint>

#include "codeplug/records.h"

namespace qtr {

enum class ScanType : uint8_t { L = 0, X = 1, T = 2, R = 3 };

inline constexpr uint8_t scanTypeCode(ScanType type) {
  return static_cast<uint8_t>(type);
}

// R when the mode has operator selectable CT/DCS (bit 7 of its flags byte)
// or a receive code, otherwise X.
ScanType defaultScanType(const ModeEntry& mode, const CodePair& pair);

}  // namespace qtr
