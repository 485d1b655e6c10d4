/*
 * Lays out the zones of the report: a summary table with one row per zone, and for each zone a
 * table of its modes in up to four groups side by side. The functions only return lines; the
 * caller prints them and picks the zones with zoneHasModes. Heading, rows and closing line must
 * get the same options and mode count, since each works out its columns from these alone. Columns
 * an option removes are filled with blanks, so that those to the right keep their place.
 */
#include "print/zone_tables.h"

#include <algorithm>

#include "print/page_header.h"
#include "print/text_format.h"
#include "rules/zone_letters.h"
#include "rules/zone_rules.h"

namespace qtr {

namespace {

constexpr int kGroups = 4;
// The width of what cell returns: 3 + 4 + 3 + 2 + 3 + 1. Two blanks and four groups of 3 + 16 make
// 78 columns, within the 80 of a printer line.
constexpr int kCellWidth = 16;

std::string yesNo(bool yes) {
  // NO carries a blank so that both answers take three columns.
  return yes ? "YES" : "NO ";
}

std::string summarySeparator() {
  return blanks(11) + repeated('=', 57);
}

std::string cellSeparator() {
  return repeated('=', kCellWidth);
}

// The mode of group k (from 1) in row r; 0 when the group has none there.
int modeAt(int k, int r, int modeCount) {
  // Row 5 of group 3 is mode 40 * 2 + 5 = 85.
  const int m = kZoneRowsPerPage * (k - 1) + r;
  return m <= modeCount ? m : 0;
}

// Groups fill from the left, so counting stops at the first without a mode: with 85 modes, row 5
// has three groups and row 6 has two.
int groupsInRow(int r, int modeCount) {
  int groups = 0;
  while (groups < kGroups && modeAt(groups + 1, r, modeCount) != 0) ++groups;
  return groups;
}

std::string cell(const ZoneEntry& zone, int m, const OptionSet& o) {
  return formatText("%3d", m) + blanks(4) + (zone.hasMode(m) ? "YES" : blanks(3)) + blanks(2) +
         (o.OPT09 ? rightAligned(scanTypeText(zone, m), 3) : blanks(3)) + blanks(1);
}

int lastRow(int modeCount) {
  return std::min(kZoneRowsPerPage, modeCount);
}

}  // namespace

bool zoneHasModes(const ZoneEntry& zone, int modeCount) {
  for (int m = 1; m <= modeCount; ++m)
    if ((zone.modeByte(m) & (ZoneEntry::kInZone | ZoneEntry::kExplicitScanType)) != 0) return true;
  return false;
}

std::vector<std::string> zoneSummaryHeading(const OptionSet& o) {
  std::vector<std::string> lines;
  if (!o.OPT01) {
    lines.push_back(blanks(33) + "OMIT USER PROGRAMMING OF:");
    lines.push_back(blanks(32) + repeated('-', 27));
  } else {
    // Two empty lines keep the heading as tall as it is with the omit columns.
    lines.insert(lines.end(), {"", ""});
  }
  std::string b = blanks(21) + "ZONE";
  std::string c = blanks(11) + "ZONE      NAME";
  if (!o.OPT01) {
    b += blanks(9) + "MODE" + (o.OPT09 ? blanks(4) + "SCAN" : blanks(8));
    c += blanks(9) + "LIST";
    if (o.OPT09) {
      c += blanks(4) + "LIST" + (o.OPT11 ? blanks(3) + "PRIORITIES" : blanks(13));
    } else {
      c += blanks(21);
    }
  } else {
    b += blanks(21);
    c += blanks(34);
  }
  if (o.OPT09) {
    b += blanks(15) + "DISABLE";
    c += blanks(3) + "SCAN";
  }
  lines.push_back(b);
  lines.push_back(c);
  lines.push_back(summarySeparator());
  return lines;
}

// The summary says YES where a zone's bit is clear: that is omitted or disabled.
std::string zoneSummaryRow(const ZoneEntry& zone, int z, const OptionSet& o) {
  std::string row = blanks(13) + zoneLetter(z) + blanks(6) + nameText(zone.name());
  if (!o.OPT01) {
    row += blanks(7) + yesNo(!zone.modeListProgrammable());
    if (o.OPT09) {
      row += blanks(5) + yesNo(!zone.scanListProgrammable());
      row += o.OPT11 ? blanks(7) + yesNo(!zone.prioritiesProgrammable()) : blanks(10);
    } else {
      row += blanks(18);
    }
  } else {
    // As wide as the omit columns together, 7 + 3 + 18, so the scan column stays in place.
    row += blanks(28);
  }
  if (o.OPT09) row += blanks(7) + yesNo(!zone.operatorScan());
  return row;
}

std::string zoneSummaryClosing() {
  return summarySeparator();
}

std::vector<std::string> zoneTableHeading(const ZoneEntry& zone, int z, int modeCount,
                                          const OptionSet& o) {
  std::vector<std::string> lines = sectionTitle("ZONE DATA:");
  lines.push_back(withoutTrailingBlanks(
      formatText("     ZONE: %c             ZONE NAME: ", zoneLetter(z)) + nameText(zone.name())));
  lines.emplace_back("");
  // A group that has modes at all has one in row 1, so this row gives the number of groups on the
  // page.
  const int groups = groupsInRow(1, modeCount);
  const std::string scan = o.OPT09 ? "SCAN" : blanks(4);
  const std::string type = o.OPT09 ? "TYPE" : blanks(4);
  for (const std::string& heading :
       {cellSeparator(), "MODE" + blanks(3) + "IN" + blanks(3) + scan,
        " NO." + blanks(2) + "ZONE" + blanks(2) + type, cellSeparator()}) {
    std::string line = blanks(2);
    for (int k = 1; k <= groups; ++k) line += blanks(3) + heading;
    lines.push_back(line);
  }
  return lines;
}

std::string zoneTableRow(const ZoneEntry& zone, int r, int modeCount, const OptionSet& o) {
  std::string line = blanks(2);
  for (int k = 1; k <= kGroups; ++k) {
    const int m = modeAt(k, r, modeCount);
    if (m == 0) continue;
    line += blanks(3) + cell(zone, m, o);
    // The next group ended in the row above: close it under its last mode.
    if (r > 1 && kZoneRowsPerPage * k + r == modeCount + 1) line += blanks(3) + cellSeparator();
  }
  return line;
}

std::string zoneTableClosing(int modeCount) {
  std::string line = blanks(2);
  // Only groups that reach the last row are closed here: with 85 modes, row 40 holds modes 40 and
  // 80 and gets two separators, as zoneTableRow has closed the third group already.
  const int groups = groupsInRow(lastRow(modeCount), modeCount);
  for (int k = 1; k <= groups; ++k) line += blanks(3) + cellSeparator();
  return line;
}

}  // namespace qtr
