#pragma once
// Frequencies of the modes: the band limits of the four frequency ranges,
// the text shown for a stored frequency, and the spread of the receive
// frequencies. Frequencies are MHz; 0.0 means blank.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qtr {

// 1 "136-162 MHz", 2 "146-174 MHz", 3 "403-430 MHz", 4 "440-470 MHz".
using FrequencyRange = uint8_t;

struct RangeLimits {
  const char* text;
  double hardLow, hardHigh;      // the radio cannot go beyond these (inclusive)
  double normalLow, normalHigh;  // the band it is made for (inclusive)
};

// Nothing for a range value other than 1 to 4.
std::optional<RangeLimits> rangeLimits(FrequencyRange range);

// True when f lies beyond the hard limits of the range; false for any
// range value other than 1 to 4.
bool isOutOfRange(double f, FrequencyRange range);

// True when f lies beyond the normal operating range; false for any range
// value other than 1 to 4.
bool isOutsideNormalRange(double f, FrequencyRange range);

// The first seven significant digits of f with the decimal point after
// the integer digits ("412.5500"). The digits are taken at 15 significant
// digits first and that string is rounded half up, so that a decoded
// 460.00624999999997 shows as 460.0063.
std::string frequencyDigits(double f);

// The text for a decoded frequency: "BLANK " for 0.0, "INVALID" beyond the
// hard limits, otherwise frequencyDigits.
std::string frequencyText(double f, FrequencyRange range);

// Lowest and highest non-blank receive frequency of the modes in use.
// Without any, lowest is 999.0 and highest 0.0, so the spread is negative.
struct ReceiveSpread {
  double lowest = 999.0;
  double highest = 0.0;
  double spread() const { return highest - lowest; }
};
ReceiveSpread receiveSpread(std::span<const double> rxFrequencies);

// The receive frequencies split into a lower and an upper group around the
// centre of the spread; each group spread is at least 6.0 MHz.
struct GroupSplit {
  double centre = 0.0;
  double upperLowest = 0.0;
  double lowerSpread = 0.0;
  double upperSpread = 0.0;
  double largerSpread = 0.0;
};
GroupSplit groupSplit(std::span<const double> rxFrequencies);

// True when the receive frequencies spread further than the receiver can
// follow. `railroad` is OPT18.
bool checkReceiveSeparation(std::span<const double> rxFrequencies, FrequencyRange range,
                            bool railroad);

}  // namespace qtr
