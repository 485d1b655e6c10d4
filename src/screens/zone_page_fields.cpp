/*
 * Builds the form fields of the zone page from a table of lines and a set of callbacks. The
 * callbacks look the zone up through the caller's zone number each time they run, so a new letter
 * makes the name and permission fields show another zone without being rebuilt. The session and
 * that number therefore have to outlive the fields. Field numbers 1 to 6 tie together the table,
 * the option rule, the callbacks and the help sections.
 */
#include "screens/zone_page_fields.h"

#include <array>
#include <functional>
#include <string>

#include "base/text.h"
#include "rules/names.h"
#include "rules/zone_letters.h"
#include "rules/zone_rules.h"
#include "screens/data_fields.h"
#include "tui/field_editor.h"

namespace qtr {

namespace {

struct ZoneLine {
  std::string_view label;  // at column 15
  int row;
  int valueColumn;
  std::string_view prompt1, prompt2;
};

constexpr std::string_view kLockedOut = "is to be locked out from front panel.";
// Field n is element n - 1, so a line moved here would get another field's callbacks.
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

// Whether the zone page shows field n: the permissions the options leave
// to the user.
bool zoneFieldShown(const OptionSet& o, int n) {
  // OPT01 hides 3, 4 and 5 whatever the other options say, but not 6. With OPT01 and OPT11 off and
  // OPT09 on, the page shows 1, 2, 3, 4 and 6.
  switch (n) {
    case 3:
      return !o.OPT01;
    case 4:
      return !o.OPT01 && o.OPT09;
    case 5:
      return !o.OPT01 && o.OPT11;
    case 6:
      return o.OPT09;
    default:
      return true;
  }
}

// The zone the fields show, as it stands when they are edited.
using ShownZone = std::function<ZoneEntry&()>;

FormField zoneLetterField(int& zone, int zones) {
  FormField f;
  f.width = 1;
  f.charClass = charclass::ZoneLetter;
  f.load = [&zone] { return std::string(1, zoneLetter(zone)); };
  f.shown = f.load;
  f.store = [&zone, zones](const std::string& text) {
    // With 3 zones, a letter that gives 4 is refused and the shown zone stays as it was.
    const int z = zoneNumber(firstNonBlank(text));
    if (z < 1 || z > zones) return refused("Invalid zone.");
    // Storing a letter changes no codeplug data; it moves the whole page to another zone through
    // the caller's variable.
    zone = z;
    return EntryResult{};
  };
  return f;
}

FormField zoneNameField(const ShownZone& shown) {
  FormField f;
  f.width = kNameLength;
  f.charClass = charclass::Name;
  f.load = [shown] { return loadName(shown()); };
  f.shown = f.load;
  f.store = [shown](const std::string& text) { return storeName(text, shown()); };
  return f;
}

// A permission shown as its omission: YES when the user may not program it.
FormField permissionField(const ShownZone& shown, int number) {
  const ZoneLine& z = kZoneLines[static_cast<size_t>(number - 1)];
  // The answer is the opposite of what the zone holds: YES arrives as true and sets the permission
  // to false. The reading side below negates in the same way, and the two have to stay in step.
  auto set = [shown, number](bool omit) -> EntryResult {
    ZoneEntry& zone = shown();
    switch (number) {
      case 3:
        zone.setModeListProgrammable(!omit);
        return stored();
      case 4:
        setScanListPermission(zone, !omit);
        return stored();
      case 5:
        // This rule's own result is passed on, where the other cases report a plain store.
        return setPriorityPermission(zone, !omit);
      default:
        zone.setOperatorScan(!omit);
        return stored();
    }
  };
  auto omitted = [shown, number] {
    const ZoneEntry& zone = shown();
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

}  // namespace

std::vector<FormField> zonePageFields(CodeplugSession& session, int& zone, int zones) {
  // Both are captured by reference, so a change of `zone` takes effect at the next call.
  const ShownZone shown = [&session, &zone]() -> ZoneEntry& { return session.working.zone(zone); };
  std::vector<FormField> fields;
  for (int n = 1; n <= 6; ++n) {
    // A hidden field leaves no gap, so a place in the vector is not a field number. With OPT01 and
    // OPT09 on, the fields are 1, 2 and 6, and the third element is field 6.
    if (!zoneFieldShown(session.options, n)) continue;
    FormField f = n == 1   ? zoneLetterField(zone, zones)
                  : n == 2 ? zoneNameField(shown)
                           : permissionField(shown, n);
    const ZoneLine& z = kZoneLines[static_cast<size_t>(n - 1)];
    f.row = z.row;
    f.column = z.valueColumn;
    f.prompt1 = z.prompt1;
    f.prompt2 = z.prompt2;
    // Keeps the field number with the field; the page finds the label by it.
    f.helpSection = n;
    fields.push_back(f);
  }
  return fields;
}

std::string_view zonePageLabel(int n) {
  // Expects a field number from 1 to 6, not a place in the vector.
  return kZoneLines[static_cast<size_t>(n - 1)].label;
}

}  // namespace qtr
