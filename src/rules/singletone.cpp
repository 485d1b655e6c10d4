#include "rules/singletone.h"

#include "base/text.h"
#include "codeplug/option_set.h"
#include "rules/number_text.h"

namespace qtr {

EntryResult parseSingletone(std::string_view text, ToneEntry& tone, uint16_t durationMs) {
  const char c = firstNonBlank(text);
  if (c == '?') return {};
  unsigned frequency = 0;
  if (c != '\0' && c != 'B' && c != 'N') {
    // Negative numbers count as too large, as do numbers beyond 16 bits:
    // nothing may wrap around into the valid range.
    const int64_t v = leadingInteger(text);
    if (v < int64_t{kSingletoneLowest} || v > int64_t{kSingletoneHighest}) {
      return refused("Singletone frequency out of range.");
    }
    frequency = static_cast<unsigned>(v);
  }
  tone.setFrequency(static_cast<uint16_t>(frequency));
  tone.setDuration(durationUnitsFromMs(durationMs));
  return stored();
}

std::string singletoneText(const ToneEntry& tone) {
  const unsigned frequency = tone.frequency();
  if (frequency == 0) return "";
  if (frequency < kSingletoneLowest || frequency > kSingletoneHighest) return "?";
  return std::to_string(frequency);
}

}  // namespace qtr
