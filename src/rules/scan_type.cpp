/*
 * Chooses R or X from one mode flag and the pair's first two bytes, both zero meaning no receive
 * code.
 */
#include "rules/scan_type.h"

namespace qtr {

ScanType defaultScanType(const ModeEntry& mode, const CodePair& pair) {
  const bool operatorSelectableCode = (mode.flags() & 0x80) != 0;
  const bool hasReceiveCode = pair.bytes[0] != 0 || pair.bytes[1] != 0;
  return operatorSelectableCode || hasReceiveCode ? ScanType::R : ScanType::X;
}

}  // namespace qtr
