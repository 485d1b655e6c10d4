#pragma once
// Singletone: a short audio tone burst of 900 to 3000 Hz. A ToneEntry is
// three bytes: the frequency in whole hertz (high byte first, 0 = none) and
// the burst duration in units of 35 ms.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/entry_result.h"
#include "codeplug/records.h"

namespace qtr {

inline constexpr unsigned kSingletoneLowest = 900;
inline constexpr unsigned kSingletoneHighest = 3000;

// Reads a typed singletone field into `tone`; `durationMs` is the singletone
// duration of the options, written into the duration byte with every store
// (also when the frequency is blanked). "?" leaves the entry as it is.
EntryResult parseSingletone(std::string_view text, ToneEntry& tone, uint16_t durationMs);

// "" for no singletone, the frequency for 900 to 3000, "?" otherwise.
std::string singletoneText(const ToneEntry& tone);

}  // namespace qtr
