#pragma once
// The zones in the report: the summary of every zone that has modes, then
// one page per such zone with the modes in up to four column groups of 40
// (group k holds modes 40k - 39 to 40k, row r the modes r, r + 40, r + 80
// and r + 120 that exist).
#include <string>
#include <vector>

#include "codeplug/session.h"

namespace qtr {

inline constexpr int kZoneRowsPerPage = 40;

// A zone has a mode when the mode's byte in the zone marks it as in the
// zone or gives it a scan type of its own; modes 1 to modeCount count.
bool zoneHasModes(const ZoneEntry& zone, int modeCount);

// The summary: its heading, one row per zone (z from 1), its closing line.
std::vector<std::string> zoneSummaryHeading(const OptionSet& options);
std::string zoneSummaryRow(const ZoneEntry& zone, int z, const OptionSet& options);
std::string zoneSummaryClosing();

// The page of zone z: the zone's letter and name, then the heading of as
// many column groups as row 1 has modes.
std::vector<std::string> zoneTableHeading(const ZoneEntry& zone, int z, int modeCount,
                                          const OptionSet& options);
// Row r, from 1 to min(40, modeCount).
std::string zoneTableRow(const ZoneEntry& zone, int r, int modeCount, const OptionSet& options);
// The line under the last row: a separator under every group of that row.
std::string zoneTableClosing(int modeCount);

}  // namespace qtr
