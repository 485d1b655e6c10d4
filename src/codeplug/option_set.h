#pragma once
// The program's view of the options of the codeplug. It is derived from the
// codeplug and never stored as such.
#include <cstdint>

namespace qtr {

struct OptionSet {
  bool OPT01 = false, OPT02 = false, OPT03 = false, OPT04 = false;
  bool OPT07 = false, OPT08 = false, OPT09 = false, OPT10 = false;
  bool OPT11 = false, OPT12 = false, OPT13 = false, OPT14 = false;
  bool OPT15 = false, OPT16 = false, OPT17 = false, OPT18 = false;
  bool OPT20 = false, OPT21 = false, OPT22 = false, OPT23 = false;
  bool OPT24 = false, OPT25 = false, OPT26 = false, OPT27 = false;
  bool OPT28 = false, OPT29 = false, OPT30 = false, OPT31 = false;
  uint16_t timeOutTimer = 60;          // seconds; 0 = none (OPT05), other than 60 = OPT06
  uint16_t singletoneDuration = 1015;  // milliseconds; other than 1015 = OPT19

  friend bool operator==(const OptionSet&, const OptionSet&) = default;
};

inline constexpr uint16_t kStandardTimeOutTimer = 60;
inline constexpr uint16_t kStandardSingletoneDuration = 1015;

// Time-out timer of a mode: bits 0-4 of its byte 8 in units of 15 seconds.
inline constexpr uint8_t timerUnitsFromSeconds(uint16_t seconds) {
  return static_cast<uint8_t>(seconds / 15);
}
inline constexpr uint16_t secondsFromTimerUnits(uint8_t byte8) {
  return static_cast<uint16_t>((byte8 & 0x1F) * 15);
}

// Singletone duration byte of a ToneEntry: 35 ms units, rounded as
// floor(ms / 35 + 0.51); 1015 ms gives 29.
uint8_t durationUnitsFromMs(uint16_t milliseconds);
inline constexpr uint16_t msFromDurationUnits(uint8_t units) {
  return static_cast<uint16_t>(units * 35);
}

}  // namespace qtr
