#pragma once
// The 31 options as the OPTIONS screen names them, in its order, and what
// each is set to. OPT05, OPT06 and OPT19 are values of the option
// set (the time-out timer and the singletone duration), the others flags.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "codeplug/option_set.h"

namespace qtr {

inline constexpr int kOptionCount = 31;

// Row n - 1 is option n.
inline constexpr std::array<std::string_view, kOptionCount> kOptionNames{{
    "OMIT USER PROGRAMMING FROM FRONT PANEL",
    "OMIT ALERT TONE",
    "DISABLE LIGHTING",
    "FAST LOCK SYNTHESIZER",
    "OMIT TIME-OUT-TIMER",
    "NON-STANDARD TIME-OUT-TIMER",
    "BASE STATION OPERATION",
    "IGNITION SWITCH TRANSMITTER CONTROL",
    "OPERATOR SELECTABLE SCAN",
    "PRIORITY TO FOLLOW MODE SELECTOR",
    "TWO LEVEL PRIORITY",
    "OMIT SPONTANEOUS PRIORITY",
    "OPERATOR SELECTABLE CT/DCS",
    "BUSY MODE LOCKOUT",
    "SINGLETONE TO FOLLOW MODE SELECTOR",
    "OPERATOR SELECTABLE SINGLETONE",
    "DUAL SINGLETONE",
    "RAILROAD REQUIREMENT",
    "SINGLETONE WITH NON-STANDARD DURATION",
    "ANI-1200 UNIT IDENTIFICATION",
    "ANI-600 UNIT IDENTIFICATION",
    "EMERGENCY PUSHBUTTON ON FRONT PANEL",
    "EMERGENCY HIDDEN PUSHBUTTON",
    "56 MODE, 8 ZONE OPERATION",
    "VSA ENCRYPTION",
    "VSA-EX ENCRYPTION",
    "VSB-EX ENCRYPTION",
    "DES ENCRYPTION",
    "DES-EX ENCRYPTION",
    "DUAL CODE SELECT",
    "PROPER CODE DETECT",
}};

// "OPT01" ... "OPT31"; the characters alone also at compile time.
constexpr std::array<char, 5> optionCodeChars(int n) {
  return {'O', 'P', 'T', static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}
inline std::string optionCode(int n) {
  const std::array<char, 5> code = optionCodeChars(n);
  return {code.begin(), code.end()};
}

// What option n is set to, in the words of the OPTIONS screen without the
// blanks that pad them to its column: "YES" or "NO" for a flag and for
// OPT05, "NO" or "90 seconds" for OPT06, "NO" or "2.0 seconds" for OPT19.
std::string optionSettingText(const OptionSet& options, int n);

// A singletone duration in seconds, as the OPTIONS screen and the report
// write it: two decimals below 490 ms ("0.25"), one from there on ("2.0").
std::string singletoneDurationSeconds(uint16_t milliseconds);

}  // namespace qtr
