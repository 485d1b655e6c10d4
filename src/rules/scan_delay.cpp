/*
 * Rounds stored units to tenths of a second: 12 units give 0.0, 13 give 0.1.
 */
#include "rules/scan_delay.h"

#include <cmath>

#include "rules/number_text.h"

namespace qtr {

double scanDelaySeconds(uint16_t units) {
  return std::floor(units / 25.0 + 0.5001) / 10.0;
}

std::string scanDelayText(uint16_t units) {
  return fixedText(scanDelaySeconds(units), 1);
}

}  // namespace qtr
