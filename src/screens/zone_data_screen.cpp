#include "screens/zone_data_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/aligned_text.h"
#include "base/text.h"
#include "rules/names.h"
#include "rules/zone_letters.h"
#include "rules/zone_rules.h"
#include "screens/data_fields.h"
#include "codeplug/in_use.h"
#include "tui/field_editor.h"
#include "tui/form.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"

namespace qtr {

namespace {

constexpr std::string_view kTitle = "CHANGE/ CREATE/ VIEW: ZONE DATA";
constexpr std::string_view kZoneKeys2 =
    "HELP    SELECT  PREVIOUS  NEXT                  PREVIOUS  NEXT             EXIT ";
constexpr std::string_view kZoneKeys3 =
    "         ZONE     ZONE    ZONE                    PAGE    PAGE                  ";
constexpr std::string_view kModeKeys2 =
    "HELP    SELECT  PREVIOUS  NEXT           SELECT PREVIOUS  NEXT             EXIT ";
constexpr std::string_view kModeKeys3 =
    "         MODE     MODE    MODE            ZONE    PAGE    PAGE                  ";
static_assert(kZoneKeys2.size() == 80 && kZoneKeys3.size() == 80 && kModeKeys2.size() == 80 &&
              kModeKeys3.size() == 80);

constexpr std::string_view kHelpTitle = "ZONE DATA";
constexpr std::string_view kHelpFile = "zones.hlp";

// Fields by number: 1 to 6 on the zone page; IN ZONE and SCAN TYPE on the
// mode pages (their help topics are the number + 4).
constexpr int kInZone = 3;
constexpr int kScanType = 4;
constexpr int kModesPerPage = 20;
constexpr int kLinesPerBlock = 10;

struct ZoneLine {
  std::string_view label;  // at column 15
  int row;
  int valueColumn;
  std::string_view prompt1, prompt2;
};

constexpr std::string_view kLockedOut = "is to be locked out from front panel.";
constexpr std::array<ZoneLine, 6> kZoneLines{{
    {"ZONE............ ", 7, 32, "Enter desired zone letter.", "Ex: A"},
    {"ZONE NAME....... ", 8, 32, "Enter desired zone name.", "Ex: REGION 1"},
    {"OMIT USER PROGRAMMING OF MODE LIST.... ", 10, 54, "Enter whether programming of mode list",
     kLockedOut},
    {"OMIT USER PROGRAMMING OF SCAN LIST.... ", 11, 54, "Enter whether programming of scan list",
     kLockedOut},
    {"OMIT USER PROGRAMMING OF PRIORITIES... ", 12, 54, "Enter whether programming of priority",
     kLockedOut},
    {"DISABLE OPERATOR SELECTABLE SCAN...... ", 13, 54, "Enter whether operator selectable scan",
     "is to be disabled in this zone."},
}};

// The zone page shows the permissions the options leave to the user.
std::vector<int> zoneFieldsShown(const OptionSet& o) {
  std::vector<int> fields{1, 2};
  if (!o.OPT01) fields.push_back(3);
  if (!o.OPT01 && o.OPT09) fields.push_back(4);
  if (!o.OPT01 && o.OPT11) fields.push_back(5);
  if (o.OPT09) fields.push_back(6);
  return fields;
}

struct ZoneScreen {
  explicit ZoneScreen(Program& program) : p(program) {}

  Program& p;
  int zones = 0;
  int modes = 0;
  int pages = 1;
  int zone = 1;
  int page = 1;            // 1 the zone page, 2 and on the mode pages
  int line = 1;            // 1 to 20 on a mode page
  int field = 1;           // 1 to 6 on the zone page, kInZone or kScanType on a mode page
  std::vector<int> shown;  // the zone page's fields, in order
  std::array<FormField, 6> zoneFields;  // by field number - 1

  CodeplugSession& session() { return p.session; }
  const OptionSet& options() const { return p.session.options; }
  ZoneEntry& entry() { return p.session.working.zone(zone); }
  int firstMode() const { return 1 + kModesPerPage * (page - 2); }
  int mode() const { return firstMode() + line - 1; }
};

int pageOfMode(int m) {
  return 2 + (m - 1) / kModesPerPage;
}
int lineOfMode(int m) {
  return 1 + (m - 1) % kModesPerPage;
}

// Where line l (1 to 20) of a mode page stands: lines 1 to 10 in the left
// block, 11 to 20 in the right one.
int blockBase(int l) {
  return l <= kLinesPerBlock ? 0 : 40;
}
int lineRow(int l) {
  return 11 + (l - 1) % kLinesPerBlock;
}

FormField zoneLetterField(ZoneScreen& s) {
  FormField f;
  f.width = 1;
  f.charClass = charclass::ZoneLetter;
  f.load = [&s] { return std::string(1, zoneLetter(s.zone)); };
  f.shown = f.load;
  f.store = [&s](const std::string& text) {
    const int z = zoneNumber(firstNonBlank(text));
    if (z < 1 || z > s.zones) return refused("Invalid zone.");
    s.zone = z;
    return EntryResult{};
  };
  return f;
}

FormField zoneNameField(ZoneScreen& s) {
  FormField f;
  f.width = kNameLength;
  f.charClass = charclass::Name;
  f.load = [&s] { return loadName(s.entry()); };
  f.shown = f.load;
  f.store = [&s](const std::string& text) { return storeName(text, s.entry()); };
  return f;
}

// A permission shown as its omission: YES when the user may not program it.
FormField permissionField(ZoneScreen& s, int number) {
  const ZoneLine& z = kZoneLines[static_cast<size_t>(number - 1)];
  auto set = [&s, number](bool omit) -> EntryResult {
    ZoneEntry& zone = s.entry();
    switch (number) {
      case 3:
        zone.setModeListProgrammable(!omit);
        return stored();
      case 4:
        setScanListPermission(zone, !omit);
        return stored();
      case 5:
        return setPriorityPermission(zone, !omit);
      default:
        zone.setOperatorScan(!omit);
        return stored();
    }
  };
  auto omitted = [&s, number] {
    const ZoneEntry& zone = s.entry();
    switch (number) {
      case 3:
        return !zone.modeListProgrammable();
      case 4:
        return !zone.scanListProgrammable();
      case 5:
        return !zone.prioritiesProgrammable();
      default:
        return !zone.operatorScan();
    }
  };
  return yesNoField(z.row, z.valueColumn, omitted, set, false, z.prompt1, z.prompt2);
}

void buildZoneFields(ZoneScreen& s) {
  s.zoneFields[0] = zoneLetterField(s);
  s.zoneFields[1] = zoneNameField(s);
  for (int n = 3; n <= 6; ++n) s.zoneFields[static_cast<size_t>(n - 1)] = permissionField(s, n);
  for (size_t i = 0; i < kZoneLines.size(); ++i) {
    FormField& f = s.zoneFields[i];
    f.row = kZoneLines[i].row;
    f.column = kZoneLines[i].valueColumn;
    f.prompt1 = kZoneLines[i].prompt1;
    f.prompt2 = kZoneLines[i].prompt2;
  }
}

ZoneMode zoneMode(ZoneScreen& s, int m) {
  WorkingCodeplug& w = s.session().working;
  return ZoneMode{m, w.mode(m), w.modeCode(m)};
}

// A field of width 3 on the line of mode m, `offset` columns into its block.
FormField lineField(int m, int offset, int charClass, std::string_view prompt1,
                    std::string_view prompt2) {
  const int l = lineOfMode(m);
  FormField f;
  f.row = lineRow(l);
  f.column = blockBase(l) + offset;
  f.width = 3;
  f.charClass = charClass;
  f.prompt1 = prompt1;
  f.prompt2 = prompt2;
  return f;
}

// The IN ZONE and SCAN TYPE fields of mode m on its line.
FormField inZoneField(ZoneScreen& s, int m) {
  FormField f = lineField(m, 18, charclass::YesNo, "Enter whether mode is to be in zone.",
                          "Y = YES, N = NO.");
  f.load = [&s, m] { return std::string(s.entry().hasMode(m) ? "YES" : ""); };
  f.shown = [&s, m] { return std::string(s.entry().hasMode(m) ? "YES" : "   "); };
  f.store = [&s, m](const std::string& text) {
    return setModeInZone(text, zoneMode(s, m), s.entry(), s.options());
  };
  return f;
}

FormField scanTypeField(ZoneScreen& s, int m) {
  FormField f = lineField(m, 24, charclass::ZoneModeType,
                          "Enter whether mode is to be scanned:", "X, R, T, 1 or 2.  L or N = NO.");
  f.load = [&s, m] { return scanTypeText(s.entry(), m); };
  f.shown = [load = f.load] { return rightAligned(load(), 3); };
  f.store = [&s, m](const std::string& text) {
    return enterScanType(text, zoneMode(s, m), s.entry(), s.options());
  };
  return f;
}

FormField currentField(ZoneScreen& s) {
  if (s.page == 1) return s.zoneFields[static_cast<size_t>(s.field - 1)];
  return s.field == kScanType ? scanTypeField(s, s.mode()) : inZoneField(s, s.mode());
}

void showZoneValues(ZoneScreen& s) {
  for (const int n : s.shown) showFormValue(s.p, s.zoneFields[static_cast<size_t>(n - 1)]);
}

// Line l of the current mode page: the mode's number and name, whether it
// is in the zone and its scan type; blank beyond the last mode.
void showModeLine(ZoneScreen& s, int l) {
  Program& p = s.p;
  const int m = s.firstMode() + l - 1;
  const int b = blockBase(l);
  const int row = lineRow(l);
  if (m > s.modes) {
    p.term.putTextAt(row, b + 1, p.attrs.normal, std::string(38, ' '));
    return;
  }
  p.term.putTextAt(row, b + 1, p.attrs.normal, rightAligned(std::to_string(m), 3));
  p.term.putTextAt(row, b + 7, p.attrs.normal, loadName(p.session.working.mode(m)));
  showFormValue(p, inZoneField(s, m));
  if (s.options().OPT09) showFormValue(p, scanTypeField(s, m));
}

void showModeValues(ZoneScreen& s) {
  writePageNumber(s.p, s.page, s.pages);
  for (int l = 1; l <= kModesPerPage; ++l) showModeLine(s, l);
}

void drawZonePage(ZoneScreen& s) {
  Program& p = s.p;
  beginScreen(p, kTitle, kZoneKeys2, kZoneKeys3);
  writePageNumber(p, 1, s.pages);
  for (const int n : s.shown) {
    const ZoneLine& z = kZoneLines[static_cast<size_t>(n - 1)];
    p.term.putTextAt(z.row, 15, p.attrs.normal, z.label);
  }
  showZoneValues(s);
}

// The two blocks of ten lines with their headings, and the joined lines
// between them.
void drawModeBlocks(ZoneScreen& s) {
  Program& p = s.p;
  const uint8_t a = p.attrs.normal;
  for (const int b : {0, 40}) {
    p.term.setCursor(7, b + 1);
    drawRule(p, a, 38);
    drawHeading(p, 8, b + 1, {"MODE", " NO."}, 38);
    drawHeading(p, 8, b + 7, {"MODE", "NAME"}, 0);
    drawHeading(p, 8, b + 17, {" IN", "ZONE"}, 0);
    if (s.options().OPT09) drawHeading(p, 8, b + 23, {"SCAN", "TYPE"}, 0);
  }
  auto put = [&](int row, int column, uint8_t ch) {
    p.term.setCursor(row, column);
    p.term.putChar(ch, a);
  };
  for (int row = 8; row <= 20; ++row) {
    put(row, 39, cp437::SingleVertical);
    put(row, 40, cp437::SingleVertical);
  }
  put(7, 39, cp437::SingleDownLeft);
  put(10, 39, cp437::SingleVerticalLeft);
  put(7, 40, cp437::SingleDownRight);
  put(10, 40, cp437::SingleVerticalRight);
}

void drawModePage(ZoneScreen& s) {
  Program& p = s.p;
  beginScreen(p, kTitle, kModeKeys2, kModeKeys3);
  p.term.putTextAt(6, 12, p.attrs.normal, "ZONE...");
  p.term.putTextAt(6, 19, p.attrs.normal, std::string(1, zoneLetter(s.zone)));
  p.term.putTextAt(6, 30, p.attrs.normal, "ZONE NAME...");
  p.term.putTextAt(6, 42, p.attrs.normal, loadName(s.entry()));
  drawModeBlocks(s);
  showModeValues(s);
}

void drawPage(ZoneScreen& s) {
  if (s.page == 1)
    drawZonePage(s);
  else
    drawModePage(s);
  showFormPrompt(s.p, currentField(s));
}

void setField(ZoneScreen& s, int field) {
  s.field = field;
  showFormPrompt(s.p, currentField(s));
}

// The zone page's fields in their order, wrapping at both ends.
void stepZoneField(ZoneScreen& s, bool forward) {
  const auto at = std::find(s.shown.begin(), s.shown.end(), s.field);
  const int i = at == s.shown.end() ? 1 : static_cast<int>(at - s.shown.begin()) + 1;
  const int n = static_cast<int>(s.shown.size());
  setField(
      s, s.shown[static_cast<size_t>((forward ? nextWrapping(i, n) : previousWrapping(i, n)) - 1)]);
}

// Mode m current on its page; the page's values are shown again when the
// page changes.
void goToMode(ZoneScreen& s, int m) {
  const int page = pageOfMode(m);
  s.line = lineOfMode(m);
  if (page == s.page) return;
  s.page = page;
  showModeValues(s);
}

void nextMode(ZoneScreen& s) {
  goToMode(s, s.mode() >= s.modes ? 1 : s.mode() + 1);
}

void previousMode(ZoneScreen& s) {
  goToMode(s, s.mode() <= 1 ? s.modes : s.mode() - 1);
}

void selectMode(ZoneScreen& s) {
  const NumberPrompt prompt{6, 58, "Mode no...", 68, 13, "Invalid mode number."};
  const int m = askNumber(s.p, prompt, s.modes);
  if (m != 0) goToMode(s, m);
}

// Page 1 and its first field, drawn in full.
void toZonePage(ZoneScreen& s) {
  s.page = 1;
  s.field = 1;
  drawPage(s);
}

// A mode page at line 1: drawn in full from the zone page, its values
// shown again from another mode page.
void toModePage(ZoneScreen& s, int page) {
  s.line = 1;
  if (s.page == 1) {
    s.page = page;
    s.field = kInZone;
    drawPage(s);
  } else {
    s.page = page;
    showModeValues(s);
  }
}

void nextPage(ZoneScreen& s) {
  if (s.page < s.pages)
    toModePage(s, s.page + 1);
  else
    toZonePage(s);
}

void previousPage(ZoneScreen& s) {
  if (s.page == 1)
    toModePage(s, s.pages);
  else if (s.page > 2)
    toModePage(s, s.page - 1);
  else
    toZonePage(s);
}

// The zone page's keys that differ from a mode page's; false for a key it
// does not take.
bool zonePageKey(ZoneScreen& s, int k) {
  switch (k) {
    case key::Enter:
    case key::Tab:
      stepZoneField(s, true);
      return true;
    case key::ShiftTab:
      stepZoneField(s, false);
      return true;
    case key::F2:  // SELECT ZONE
      setField(s, 1);
      return true;
    case key::F3:  // PREVIOUS ZONE
      s.zone = previousWrapping(s.zone, s.zones);
      showZoneValues(s);
      return true;
    case key::F4:  // NEXT ZONE
      s.zone = nextWrapping(s.zone, s.zones);
      showZoneValues(s);
      return true;
    default:
      return false;
  }
}

bool modePageKey(ZoneScreen& s, int k) {
  const bool scanTypes = s.options().OPT09;
  switch (k) {
    case key::Enter:
    case key::Tab:
      if (s.field == kInZone && scanTypes) {
        setField(s, kScanType);
      } else {
        nextMode(s);
        setField(s, kInZone);
      }
      return true;
    case key::ShiftTab:
      if (s.field == kInZone) previousMode(s);
      setField(s, s.field == kInZone && scanTypes ? kScanType : kInZone);
      return true;
    case key::F2:  // SELECT MODE
      selectMode(s);
      return true;
    case key::F3:  // PREVIOUS MODE
      previousMode(s);
      return true;
    case key::F4:  // NEXT MODE
      nextMode(s);
      return true;
    case key::F6:  // SELECT ZONE
      toZonePage(s);
      return true;
    default:
      return false;
  }
}

// Edits the current field once and answers its ending key; false when the
// screen is to be left.
bool editStep(ZoneScreen& s) {
  Program& p = s.p;
  const int k = editFormField(p, currentField(s));
  // An edit can change more than its own value: the zone letter selects a
  // zone, the scan list takes the priorities with it, IN ZONE and SCAN TYPE
  // go together.
  if (s.page == 1)
    showZoneValues(s);
  else
    showModeLine(s, s.line);
  if (k == key::None) return true;       // refused: the same field again
  if (leavesScreen(p, k)) return false;  // F10, or Esc for the MAIN MENU
  if (s.page == 1 ? zonePageKey(s, k) : modePageKey(s, k)) return true;
  switch (k) {
    case key::F1:
      if (helpLeavesScreen(p, {kHelpTitle, kHelpFile, s.page == 1 ? s.field : s.field + 4}))
        return false;
      drawPage(s);
      return true;
    case key::F7:
      if (s.modes == 0) break;
      previousPage(s);
      return true;
    case key::F8:
      if (s.modes == 0) break;
      nextPage(s);
      return true;
    default:
      break;
  }
  refuseKey(p);
  return true;
}

}  // namespace

void runZoneDataScreen(Program& p) {
  ZoneScreen s(p);
  s.zones = std::max(zonesInUse(p.session), 1);
  s.modes = modesInUse(p.session);
  // The zone page and the mode pages; a codeplug without a mode has only
  // the zone page.
  s.pages = s.modes == 0 ? 1 : pageOfMode(s.modes);
  s.shown = zoneFieldsShown(p.session.options);
  buildZoneFields(s);
  drawPage(s);
  while (editStep(s)) {
  }
}

}  // namespace qtr
