#include "rules/singletone.h"

#include <cmath>

#include "rules/number_text.h"

namespace qtr {

uint8_t singletoneDurationByte(unsigned milliseconds) {
  double units = std::floor(milliseconds / 35.0 + 0.51);
  return units > 255.0 ? uint8_t{255} : static_cast<uint8_t>(units);
}

EntryResult parseSingletone(std::string_view text, std::span<uint8_t, 3> tone,
                            unsigned durationMs) {
  std::string_view rest = skipBlanks(text);
  char c = firstNonBlank(text);
  unsigned frequency = 0;
  if (c == '?') return {};
  if (c != '\0' && c != 'B' && c != 'N') {
    // Negative numbers count as too large, as do numbers beyond 16 bits:
    // nothing may wrap around into the valid range.
    int64_t v = leadingInteger(rest);
    if (v < int64_t{kSingletoneLowest} || v > int64_t{kSingletoneHighest}) {
      return refused("Singletone frequency out of range.");
    }
    frequency = static_cast<unsigned>(v);
  }
  tone[0] = static_cast<uint8_t>(frequency >> 8);
  tone[1] = static_cast<uint8_t>(frequency & 0xFF);
  tone[2] = singletoneDurationByte(durationMs);
  return EntryResult{false, true, std::nullopt};
}

std::string singletoneText(std::span<const uint8_t, 3> tone) {
  unsigned frequency = (unsigned{tone[0]} << 8) | tone[1];
  if (frequency == 0) return "";
  if (frequency < kSingletoneLowest || frequency > kSingletoneHighest) return "?";
  return std::to_string(frequency);
}

}  // namespace qtr
