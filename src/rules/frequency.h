#pragma once
// Frequencies of the modes: the band limits of the four frequency ranges,
// the text shown for a stored frequency, and the spread of the receive
// frequencies. Frequencies are MHz; 0.0 means blank.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/entry_result.h"
#include "codeplug/records.h"
#include "rules/synth_word.h"

namespace qtr {

struct RangeLimits {
  const char* text;
  double hardLow, hardHigh;      // the radio cannot go beyond these (inclusive)
  double normalLow, normalHigh;  // the band it is made for (inclusive)
};

// Range n is row n (1 to 4); its text is how every screen names the range.
inline constexpr std::array<RangeLimits, 4> kFrequencyRanges{{
    {"136-162 MHz", 134.0, 164.0, 136.0, 162.0},
    {"146-174 MHz", 144.0, 176.0, 146.0, 174.0},
    {"403-430 MHz", 401.0, 432.0, 403.0, 430.0},
    {"440-470 MHz", 438.0, 472.0, 440.0, 470.0},
}};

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

// The text of a stored word, decoded in its own direction.
std::string frequencyText(const SynthWord& word, Direction direction, FrequencyRange range);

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

// A frequency typed into the receive or transmit field of mode m (from 1).
// `modes` and `rxFrequencies` are the modes in use; the receive frequency of
// mode m follows a receive entry. Refusals ("out of range", "invalid") store
// nothing and set the error flag; the separation and normal-range warnings
// come with the value stored.
struct FrequencyEntryContext {
  Direction direction = Direction::receive;
  FrequencyRange range = 0;
  bool railroad = false;  // OPT18
};
EntryResult enterFrequency(std::string_view text, std::span<ModeEntry> modes,
                           std::span<double> rxFrequencies, int m,
                           const FrequencyEntryContext& context);

}  // namespace qtr
