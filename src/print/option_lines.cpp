/*
 * Turns an option set into the lines of the options section by walking one constant table from top
 * to bottom, so the order of the table is the order of the lines. A row of kind flag prints its
 * text when its flag is set; the two other kinds hand over to a helper that reads a number from
 * the option set and adds a line only when it differs from the standard value.
 */
#include "print/option_lines.h"

#include <string_view>

#include "codeplug/option_labels.h"
#include "print/text_format.h"

namespace qtr {

namespace {

// The time-out timer (OPT05 and OPT06) and the singletone duration (OPT19)
// are values of the option set; every other line stands for one flag.
enum class Kind : uint8_t { flag, timeOutTimer, singletoneDuration };

// One row of the table. Only a row of kind flag may have its flag read: the other kinds carry a
// null member pointer and an empty text, so the kind has to be tested first.
struct OptionLine {
  Kind kind;
  // A pointer to a member says which bool to test without tying the row to one option set, so the
  // table can be constexpr.
  bool OptionSet::*flag;
  std::string_view text;
};

// The timer row stands where OPT05 and OPT06 belong and the duration row where OPT19 belongs,
// which keeps the numbers ascending.
constexpr OptionLine kOptionLines[] = {
    {Kind::flag, &OptionSet::OPT01, "     OPT01  Omit user programming from front panel"},
    {Kind::flag, &OptionSet::OPT02, "     OPT02  Omit alert tone"},
    {Kind::flag, &OptionSet::OPT03, "     OPT03  Disable lighting"},
    {Kind::flag, &OptionSet::OPT04, "     OPT04  Fast lock synthesizer"},
    {Kind::timeOutTimer, nullptr, ""},
    {Kind::flag, &OptionSet::OPT07, "     OPT07  Base station operation"},
    {Kind::flag, &OptionSet::OPT08, "     OPT08  Ignition switch transmitter control"},
    {Kind::flag, &OptionSet::OPT09, "     OPT09  Operator selectable scan"},
    {Kind::flag, &OptionSet::OPT10, "     OPT10  Priority to follow mode selector"},
    {Kind::flag, &OptionSet::OPT11, "     OPT11  Two level priority"},
    {Kind::flag, &OptionSet::OPT12, "     OPT12  Omit spontaneous priority"},
    {Kind::flag, &OptionSet::OPT13, "     OPT13  Operator selectable CT/DCS"},
    {Kind::flag, &OptionSet::OPT14, "     OPT14  Busy mode lockout"},
    {Kind::flag, &OptionSet::OPT15, "     OPT15  Singletone to follow mode selector"},
    {Kind::flag, &OptionSet::OPT16, "     OPT16  Operator selectable singletone"},
    {Kind::flag, &OptionSet::OPT17, "     OPT17  Dual singletone"},
    {Kind::flag, &OptionSet::OPT18, "     OPT18  Railroad requirement"},
    {Kind::singletoneDuration, nullptr, ""},
    {Kind::flag, &OptionSet::OPT20, "     OPT20  ANI-1200 unit identification"},
    {Kind::flag, &OptionSet::OPT21, "     OPT21  ANI-600 unit identification"},
    {Kind::flag, &OptionSet::OPT22, "     OPT22  Emergency pushbutton on front panel"},
    {Kind::flag, &OptionSet::OPT23, "     OPT23  Emergency hidden pushbutton"},
    {Kind::flag, &OptionSet::OPT24, "     OPT24  56 mode, 8 zone operation"},
    {Kind::flag, &OptionSet::OPT25, "     OPT25  VSA encryption"},
    {Kind::flag, &OptionSet::OPT26, "     OPT26  VSA-EX encryption"},
    {Kind::flag, &OptionSet::OPT27, "     OPT27  VSB-EX encryption"},
    {Kind::flag, &OptionSet::OPT28, "     OPT28  DES encryption"},
    {Kind::flag, &OptionSet::OPT29, "     OPT29  DES-EX encryption"},
    {Kind::flag, &OptionSet::OPT30, "     OPT30  Dual code select"},
    {Kind::flag, &OptionSet::OPT31, "     OPT31  Proper code detect"},
};

// No line at the standard 60 seconds.
void addTimeOutTimer(std::vector<std::string>& lines, uint16_t seconds) {
  // Zero is tested first because it also differs from the standard and would otherwise print as a
  // timer of 0 seconds. At most one of the two lines appears: 0 gives OPT05, 90 gives OPT06 with
  // 90 seconds, 60 gives neither.
  if (seconds == 0) {
    lines.emplace_back("     OPT05   Omit time-out-timer");
  } else if (seconds != kStandardTimeOutTimer) {
    lines.push_back(formatText("     OPT06  Non-standard time-out-timer: %d seconds", seconds));
  }
}

void addSingletoneDuration(std::vector<std::string>& lines, uint16_t ms) {
  if (ms == kStandardSingletoneDuration) return;
  lines.push_back("     OPT19  Singletone with non-standard duration: " +
                  singletoneDurationSeconds(ms) + " seconds");
}

}  // namespace

std::vector<std::string> optionLines(const OptionSet& options) {
  std::vector<std::string> lines;
  for (const OptionLine& line : kOptionLines) {
    switch (line.kind) {
      case Kind::flag:
        if (options.*line.flag) lines.emplace_back(line.text);
        break;
      case Kind::timeOutTimer:
        addTimeOutTimer(lines, options.timeOutTimer);
        break;
      case Kind::singletoneDuration:
        addSingletoneDuration(lines, options.singletoneDuration);
        break;
    }
  }
  return lines;
}

}  // namespace qtr
