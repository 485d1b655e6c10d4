/*
 * Shows the options page by page and switches them with the arrow keys. The page tables tie a
 * cursor position to a screen row and an option number, and the drawing, stepping and help
 * callbacks look up the current option through them. A step goes to changeOption, which works on
 * the session's option set and can answer with a message. The snapshot taken before the first key
 * is what the changes are applied against once the keys are left.
 */
#include "screens/options_screen.h"

#include <array>
#include <cstdio>
#include <span>

#include "codeplug/option_labels.h"
#include "codeplug/option_rules_table.h"
#include "codeplug/options.h"
#include "codeplug/working_codeplug.h"
#include "tui/choice_screen.h"
#include "tui/form.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"

namespace qtr {
namespace {

constexpr int kPages = 3;
constexpr int kLabelColumn = 12;
constexpr int kValueColumn = 64;
constexpr int kHeaderColumn = 5;

// One option line. Its place in the page table is its cursor position, counted from 1, while
// screenRow is where it is drawn; the two differ because headers and gaps lie between the lines.
struct OptionRow {
  int screenRow;
  const char* label;
  int option;
};

struct SectionHeader {
  int page;
  int screenRow;
  const char* text;
};

constexpr OptionRow kPage1[] = {
    {7, "OMIT USER PROGRAMMING FROM FRONT PANEL...OPT01....", 1},
    {8, "OMIT ALERT TONE..........................OPT02....", 2},
    {9, "DISABLE LIGHTING.........................OPT03....", 3},
    {10, "FAST LOCK SYNTHESIZER....................OPT04....", 4},
    {11, "OMIT TIME-OUT-TIMER......................OPT05.....", 5},
    {12, "NON-STANDARD TIME-OUT-TIMER..............OPT06....", 6},
    {13, "BASE STATION OPERATION...................OPT07....", 7},
    {14, "IGNITION SWITCH TRANSMITTER CONTROL......OPT08....", 8},
    {17, "OPERATOR SELECTABLE SCAN.................OPT09....", 9},
    {18, "PRIORITY TO FOLLOW MODE SELECTOR.........OPT10....", 10},
    {19, "TWO LEVEL PRIORITY.......................OPT11....", 11},
    {20, "OMIT SPONTANEOUS PRIORITY................OPT12....", 12},
};
constexpr OptionRow kPage2[] = {
    {7, "OPERATOR SELECTABLE CT/DCS...............OPT13....", 13},
    {8, "BUSY MODE LOCKOUT........................OPT14....", 14},
    {10, "SINGLETONE TO FOLLOW MODE SELECTOR.......OPT15....", 15},
    {11, "OPERATOR SELECTABLE SINGLETONE...........OPT16....", 16},
    {12, "DUAL SINGLETONE..........................OPT17....", 17},
    {13, "RAILROAD REQUIREMENT.....................OPT18....", 18},
    {14, "SINGLETONE WITH NON-STANDARD DURATION....OPT19....", 19},
    {16, "ANI-1200 UNIT IDENTIFICATION.............OPT20....", 20},
    {17, "ANI-600 UNIT IDENTIFICATION..............OPT21....", 21},
    {18, "EMERGENCY PUSHBUTTON ON FRONT PANEL......OPT22....", 22},
    {19, "EMERGENCY HIDDEN PUSHBUTTON..........OPT23....", 23},
};
constexpr OptionRow kPage3[] = {
    {7, "56 MODE, 8 ZONE OPERATION................OPT24....", 24},
    {8, "VSA ENCRYPTION...........................OPT25....", 25},
    {9, "VSA-EX ENCRYPTION........................OPT26....", 26},
    {10, "VSB-EX ENCRYPTION........................OPT27....", 27},
    {11, "DES ENCRYPTION...........................OPT28....", 28},
    {12, "DES-EX ENCRYPTION........................OPT29....", 29},
    {13, "DUAL CODE SELECT.........................OPT30....", 30},
    {14, "PROPER CODE DETECT.......................OPT31....", 31},
};
// Indexed by page number less one. The pages hold 12, 11 and 8 rows, so a cursor row valid on one
// page can lie beyond the end of another.
constexpr std::array<std::span<const OptionRow>, kPages> kPageRows{kPage1, kPage2, kPage3};

// Each dotted label names its option as the rest of the program does, and
// carries its code.
constexpr bool labelsNameTheirOptions() {
  for (const std::span<const OptionRow> page : kPageRows) {
    for (const OptionRow& row : page) {
      const std::string_view label = row.label;
      if (!label.starts_with(kOptionNames[static_cast<size_t>(row.option - 1)])) return false;
      const std::array<char, 5> code = optionCodeChars(row.option);
      // The code is a bare array of five characters with no terminator, so the view has to be
      // given its length.
      if (label.find(std::string_view(code.data(), code.size())) == std::string_view::npos)
        return false;
    }
  }
  return true;
}
static_assert(labelsNameTheirOptions());

constexpr SectionHeader kHeaders[] = {
    {1, 6, "GENERAL OPTIONS:"},
    {1, 16, "SCAN OPTIONS:"},
    {2, 6, "SIGNALLING OPTIONS:"},
    {3, 6, "DIGITAL MODEL OPTIONS:"},
};

constexpr std::array<std::string_view, kPages> kHelpFiles{"options1.hlp", "options2.hlp",
                                                          "options3.hlp"};

constexpr KeyBar kKeys{
    "HELP            PREVIOUS  NEXT                                             EXIT ",
    "                  PAGE    PAGE                                                  "};

std::span<const OptionRow> rowsOf(int page) {
  return kPageRows[static_cast<size_t>(page - 1)];
}
// Turns a page and cursor row, both counted from 1, into the table entry: page 2, row 3 is OPT15
// on screen row 10. Nothing checks the bounds here, so the caller must keep the row within the
// page.
const OptionRow& rowOf(int page, int row) {
  return rowsOf(page)[static_cast<size_t>(row - 1)];
}

// The duration in seconds as the screen shows it, in hundredths below
// 0.49 s, else in tenths: the cycle reads 0.25, 0.5, 1.5 ... 5.0.
std::string durationText(uint16_t ms) {
  if (ms == kStandardSingletoneDuration) return "NO          ";
  // The extra space makes up for the missing digit: 250 ms gives "0.25 seconds" and 500 ms gives
  // "0.5  seconds", both 12 wide like the padded NO, so a new value covers the old one completely.
  return singletoneDurationSeconds(ms) + (ms < 490 ? " seconds" : "  seconds");
}

std::string timerText(uint16_t seconds) {
  // OPT06 is about a non-standard time, so the standard timer and an omitted one (0) both read NO.
  // The padding matches the 11 characters of the other form, where 60 becomes "60  seconds".
  if (seconds == kStandardTimeOutTimer || seconds == 0) return "NO         ";
  char text[32];
  std::snprintf(text, sizeof text, "%-3d seconds", seconds);
  return text;
}

void drawValue(Program& p, const OptionRow& row, uint8_t attr) {
  p.term.putTextAt(row.screenRow, kValueColumn, attr,
                   optionValueText(p.session.options, row.option));
}

void drawPage(Program& p, int page, int current) {
  beginScreen(p, "CHANGE/ CREATE/ VIEW: OPTIONS", kKeys);
  writePageNumber(p, page, kPages);
  for (const SectionHeader& h : kHeaders)
    if (h.page == page) p.term.putTextAt(h.screenRow, kHeaderColumn, p.attrs.normal, h.text);
  for (const OptionRow& row : rowsOf(page))
    p.term.putTextAt(row.screenRow, kLabelColumn, p.attrs.normal, row.label);
  for (const OptionRow& row : rowsOf(page)) drawValue(p, row, p.attrs.value);
  // Drawn last so that the reverse attribute replaces the plain one given to this row in the loop
  // above.
  drawValue(p, rowOf(page, current), p.attrs.reverse);
  showPrompt(p, "Press the UP or DOWN arrow keys to", 1);
  showPrompt(p, "change data for current option.", 2);
}

// Reads keys until the technician leaves the pages (F10, Esc, or Esc in the help).
void runOptionKeys(Program& p) {
  int page = 1;
  ChoiceCursor cursor{static_cast<int>(rowsOf(page).size()), 1};
  ChoiceScreen screen;
  screen.draw = [&] { drawPage(p, page, cursor.row); };
  screen.show = [&](int row, uint8_t attr) { drawValue(p, rowOf(page, row), attr); };
  screen.step = [&](int row, bool up) {
    // The facts are gathered at each key press, so changeOption judges the switch by the session
    // as it stands then.
    const OptionFacts facts{p.session.model.digital, modesInUse(p.session.image)};
    return changeOption(p.session.options, facts, rowOf(page, row).option, up);
  };
  screen.help = [&](int row) {
    return HelpTopic{"OPTIONS", kHelpFiles[static_cast<size_t>(page - 1)], row};
  };
  screen.ownKey = [&](int k) {
    if (k != key::F3 && k != key::F4) return ChoiceKey::none;
    page = k == key::F4 ? nextWrapping(page, kPages) : previousWrapping(page, kPages);
    // The cursor must change along with the page, before drawing. Row 12 kept from page 1 would
    // point past the 11 rows of page 2, so both the row count and the position are set anew.
    cursor = {static_cast<int>(rowsOf(page).size()), 1};
    drawPage(p, page, cursor.row);
    return ChoiceKey::taken;
  };
  runChoiceScreen(p, screen, cursor);
}

}  // namespace

// OPT05 and OPT06 are two readings of one timer value, and OPT19 reads the singletone duration;
// the rest are plain flags.
std::string optionValueText(const OptionSet& o, int n) {
  switch (n) {
    case 5:
      // The option omits the timer, so the sense is turned round: a timer of 0 shows YES, any
      // other value NO.
      return o.timeOutTimer == 0 ? "YES" : "NO ";
    case 6:
      return timerText(o.timeOutTimer);
    case 19:
      return durationText(o.singletoneDuration);
    default:
      break;
  }
  bool OptionSet::*flag = optionFlag(n);
  // The null test must come first, since an option without a flag has no member to read; it shows
  // NO. The trailing space lets NO cover an earlier YES.
  return flag != nullptr && o.*flag ? "YES" : "NO ";
}

void runOptionsScreen(Program& p) {
  // Has to come before the first key, because the steps write straight into the session's options
  // and the state on entry would be lost.
  takeOptionSnapshot(p.session);
  runOptionKeys(p);
  // Both ways out apply what was switched; there is no leaving without it.
  applyOptionChanges(p.session);
}

}  // namespace qtr
