#pragma once
// The values of the ANI SIGNALLING screen as the technician types them: the
// unit ID, a hexadecimal number, and the system delay, 0 to 1500 ms in steps
// of 100 ms (the radio holds it in 4 bits, one step a unit).
#include <cstdint>
#include <string_view>

#include "base/entry_result.h"

namespace qtr {

inline constexpr int kAniDelayStepMs = 100;
inline constexpr int kLongestAniDelayMs = 15 * kAniDelayStepMs;

// Any hexadecimal number will do; reading stops at the first other
// character, no digits read as 0, and a number beyond FFFF is FFFF.
uint16_t readUnitId(std::string_view typed);

// The typed milliseconds: a multiple of 100 from 0 to 1500, otherwise "System
// delay time entered is invalid." and `ms` is left as it was.
EntryResult readAniDelay(std::string_view typed, int& ms);

}  // namespace qtr
