/*
 * Edits and displays how a mode takes part in a zone. The state is spread over the zone's mode
 * byte (membership, explicit flag, scan type) and its three priority references, which have to be
 * changed together. A typed scan type is first checked against the mode, the options and the
 * priorities already given, and only then written. When a mode's receive code changes, the stored
 * types are brought into line with the new default. The front-panel permissions are separate flags
 * of the zone.
 */
#include "rules/zone_rules.h"

#include "base/text.h"

namespace qtr {
namespace {

constexpr uint8_t kInZone = ZoneEntry::kInZone;
constexpr uint8_t kExplicit = ZoneEntry::kExplicitScanType;
constexpr uint8_t kKept = ZoneEntry::kKeptBit;
constexpr uint8_t kTypeMask = ZoneEntry::kScanTypeMask;

bool validMode(int m) {
  return m >= 1 && m <= kMaxModes;
}

bool contains(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

// The references are consecutive bytes and `which` is not checked, so it must be 1 to 3.
uint8_t& priority(ZoneEntry& zone, int which) {
  return zone.bytes[ZoneEntry::kPriority1 + static_cast<size_t>(which - 1)];
}
uint8_t priority(const ZoneEntry& zone, int which) {
  return zone.bytes[ZoneEntry::kPriority1 + static_cast<size_t>(which - 1)];
}

// An empty reference holds 0, which matches no valid mode number.
bool isPriority(const ZoneEntry& zone, int which, int m) {
  return priority(zone, which) == m;
}

EntryResult accepted() {
  return stored();
}

}  // namespace

EntryResult setModeInZone(std::string_view text, const ZoneMode& mode, ZoneEntry& zone,
                          const OptionSet& options) {
  const int m = mode.number;
  if (!validMode(m)) return refused("Invalid mode number.");
  uint8_t& byte = zone.modeByte(m);
  switch (firstNonBlank(text)) {
    case 'Y':
      if (mode.entry.isBlank()) {
        return refused("This mode has BLANK RX and TX", "frequencies.  Cannot add it to zone.");
      }
      // Only the membership bit is set; the scan type bits stay as they were.
      byte = static_cast<uint8_t>(byte | kInZone);
      return accepted();
    case 'N':
    case 'B':
    case '\0':
      byte = static_cast<uint8_t>(byte & ~kInZone);
      if (options.OPT09) {
        for (int which = 1; which <= 3; ++which) {
          if (isPriority(zone, which, m)) priority(zone, which) = 0;
        }
        // Only the kept bit survives, so an explicit choice is dropped along with the membership.
        // For a mode whose default is X, 0xC2 first becomes 0x42 and then 0x01. A type of 0 (L) is
        // left alone.
        if ((byte & kTypeMask) != 0) {
          byte = static_cast<uint8_t>((byte & kKept) |
                                      scanTypeCode(defaultScanType(mode.entry, mode.code)));
        }
      }
      return accepted();
    default:
      return {};
  }
}

EntryResult checkScanType(std::string_view typed, const ZoneMode& mode, const ZoneEntry& zone,
                          const OptionSet& options) {
  const int m = mode.number;
  if (!validMode(m)) return refused("Invalid mode number.");
  const std::string text = upperCase(typed);
  switch (firstNonBlank(text)) {
    case '\0':
    case 'L':
    case 'B':
    case 'N':
      return accepted();
    case 'R':
    case 'T':
    case 'X':
    case '2':
    case '1':
      if (contains(text, '1')) {
        if (!options.OPT11) return refused("Priority requires option OPT11");
        // Entering the priority again for the mode that holds it is accepted. The value 0xFF
        // counts as assigned, because it is neither 0 nor this mode's number.
        if (priority(zone, 1) != 0 && !isPriority(zone, 1, m)) {
          return refused("Priority 1 is already assigned.");
        }
      }
      if (contains(text, '2')) {
        if (!options.OPT11) return refused("Priority requires option OPT11.");
        if (priority(zone, 2) != 0 && !isPriority(zone, 2, m)) {
          return refused("Priority 2 is already assigned");
        }
      }
      // A default of X means there is no receive code or operator selection for R or T to go by.
      // The letters are searched anywhere in the text, so 1R is tested as well.
      if ((contains(text, 'R') || contains(text, 'T')) &&
          defaultScanType(mode.entry, mode.code) == ScanType::X) {
        return refused("This mode has RX CT/DCS = CSQ.", "Cannot scan it for CT/DCS.");
      }
      // A mode with only a transmit frequency can be in a zone, but has nothing to receive while
      // scanning.
      if (mode.entry.rxWord() == kBlankSynthWord) {
        return refused("This mode has BLANK RX frequency.", "Cannot scan it.");
      }
      return accepted();
    case '?':
      return {};
    default:
      return refused("Invalid scan type entered.");
  }
}

// The text must have passed checkScanType. Priorities are released whatever the text says, so even
// "?" would cost the mode its priority here.
void writeScanType(std::string_view typed, const ZoneMode& mode, ZoneEntry& zone) {
  const int m = mode.number;
  if (!validMode(m)) return;
  const std::string text = upperCase(typed);
  const uint8_t d = scanTypeCode(defaultScanType(mode.entry, mode.code));
  const char c = firstNonBlank(text);
  const bool toDefault = c == '\0' || c == 'B' || c == 'N';

  // The mode gives up the first priority it held.
  for (int which = 1; which <= 3; ++which) {
    // Release comes before assignment, so X1 on a mode holding priority 2 moves it to priority 1
    // instead of leaving it in both.
    if (isPriority(zone, which, m)) {
      priority(zone, which) = 0;
      break;
    }
  }

  uint8_t& byte = zone.modeByte(m);
  // This clears the membership bit too; the step after the switch sets it again.
  const auto explicitType = [&](uint8_t type) {
    byte = static_cast<uint8_t>((byte & kKept) | kExplicit | type);
  };
  switch (c) {
    case '1':
      priority(zone, 1) = static_cast<uint8_t>(m);
      explicitType(d);
      break;
    case '2':
      priority(zone, 2) = static_cast<uint8_t>(m);
      explicitType(d);
      break;
    case 'X':
      explicitType(scanTypeCode(ScanType::X));
      break;
    case 'T':
      explicitType(scanTypeCode(ScanType::T));
      break;
    case 'R':
      explicitType(scanTypeCode(ScanType::R));
      break;
    default:
      break;
  }
  const bool joins = c == '1' || c == '2' || c == 'X' || c == 'T' || c == 'R';
  // Choosing a scanned type also brings a mode into the zone. With the kept bit clear, X1 for mode
  // 5 makes the byte 0x41, then 0xC1, and reference 1 becomes 5.
  if (joins) byte = static_cast<uint8_t>(byte | kInZone);
  // A leading 1 or 2 was dealt with in the switch. After a letter, 1 wins over 2, so X12 assigns
  // priority 1 only.
  if (c == 'X' || c == 'T' || c == 'R') {
    if (contains(text, '1')) {
      priority(zone, 1) = static_cast<uint8_t>(m);
    } else if (contains(text, '2')) {
      priority(zone, 2) = static_cast<uint8_t>(m);
    }
  }
  // Membership is preserved, so a mode outside the zone stays outside. With the explicit bit gone,
  // the type can follow later code changes.
  if (toDefault) byte = static_cast<uint8_t>((byte & (kInZone | kKept)) | d);
  if (c == 'L') byte = static_cast<uint8_t>(byte & (kInZone | kKept));
}

EntryResult enterScanType(std::string_view text, const ZoneMode& mode, ZoneEntry& zone,
                          const OptionSet& options) {
  EntryResult result = checkScanType(text, mode, zone, options);
  if (result.stored) writeScanType(text, mode, zone);
  return result;
}

std::string scanTypeText(const ZoneEntry& zone, int m) {
  if (!validMode(m)) return "";
  const uint8_t byte = zone.modeByte(m);
  const uint8_t t = byte & kTypeMask;
  const bool anyPriority =
      isPriority(zone, 1, m) || isPriority(zone, 2, m) || isPriority(zone, 3, m);
  if ((byte & kExplicit) != 0 || anyPriority) {
    // Type 0 or a type above 3 has no letter and shows as "?". A byte of 0xC3 with the mode in
    // reference 2 gives R2.
    std::string text(1, t >= 1 && t <= 3 ? "XTR"[t - 1] : '?');
    if (isPriority(zone, 1, m)) {
      text += '1';
    } else if (isPriority(zone, 2, m)) {
      text += '2';
    } else if (isPriority(zone, 3, m)) {
      text += '3';
    }
    return text;
  }
  // A default type other than L shows as an empty field, so 0x81 without a priority gives "".
  return t == 0 ? "L" : "";
}

void updateScanTypesForCode(const ZoneMode& mode, std::span<ZoneEntry> zones) {
  const int m = mode.number;
  if (!validMode(m)) return;
  const ScanType d = defaultScanType(mode.entry, mode.code);
  for (ZoneEntry& zone : zones) {
    uint8_t& byte = zone.modeByte(m);
    const uint8_t t = byte & kTypeMask;
    if (d == ScanType::X) {
      // T and R need a receive code, so even an explicit choice falls back to X, with its explicit
      // bit kept: 0xC3 becomes 0xC1.
      if (t == 2 || t == 3) byte = static_cast<uint8_t>((byte & ~kTypeMask) | 1);
    } else if (d == ScanType::R) {
      // Only default types move up to R: 0x81 becomes 0x83, while an explicit X (0xC1) and L stay.
      if ((byte & kExplicit) == 0 && (t == 1 || t == 2)) {
        byte = static_cast<uint8_t>((byte & ~kTypeMask) | 3);
      }
    }
  }
}

void setScanListPermission(ZoneEntry& zone, bool programmable) {
  zone.setScanListProgrammable(programmable);
  // Keeps the rule that priorities are never programmable without the scan list;
  // setPriorityPermission guards the same rule from its side.
  if (!programmable) zone.setPrioritiesProgrammable(false);
}

EntryResult setPriorityPermission(ZoneEntry& zone, bool programmable) {
  if (programmable && !zone.scanListProgrammable())
    return refused("Must enable user programming of scan", "list first.");
  zone.setPrioritiesProgrammable(programmable);
  return stored();
}

}  // namespace qtr
