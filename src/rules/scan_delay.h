#pragma once
// The scan resume delays of the OTHER DATA screen: 16-bit values in units
// of 4 ms (25 units = 0.1 s), shown in seconds rounded to 0.1 s.
#include <cstdint>
#include <string>

namespace qtr {

double scanDelaySeconds(uint16_t units);
// "0.5", "2.0", "240.0": the seconds with one decimal, whatever the locale.
std::string scanDelayText(uint16_t units);

}  // namespace qtr
