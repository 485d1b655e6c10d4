#pragma once
// The synthesizer word: how the radio stores a frequency as the divider
// setting of its synthesizer. A receive word holds the injection frequency
// (receive frequency minus the 21.4 MHz intermediate frequency), a transmit
// word the transmit frequency itself. Frequencies are MHz, 0.0 = blank.
#include <cstdint>

#include "codeplug/records.h"

namespace qtr {

enum class Direction : uint8_t { receive, transmit };

// 1 "136-162 MHz", 2 "146-174 MHz", 3 "403-430 MHz", 4 "440-470 MHz".
using FrequencyRange = uint8_t;

inline constexpr double kIntermediateFrequency = 21.4;

struct SynthEncoding {
  SynthWord word{kBlankSynthWord};
  bool error = false;  // the frequency lies on neither step grid or cannot be counted
};

double decodeSynthWord(const SynthWord& word, Direction direction);
SynthEncoding encodeSynthWord(double frequency, Direction direction, FrequencyRange range);

// The VCO range bits (7, 6 and 2 of b0) for a synthesizer frequency in MHz.
uint8_t vcoRangeCode(double synthFrequency, Direction direction, FrequencyRange range);

}  // namespace qtr
