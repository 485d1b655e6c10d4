#pragma once
// Singletone: a short audio tone burst of 900 to 3000 Hz. A ToneEntry is
// three bytes: the frequency in whole hertz (high byte first, 0 = none) and
// the burst duration in units of 35 ms.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rules/entry_result.h"

namespace qtr {

inline constexpr unsigned kSingletoneLowest = 900;
inline constexpr unsigned kSingletoneHighest = 3000;

// The duration byte for a duration in milliseconds: floor(ms / 35 + 0.51),
// kept within the byte.
uint8_t singletoneDurationByte(unsigned milliseconds);

// Reads a typed singletone field into `tone`; `durationMs` is the singletone
// duration of the options, written into the duration byte with every store.
EntryResult parseSingletone(std::string_view text, std::span<uint8_t, 3> tone,
                            unsigned durationMs);

// "" for no singletone, the frequency for 900 to 3000, "?" otherwise.
std::string singletoneText(std::span<const uint8_t, 3> tone);

}  // namespace qtr
