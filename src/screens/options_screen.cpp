#include "screens/options_screen.h"

#include <array>
#include <cstdio>
#include <span>

#include "codeplug/option_labels.h"
#include "codeplug/option_rules_table.h"
#include "codeplug/options.h"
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
constexpr std::array<std::span<const OptionRow>, kPages> kPageRows{kPage1, kPage2, kPage3};

// Each dotted label names its option as the rest of the program does, and
// carries its code.
constexpr bool labelsNameTheirOptions() {
  for (const std::span<const OptionRow> page : kPageRows) {
    for (const OptionRow& row : page) {
      const std::string_view label = row.label;
      if (!label.starts_with(kOptionNames[static_cast<size_t>(row.option - 1)])) return false;
      const std::array<char, 5> code = optionCodeChars(row.option);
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

constexpr std::string_view kKeyBar2 =
    "HELP            PREVIOUS  NEXT                                             EXIT ";
constexpr std::string_view kKeyBar3 =
    "                  PAGE    PAGE                                                  ";

// Where the technician is: page 1 to 3, row 1 to the page's row count.
struct OptionsPlace {
  int page = 1;
  int row = 1;
  std::span<const OptionRow> rows() const { return kPageRows[static_cast<size_t>(page - 1)]; }
  const OptionRow& current() const { return rows()[static_cast<size_t>(row - 1)]; }
  int lastRow() const { return static_cast<int>(rows().size()); }
};

// The duration in seconds as the screen shows it, in hundredths below
// 0.49 s, else in tenths: the cycle reads 0.25, 0.5, 1.5 ... 5.0.
std::string durationText(uint16_t ms) {
  if (ms == kStandardSingletoneDuration) return "NO          ";
  return singletoneDurationSeconds(ms) + (ms < 490 ? " seconds" : "  seconds");
}

std::string timerText(uint16_t seconds) {
  if (seconds == kStandardTimeOutTimer || seconds == 0) return "NO         ";
  char text[32];
  std::snprintf(text, sizeof text, "%-3d seconds", seconds);
  return text;
}

void drawValue(Program& p, const OptionRow& row, uint8_t attr) {
  p.term.putTextAt(row.screenRow, kValueColumn, attr,
                   optionValueText(p.session.options, row.option));
}

void drawPage(Program& p, const OptionsPlace& place) {
  beginScreen(p, "CHANGE/ CREATE/ VIEW: OPTIONS", kKeyBar2, kKeyBar3);
  writePageNumber(p, place.page, kPages);
  for (const SectionHeader& h : kHeaders)
    if (h.page == place.page) p.term.putTextAt(h.screenRow, kHeaderColumn, p.attrs.normal, h.text);
  for (const OptionRow& row : place.rows())
    p.term.putTextAt(row.screenRow, kLabelColumn, p.attrs.normal, row.label);
  for (const OptionRow& row : place.rows()) drawValue(p, row, p.attrs.value);
  drawValue(p, place.current(), p.attrs.reverse);
  showPrompt(p, "Press the UP or DOWN arrow keys to", 1);
  showPrompt(p, "change data for current option.", 2);
}

void changeValue(Program& p, const OptionsPlace& place, bool forward) {
  const OptionFacts facts{p.session.model.digital,
                          p.session.image.internal[InternalMap::kModeCount]};
  if (const MaybeMessage refusal =
          changeOption(p.session.options, facts, place.current().option, forward))
    refuseWith(p, *refusal);
  drawValue(p, place.current(), p.attrs.reverse);
}

void moveRow(Program& p, OptionsPlace& place, bool forward) {
  drawValue(p, place.current(), p.attrs.value);
  if (forward)
    place.row = place.row == place.lastRow() ? 1 : place.row + 1;
  else
    place.row = place.row == 1 ? place.lastRow() : place.row - 1;
  drawValue(p, place.current(), p.attrs.reverse);
}

void turnPage(Program& p, OptionsPlace& place, bool forward) {
  if (forward)
    place.page = place.page == kPages ? 1 : place.page + 1;
  else
    place.page = place.page == 1 ? kPages : place.page - 1;
  place.row = 1;
  drawPage(p, place);
}

// Reads keys until the technician leaves the page (F10, Esc, or Esc in the help).
void runOptionKeys(Program& p) {
  OptionsPlace place;
  drawPage(p, place);
  for (;;) {
    const int k = nextKey(p);
    showError(p, " ");
    switch (k) {
      case key::Up:
      case key::Down:
        changeValue(p, place, k == key::Up);
        break;
      case key::Tab:
      case key::Enter:
        moveRow(p, place, true);
        break;
      case key::ShiftTab:
        moveRow(p, place, false);
        break;
      case key::F3:  // PREVIOUS PAGE
        turnPage(p, place, false);
        break;
      case key::F4:  // NEXT PAGE
        turnPage(p, place, true);
        break;
      case key::F1:
        showHelp(p, "OPTIONS", kHelpFiles[static_cast<size_t>(place.page - 1)], place.row);
        if (p.returnToMainMenu) return;
        drawPage(p, place);
        break;
      case key::F10:
        return;
      case key::Esc:
        p.returnToMainMenu = true;
        return;
      default:
        refuseKey(p);
        break;
    }
  }
}

}  // namespace

std::string optionValueText(const OptionSet& o, int n) {
  switch (n) {
    case 5:
      return o.timeOutTimer == 0 ? "YES" : "NO ";
    case 6:
      return timerText(o.timeOutTimer);
    case 19:
      return durationText(o.singletoneDuration);
    default:
      break;
  }
  bool OptionSet::*flag = optionFlag(n);
  return flag != nullptr && o.*flag ? "YES" : "NO ";
}

void optionsScreen(Program& p) {
  takeOptionSnapshot(p.session);
  runOptionKeys(p);
  // Both ways out apply what was switched; there is no leaving without it.
  applyOptionChanges(p.session);
}

}  // namespace qtr
