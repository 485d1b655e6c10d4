#pragma once
// Zone membership, scan types and priorities of the modes of a zone.
//
// A zone's mode byte for mode m: bit 7 in the zone, bit 6 scan type chosen
// explicitly (otherwise the mode's default), bit 5 kept, bits 0-4 the scan
// type (0 L not scanned, 1 X, 2 T, 3 R). Priority references 1 to 3 (bytes
// 12 to 14) hold the number of the priority mode, 0 for none; 0xFF in
// reference 1 means the priority follows the mode selector (OPT10).
#include <span>
#include <string>
#include <string_view>

#include "base/entry_result.h"
#include "codeplug/option_set.h"
#include "codeplug/records.h"
#include "rules/scan_type.h"

namespace qtr {

// The facts of mode m that the zone rules look at: its record (frequencies
// and flags) and its code pair (the receive code).
struct ZoneMode {
  int number = 0;  // 1 to 128
  const ModeEntry& entry;
  const CodePair& code;
};

// The IN ZONE field: Y puts the mode into the zone (not a mode with both
// frequencies blank), N, B or an empty field takes it out; anything else
// changes nothing.
EntryResult setModeInZone(std::string_view text, const ZoneMode& mode, ZoneEntry& zone,
                          const OptionSet& options);

// The SCAN TYPE field: L, X, T, R, 1, 2 and combinations such as X1 or R2;
// N, B or an empty field returns the mode to its default type.
EntryResult enterScanType(std::string_view text, const ZoneMode& mode, ZoneEntry& zone,
                          const OptionSet& options);
// The same in two steps. The check writes nothing: it refuses an entry
// that cannot be, gives `stored` for one that may be written, and neither
// for one that changes nothing (?). The write takes an entry the check let
// through.
EntryResult checkScanType(std::string_view text, const ZoneMode& mode, const ZoneEntry& zone,
                          const OptionSet& options);
void writeScanType(std::string_view text, const ZoneMode& mode, ZoneEntry& zone);

// The front-panel permissions of the zone page. Omitting the scan list
// omits the priorities with it; the priorities may be let in only while the
// scan list is ("Must enable user programming of scan" / "list first.").
void setScanListPermission(ZoneEntry& zone, bool programmable);
EntryResult setPriorityPermission(ZoneEntry& zone, bool programmable);

// The text shown in the SCAN TYPE column, at most 3 characters.
std::string scanTypeText(const ZoneEntry& zone, int m);

// After the receive code of a mode changed: its scan type follows its new
// default in every zone given (the zones in use).
void updateScanTypesForCode(const ZoneMode& mode, std::span<ZoneEntry> zones);

}  // namespace qtr
