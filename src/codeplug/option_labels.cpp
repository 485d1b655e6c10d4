/*
 * Writes an option's setting as words, reading three options from the timer and duration values
 * and the rest through the flag lookup of the rules table.
 */
#include "codeplug/option_labels.h"

#include <cmath>

#include "codeplug/option_rules_table.h"
#include "rules/number_text.h"

namespace qtr {

namespace {

const char* yesNo(bool flag) {
  return flag ? "YES" : "NO";
}

}  // namespace

std::string optionSettingText(const OptionSet& o, int n) {
  switch (n) {
    case 5:
      // The option omits the timer, so a timer of 0 reads "YES".
      return yesNo(o.timeOutTimer == 0);
    case 6:
      if (o.timeOutTimer == 0 || o.timeOutTimer == kStandardTimeOutTimer) return "NO";
      return std::to_string(o.timeOutTimer) + " seconds";
    case 19:
      if (o.singletoneDuration == kStandardSingletoneDuration) return "NO";
      return singletoneDurationSeconds(o.singletoneDuration) + " seconds";
    default: {
      bool OptionSet::*flag = optionFlag(n);
      return yesNo(flag != nullptr && o.*flag);
    }
  }
}

std::string singletoneDurationSeconds(uint16_t ms) {
  // The small offsets keep a value such as 0.25 from printing as 0.24.
  if (ms < 490) return fixedText(std::floor(ms / 10.0 + 0.51) / 100.0 + 0.001, 2);
  // Adding 0.51 before the floor rounds to the nearest tenth: 1995 ms gives 19.95 + 0.51, floored
  // to 20, so 2.0.
  return fixedText(std::floor(ms / 100.0 + 0.51) / 10.0 + 0.01, 1);
}

}  // namespace qtr
