#pragma once
// Receiver tune-up: the frequencies at which the technician aligns the
// input, low and high filters of the front end, the split between the low
// and the high filter, and the page-2 lines that tell the technician.
#include <span>
#include <string>
#include <vector>

#include "codeplug/records.h"
#include "rules/frequency.h"

namespace qtr {

// MHz; a filter at 0.0 needs no tuning and its line is not shown. Modes at
// or below the split use the low filter, the others the high filter.
struct TuneUpSet {
  double input = 0.0;
  double low = 0.0;
  double high = 0.0;
  double split = 0.0;
};

// The filter frequencies as computed when the codeplug was last read,
// got from an archive or created for a model.
struct LastTunedSet {
  double input = 0.0;
  double low = 0.0;
  double high = 0.0;
};

// Recomputes the filters from the receive frequencies of the modes in use.
// The split keeps its previous value when there is no receive frequency.
void computeTuneUp(TuneUpSet& tuneUp, std::span<const double> rxFrequencies, FrequencyRange range);

// Bit 3 of the receive word's b0 of every mode in use with a receive
// frequency: set for the low filter (at or below the split), clear for the
// high filter. Modes with a blank receive frequency are left as they are.
void assignFilterBits(std::span<ModeEntry> modes, std::span<const double> rxFrequencies,
                      double split);

// VHF ranges only: bit 3 of the mode flags byte of every mode in use whose
// receive frequency sits close to a harmonic of the 2.016 MHz clock.
void markClockHarmonics(std::span<ModeEntry> modes, FrequencyRange range);

inline LastTunedSet lastTunedFrom(const TuneUpSet& t) {
  return {t.input, t.low, t.high};
}

// down to a multiple of 0.1 MHz
double floor10(double x);

// The clock-harmonic test: f lies within 20.16 kHz of a whole multiple of
// 2.016 MHz.
bool nearClockHarmonic(double f);

// The page-2 lines, input, low, high in this order, for every filter whose
// current frequency is not 0.0.
std::vector<std::string> tuneUpLines(const TuneUpSet& current, const LastTunedSet& last);

}  // namespace qtr
