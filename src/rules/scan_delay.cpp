/*
 * Converts scan resume delays between stored units and seconds, both ways through whole tenths of
 * a second. Both text forms start from scanDelaySeconds, so they agree on the rounded value.
 */
#include "rules/scan_delay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rules/number_text.h"

namespace qtr {

namespace {
constexpr int kUnitsPerTenth = 25;
}  // namespace

double scanDelaySeconds(uint16_t units) {
  return std::floor(units / 25.0 + 0.5001) / 10.0;
}

std::string scanDelayText(uint16_t units) {
  return fixedText(scanDelaySeconds(units), 1);
}

std::string scanDelayOffered(uint16_t units) {
  char text[32];
  // The exponent places the point: 240.0 prints as 2.400e+02, giving digits 2400 and point 3, so
  // "240.0". Skipping text[1] keeps a locale's comma out.
  std::snprintf(text, sizeof text, "%.3e", scanDelaySeconds(units));
  // text is d.ddde+XX
  const std::string digits = std::string(1, text[0]) + std::string(text + 2, 3);
  const int point = std::atoi(text + 6) + 1;  // integer digits
  if (point <= 0) {
    std::string offered(1, '.');
    offered.append(static_cast<size_t>(-point), '0');
    return offered + digits;
  }
  if (point >= 4) return digits + ".";
  return digits.substr(0, static_cast<size_t>(point)) + "." +
         digits.substr(static_cast<size_t>(point));
}

EntryResult readScanDelay(std::string_view typed, uint16_t& units) {
  // 0.45 gives floor(5.0001) = 5 tenths, 125 units, just accepted; 0.44 gives 100 and is refused.
  const double value = std::floor(leadingNumber(typed) * 10 + 0.5001) * kUnitsPerTenth;
  // The range is tested on the double, because casting an infinite or too large value to 16 bits
  // would be undefined.
  if (!(value >= kShortestScanDelay && value <= kLongestScanDelay))
    return refused("Scan resume delay time entered is", "invalid.");
  units = static_cast<uint16_t>(value);
  return stored();
}

}  // namespace qtr
