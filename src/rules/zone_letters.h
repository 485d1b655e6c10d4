#pragma once
// Zones are shown and typed as letters: zone 1 is A, zone 2 is B, ...
#include <cstddef>
#include <string_view>

#include "base/text.h"

namespace qtr {

inline constexpr std::string_view kZoneLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The letter of zone n (from 1); '?' outside 1 to 26.
constexpr char zoneLetter(int zone) {
  return zone >= 1 && zone <= static_cast<int>(kZoneLetters.size())
             ? kZoneLetters[static_cast<size_t>(zone - 1)]
             : '?';
}

// The zone number of a letter (either case), 0 when it is not a letter.
constexpr int zoneNumber(char letter) {
  letter = upperCase(letter);
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 0;
}

static_assert(zoneLetter(1) == 'A' && zoneLetter(24) == 'X' && zoneNumber('x') == 24);

}  // namespace qtr
