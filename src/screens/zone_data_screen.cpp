#include "screens/zone_data_screen.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/aligned_text.h"
#include "codeplug/in_use.h"
#include "rules/names.h"
#include "rules/zone_letters.h"
#include "rules/zone_rules.h"
#include "screens/data_fields.h"
#include "screens/zone_page_fields.h"
#include "tui/field_editor.h"
#include "tui/form.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/list_screen.h"

namespace qtr {

namespace {

constexpr std::string_view kTitle = "CHANGE/ CREATE/ VIEW: ZONE DATA";
constexpr KeyBar kZoneKeys{
    "HELP    SELECT  PREVIOUS  NEXT                  PREVIOUS  NEXT             EXIT ",
    "         ZONE     ZONE    ZONE                    PAGE    PAGE                  "};
constexpr KeyBar kModeKeys{
    "HELP    SELECT  PREVIOUS  NEXT           SELECT PREVIOUS  NEXT             EXIT ",
    "         MODE     MODE    MODE            ZONE    PAGE    PAGE                  "};

constexpr std::string_view kHelpTitle = "ZONE DATA";
constexpr std::string_view kHelpFile = "zones.hlp";

// Fields by number: 1 to 6 on the zone page (screens/zone_page_fields.h).
// On the mode pages IN ZONE and SCAN TYPE are the columns of a list of the
// modes, 20 to a page (help topics 7 and 8).
constexpr int kInZoneHelp = 7;

// The mode pages: a rule over the headings on row 7, the headings on rows
// 8 and 9, a rule on row 10, the modes on rows 11 to 20.
constexpr ListGeometry kModeLines{8, 2, true};
constexpr ListHeading kModeHeadings[] = {
    {1, {"MODE", " NO.", ""}},
    {7, {"MODE", "NAME", ""}},
    {17, {" IN", "ZONE", ""}},
    {23, {"SCAN", "TYPE", ""}},  // with operator selectable scan only
};

constexpr ListColumn kModeColumns[] = {
    {18, 3, charclass::YesNo, "Enter whether mode is to be in zone.", "Y = YES, N = NO."},
    {24, 3, charclass::ZoneModeType,
     "Enter whether mode is to be scanned:", "X, R, T, 1 or 2.  L or N = NO."},
};

struct ZoneScreen {
  explicit ZoneScreen(Program& program) : p(program) {}

  Program& p;
  int zones = 0;
  int zone = 1;
  bool onZonePage = true;
  std::vector<FormField> zoneFields;  // those the options show, in order
  int field = 1;                      // of zoneFields, from 1
  int modeCount = 0;
  ListCursor modes;  // the mode pages
  int column = 1;    // 1 IN ZONE, 2 SCAN TYPE
  int columns = 1;
  std::vector<ListCell> cells;  // of kModeColumns

  CodeplugSession& session() { return p.session; }
  const OptionSet& options() const { return p.session.options; }
  ZoneEntry& entry() { return p.session.working.zone(zone); }
  // The zone page and the mode pages; without a mode only the zone page.
  int pages() const { return modeCount == 0 ? 1 : 1 + modes.pages(); }
};

ZoneMode zoneMode(ZoneScreen& s, int m) {
  WorkingCodeplug& w = s.session().working;
  return ZoneMode{m, w.mode(m), w.modeCode(m)};
}

void buildModeCells(ZoneScreen& s) {
  s.cells.push_back({[&s](int m) { return std::string(s.entry().hasMode(m) ? "YES" : ""); },
                     [&s](int m, const std::string& text) {
                       return setModeInZone(text, zoneMode(s, m), s.entry(), s.options());
                     }});
  s.cells.push_back({[&s](int m) { return scanTypeText(s.entry(), m); },
                     [&s](int m, const std::string& text) {
                       return enterScanType(text, zoneMode(s, m), s.entry(), s.options());
                     }});
}

// The IN ZONE or SCAN TYPE cell of the mode at `position` on the page.
FormField modeCell(ZoneScreen& s, int position, int column) {
  ListCursor at = s.modes;
  at.position = position;
  const auto i = static_cast<size_t>(column - 1);
  return listCellField(kModeLines, at, kModeColumns[i], s.cells[i], kInZoneHelp + column - 1);
}

FormField currentField(ZoneScreen& s) {
  if (s.onZonePage) return s.zoneFields[static_cast<size_t>(s.field - 1)];
  return modeCell(s, s.modes.position, s.column);
}

void showZoneValues(ZoneScreen& s) {
  for (const FormField& f : s.zoneFields) showFormValue(s.p, f);
}

// The mode at `position` of the page: its number and name, whether it is
// in the zone and its scan type; blank beyond the last mode.
void showModeLine(ZoneScreen& s, int position) {
  Program& p = s.p;
  const int m = s.modes.pageTop + position - 1;
  const int b = listBaseColumn(position);
  const int row = kModeLines.row(position);
  if (m > s.modeCount) {
    p.term.putTextAt(row, b + 1, p.attrs.normal, std::string(38, ' '));
    return;
  }
  p.term.putTextAt(row, b + 1, p.attrs.normal, rightAligned(std::to_string(m), 3));
  p.term.putTextAt(row, b + 7, p.attrs.normal, loadName(p.session.working.mode(m)));
  for (int column = 1; column <= s.columns; ++column)
    showFormValue(p, modeCell(s, position, column));
}

void showModeValues(ZoneScreen& s) {
  writePageNumber(s.p, 1 + s.modes.page, s.pages());
  for (int position = 1; position <= kListPageSize; ++position) showModeLine(s, position);
}

void drawPage(ZoneScreen& s) {
  Program& p = s.p;
  if (s.onZonePage) {
    beginScreen(p, kTitle, kZoneKeys);
    writePageNumber(p, 1, s.pages());
    for (const FormField& f : s.zoneFields)
      p.term.putTextAt(f.row, 15, p.attrs.normal, zonePageLabel(f.helpSection));
    showZoneValues(s);
  } else {
    beginScreen(p, kTitle, kModeKeys);
    p.term.putTextAt(6, 12, p.attrs.normal, "ZONE...");
    p.term.putTextAt(6, 19, p.attrs.normal, std::string(1, zoneLetter(s.zone)));
    p.term.putTextAt(6, 30, p.attrs.normal, "ZONE NAME...");
    p.term.putTextAt(6, 42, p.attrs.normal, loadName(s.entry()));
    const std::span<const ListHeading> headings(kModeHeadings);
    drawListFrames(p, kModeLines, headings.first(static_cast<size_t>(2 + s.columns)));
    showModeValues(s);
  }
  showFormPrompt(p, currentField(s));
}

// A movement on the mode pages, as the screen shows it.
void show(ZoneScreen& s, ListMove move) {
  if (move == ListMove::newPage) showModeValues(s);
}

void setField(ZoneScreen& s, int field) {
  s.field = field;
  showFormPrompt(s.p, currentField(s));
}

// Enter, Tab and Shift-Tab: the zone page's fields in their order, the
// cells of the modes on the mode pages, both wrapping round.
void move(ZoneScreen& s, bool forward) {
  if (s.onZonePage) {
    const int n = static_cast<int>(s.zoneFields.size());
    setField(s, forward ? nextWrapping(s.field, n) : previousWrapping(s.field, n));
    return;
  }
  show(s, forward ? nextCell(s.modes, s.column, s.columns)
                  : previousCell(s.modes, s.column, s.columns));
  showFormPrompt(s.p, currentField(s));
}

// The zone page and its first field, drawn in full.
void toZonePage(ZoneScreen& s) {
  s.onZonePage = true;
  s.field = 1;
  drawPage(s);
}

// The first mode of a mode page: drawn in full from the zone page, its
// values shown again from another mode page.
void toModePage(ZoneScreen& s, int page) {
  const ListMove move = goToPage(s.modes, page);
  if (!s.onZonePage) return show(s, move);
  s.onZonePage = false;
  s.column = 1;
  drawPage(s);
}

void nextPage(ZoneScreen& s) {
  if (s.onZonePage || s.modes.page < s.modes.pages())
    toModePage(s, s.onZonePage ? 1 : s.modes.page + 1);
  else
    toZonePage(s);
}

void previousPage(ZoneScreen& s) {
  if (s.onZonePage || s.modes.page > 1)
    toModePage(s, s.onZonePage ? s.modes.pages() : s.modes.page - 1);
  else
    toZonePage(s);
}

// The keys of the zone page and the mode pages beside those of every form.
FormKey zoneKey(ZoneScreen& s, int k) {
  if ((k == key::F7 || k == key::F8) && s.modeCount == 0) return FormKey::none;
  switch (k) {
    case key::F2:  // SELECT ZONE, or SELECT MODE
      if (s.onZonePage) {
        setField(s, 1);
      } else {
        const NumberPrompt prompt{6, 58, "Mode no...", 68, 13, "Invalid mode number."};
        if (const int m = askNumber(s.p, prompt, s.modeCount); m != 0)
          show(s, goToEntry(s.modes, m));
      }
      return FormKey::taken;
    case key::F3:  // PREVIOUS ZONE, or PREVIOUS MODE
    case key::F4:  // NEXT ZONE, or NEXT MODE
      if (s.onZonePage) {
        s.zone = k == key::F4 ? nextWrapping(s.zone, s.zones) : previousWrapping(s.zone, s.zones);
        showZoneValues(s);
      } else {
        show(s, k == key::F4 ? nextEntry(s.modes) : previousEntry(s.modes));
      }
      return FormKey::taken;
    case key::F6:  // SELECT ZONE on a mode page
      if (s.onZonePage) return FormKey::none;
      toZonePage(s);
      return FormKey::taken;
    case key::F7:
      previousPage(s);
      return FormKey::taken;
    case key::F8:
      nextPage(s);
      return FormKey::taken;
    default:
      return FormKey::none;
  }
}

}  // namespace

void runZoneDataScreen(Program& p) {
  ZoneScreen s(p);
  s.zones = std::max(zonesInUse(p.session), 1);
  s.modeCount = modesInUse(p.session);
  s.modes = ListCursor{std::max(s.modeCount, 1)};
  s.columns = p.session.options.OPT09 ? 2 : 1;
  s.zoneFields = zonePageFields(p.session, s.zone, s.zones);
  buildModeCells(s);
  FormLoop loop;
  loop.helpTitle = kHelpTitle;
  loop.helpFile = kHelpFile;
  loop.field = [&s] { return currentField(s); };
  // An edit can change more than its own value: the zone letter selects a
  // zone, the scan list takes the priorities with it, IN ZONE and SCAN TYPE
  // go together.
  loop.edited = [&s] {
    if (s.onZonePage)
      showZoneValues(s);
    else
      showModeLine(s, s.modes.position);
  };
  loop.move = [&s](bool forward) { move(s, forward); };
  loop.draw = [&s] { drawPage(s); };
  loop.ownKey = [&s](int k) { return zoneKey(s, k); };
  drawPage(s);
  runFormLoop(p, loop);
}

}  // namespace qtr
