#pragma once
// The scan resume delays of the OTHER DATA screen: 16-bit values in units
// of 4 ms (25 units = 0.1 s), shown in seconds rounded to 0.1 s.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/entry_result.h"

namespace qtr {

// The radio takes 0.5 s to 240 s.
inline constexpr uint16_t kShortestScanDelay = 125;  // units of 4 ms
inline constexpr uint16_t kLongestScanDelay = 60000;

double scanDelaySeconds(uint16_t units);
// "0.5", "2.0", "240.0": the seconds with one decimal, whatever the locale.
std::string scanDelayText(uint16_t units);
// As a field offers it for editing: four significant digits with the
// decimal point where it belongs (0.5 s is ".5000", 2.0 s "2.000", 240.0 s
// "240.0").
std::string scanDelayOffered(uint16_t units);

// Typed seconds, rounded to 0.1 s, in units of 4 ms. Outside 0.5 s to
// 240 s: "Scan resume delay time entered is" / "invalid." and `units` is
// left as it was.
EntryResult readScanDelay(std::string_view typed, uint16_t& units);

}  // namespace qtr
