#include "codeplug/option_labels.h"

#include <cmath>

#include "rules/number_text.h"

namespace qtr {

namespace {

const char* yesNo(bool flag) {
  return flag ? "YES" : "NO";
}

}  // namespace

std::string optionCode(int n) {
  std::string code = "OPT00";
  code[3] = static_cast<char>('0' + n / 10 % 10);
  code[4] = static_cast<char>('0' + n % 10);
  return code;
}

bool optionFlag(const OptionSet& o, int n) {
  switch (n) {
    case 1:
      return o.OPT01;
    case 2:
      return o.OPT02;
    case 3:
      return o.OPT03;
    case 4:
      return o.OPT04;
    case 7:
      return o.OPT07;
    case 8:
      return o.OPT08;
    case 9:
      return o.OPT09;
    case 10:
      return o.OPT10;
    case 11:
      return o.OPT11;
    case 12:
      return o.OPT12;
    case 13:
      return o.OPT13;
    case 14:
      return o.OPT14;
    case 15:
      return o.OPT15;
    case 16:
      return o.OPT16;
    case 17:
      return o.OPT17;
    case 18:
      return o.OPT18;
    case 20:
      return o.OPT20;
    case 21:
      return o.OPT21;
    case 22:
      return o.OPT22;
    case 23:
      return o.OPT23;
    case 24:
      return o.OPT24;
    case 25:
      return o.OPT25;
    case 26:
      return o.OPT26;
    case 27:
      return o.OPT27;
    case 28:
      return o.OPT28;
    case 29:
      return o.OPT29;
    case 30:
      return o.OPT30;
    case 31:
      return o.OPT31;
    default:
      return false;
  }
}

std::string optionValueText(const OptionSet& o, int n) {
  switch (n) {
    case 5:
      return yesNo(o.timeOutTimer == 0);
    case 6:
      if (o.timeOutTimer == 0 || o.timeOutTimer == kStandardTimeOutTimer) return "NO";
      return std::to_string(o.timeOutTimer) + " seconds";
    case 19:
      if (o.singletoneDuration == kStandardSingletoneDuration) return "NO";
      return singletoneDurationSeconds(o.singletoneDuration) + " seconds";
    default:
      return yesNo(optionFlag(o, n));
  }
}

std::string singletoneDurationSeconds(uint16_t ms) {
  // The small offsets keep a value such as 0.25 from printing as 0.24.
  if (ms < 490) return fixedText(std::floor(ms / 10.0 + 0.51) / 100.0 + 0.001, 2);
  return fixedText(std::floor(ms / 100.0 + 0.51) / 10.0 + 0.01, 1);
}

}  // namespace qtr
