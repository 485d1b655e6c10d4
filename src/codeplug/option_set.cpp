/*
 * Converts a duration in milliseconds to a one-byte count of 35 ms units.
 */
#include "codeplug/option_set.h"

#include <cmath>

namespace qtr {

uint8_t durationUnitsFromMs(uint16_t milliseconds) {
  const double units = std::floor(milliseconds / 35.0 + 0.51);
  // Results above 255 units (8925 ms) saturate, as the byte cannot hold them.
  return units > 255.0 ? 255 : static_cast<uint8_t>(units);
}

}  // namespace qtr
