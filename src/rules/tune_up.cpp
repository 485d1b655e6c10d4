/*
 * Derives the filter alignment frequencies from the receive frequencies and carries the result
 * into the mode records and the technician's lines. computeTuneUp clears the three filters,
 * measures the receive spread and hands over to the UHF or VHF rule. The split it leaves is meant
 * for assignFilterBits, so it has to be computed first. markClockHarmonics is independent of this
 * and works on the receive words themselves.
 */
#include "rules/tune_up.h"

#include <algorithm>
#include <cmath>

#include "rules/number_text.h"

namespace qtr {
namespace {

constexpr uint8_t kLowFilter = 0x08;      // receive word b0 bit 3: 1 = low filter
constexpr uint8_t kClockHarmonic = 0x08;  // mode flags bit 3

// Band constants of a UHF range: the single-filter case and the four
// linear rules of the two-filter case.
struct UhfRule {
  double singleBaseLimit;  // base = min(lowest, this) when spread <= 6
  double singleOffset;     // input = high = floor10(base) + this
  double wideBaseLimit;    // base = min(lowest, this) when 6 < spread <= 12
  double inputSlope, inputOffset;
  double highSlope, highOffset;
  double lowSlope, lowOffset;
  double splitSlope, splitOffset;
};

// Each base limit plus its window ends at the top of the range: 424 + 6 and 418 + 12 give 430 MHz,
// 464 + 6 and 458 + 12 give 470 MHz.
constexpr UhfRule kUhfLow{424.0, 2.7, 418.0, 0.54, -0.95, 0.74, -0.15, 0.21, 0.35, 0.54, -0.45};
constexpr UhfRule kUhfHigh{464.0, 2.9, 458.0, 0.458, 1.5, 0.74, 0.0, 0.21, 0.75, 0.5, 0.0};

void uhfRule(TuneUpSet& t, const ReceiveSpread& s, const UhfRule& rule) {
  double spread = s.spread();
  // Modes from 410.0 to 414.0 on kUhfLow give input = high = 412.7. Low keeps the 0.0 from
  // computeTuneUp, and split 0.0 puts every receive frequency on the high filter.
  if (spread <= 6.0) {
    double base = std::min(s.lowest, rule.singleBaseLimit);
    t.input = t.high = floor10(base) + rule.singleOffset;
    t.split = 0.0;
    return;
  }
  double d = spread;
  double base = s.lowest;
  // Spreads over 6 and up to 12 count as a full 12 MHz window. Wider ones use their own figures:
  // 405.0 to 425.0 on kUhfLow gives d = 20, input 414.8, high 419.6, low 409.5 and split 415.3.
  if (spread <= 12.0) {
    d = 12.0;
    base = std::min(s.lowest, rule.wideBaseLimit);
  }
  t.input = floor10(d * rule.inputSlope + base + rule.inputOffset);
  t.high = floor10(d * rule.highSlope + base + rule.highOffset);
  t.low = floor10(d * rule.lowSlope + base + rule.lowOffset);
  t.split = floor10(d * rule.splitSlope + base + rule.splitOffset);
}

// Leaves input at 0.0, so the VHF ranges show no input line.
void vhfRule(TuneUpSet& t, const ReceiveSpread& s, std::span<const double> rx,
             FrequencyRange range) {
  double spread = s.spread();
  if (spread > 6.0) {
    t.split = (s.lowest + s.highest) / 2.0;
    if (spread > 12.0) {
      // Each filter centred on its group, 0.4 MHz down.
      GroupSplit g = groupSplit(rx);
      t.low = g.lowerSpread * 0.5 + s.lowest - 0.4;
      t.high = g.upperSpread * 0.5 + g.upperLowest - 0.4;
    } else {
      t.low = s.lowest + 2.6;
      t.high = t.split + 2.6;
      // Capped only after high is taken from it: 165.0 to 173.0 has its midpoint at 169.0, so high
      // is 171.6, limited to 171.0 below. Capping first would give 170.6.
      if (t.split > 168.0) t.split = 168.0;
    }
  } else if (range == 1) {
    t.split = 999.0;  // every mode on the low filter
    t.low = s.lowest + 2.6;
  } else {
    t.split = 0.0;  // every mode on the high filter
    t.high = s.lowest + 2.6;
  }
  // An unused filter must stay at 0.0. The upper limits cannot raise it, and the lower limit of
  // 138.6 is applied only in range 1, where low has been set on every path.
  if (range == 1) {
    t.low = std::max(t.low, 138.6);
    t.high = std::min(t.high, 159.0);
  } else {
    t.low = std::min(t.low, 165.0);
    t.high = std::min(t.high, 171.0);
  }
}

}  // namespace

double floor10(double x) {
  return std::floor(x * 10.0) / 10.0;
}

void computeTuneUp(TuneUpSet& tuneUp, std::span<const double> rxFrequencies, FrequencyRange range) {
  tuneUp.input = tuneUp.low = tuneUp.high = 0.0;
  ReceiveSpread s = receiveSpread(rxFrequencies);
  // A negative spread stands for no receive frequency at all; the filters are then 0.0 and the
  // split is untouched.
  if (s.spread() < 0.0) return;
  switch (range) {
    case 3:
      uhfRule(tuneUp, s, kUhfLow);
      break;
    case 4:
      uhfRule(tuneUp, s, kUhfHigh);
      break;
    case 1:
    case 2:
      vhfRule(tuneUp, s, rxFrequencies, range);
      break;
    default:
      break;  // no model range: nothing to tune
  }
}

bool nearClockHarmonic(double f) {
  // The fraction of x is near 0 just above a multiple and near 1 just below it, hence two limits.
  // Around 75 * 2.016 = 151.2, both 151.21 (y about 5) and 151.19 (y about 995) match; 151.25 (y
  // about 25) does not.
  double x = f / 2.016;
  double r = x - std::floor(x);
  double y = r * 1000.0;
  return y < 10.0 || y > 990.0;
}

void assignFilterBits(std::span<ModeEntry> modes, std::span<const double> rxFrequencies,
                      double split) {
  const size_t count = std::min(modes.size(), rxFrequencies.size());
  for (size_t i = 0; i < count; ++i) {
    const double e = rxFrequencies[i];
    // A blank 0.0 would otherwise compare as below the split and get the low filter bit.
    if (e == 0.0) continue;
    uint8_t& b0 = modes[i].bytes[ModeEntry::kRxWord];
    if (e > split) {
      b0 = static_cast<uint8_t>(b0 & ~kLowFilter);
    } else {
      b0 = static_cast<uint8_t>(b0 | kLowFilter);
    }
  }
}

void markClockHarmonics(std::span<ModeEntry> modes, FrequencyRange range) {
  if (range != 1 && range != 2) return;
  for (ModeEntry& mode : modes) {
    const double f = decodeSynthWord(mode.rxWord(), Direction::receive);
    if (f == 0.0) continue;
    uint8_t& flags = mode.bytes[ModeEntry::kFlags];
    if (nearClockHarmonic(f)) {
      flags = static_cast<uint8_t>(flags | kClockHarmonic);
    } else {
      flags = static_cast<uint8_t>(flags & ~kClockHarmonic);
    }
  }
}

std::vector<std::string> tuneUpLines(const TuneUpSet& current, const LastTunedSet& last) {
  struct Filter {
    const char* label;
    double now, then;
  };
  const std::array<Filter, 3> filters{{
      {"Tune input filter at ", current.input, last.input},
      {"Tune  low  filter at ", current.low, last.low},
      {"Tune  high filter at ", current.high, last.high},
  }};
  std::vector<std::string> lines;
  for (const Filter& f : filters) {
    if (f.now == 0.0) continue;
    lines.push_back(std::string(f.label) + fixedText(f.now, 1, 5) +
                    " MHz.  (Radio was last tuned at " + fixedText(f.then, 1, 5) + " MHz)");
  }
  return lines;
}

}  // namespace qtr
