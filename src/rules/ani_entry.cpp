/*
 * Typed text goes through the lenient readers of number_text, and the results are bounded here
 * before they are narrowed.
 */
#include "rules/ani_entry.h"

#include <algorithm>

#include "rules/number_text.h"

namespace qtr {

uint16_t readUnitId(std::string_view typed) {
  // The clamp works on 64 bits before the cast, so 10000 becomes FFFF instead of wrapping to 0.
  return static_cast<uint16_t>(std::min<uint64_t>(leadingHex(typed), 0xFFFF));
}

EntryResult readAniDelay(std::string_view typed, int& ms) {
  const int64_t value = leadingInteger(typed);
  if (value < 0 || value > kLongestAniDelayMs || value % kAniDelayStepMs != 0)
    return refused("System delay time entered is invalid.");
  ms = static_cast<int>(value);
  return stored();
}

}  // namespace qtr
