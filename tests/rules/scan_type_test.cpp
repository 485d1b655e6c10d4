#include "rules/scan_type.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

TEST(DefaultScanType, ReceiveCodeOrOperatorSelectableCodeGivesR) {
  struct Case {
    uint8_t flags;
    CodePair pair;
    ScanType type;
  } cases[] = {
      {0x07, {}, ScanType::X},
      {0x87, {}, ScanType::R},                          // operator selectable CT/DCS
      {0x47, {}, ScanType::X},                          // bit 6 alone does not count
      {0x07, {{0x00, 0x23, 0x00, 0x00}}, ScanType::R},  // receive code
      {0x07, {{0x80, 0x00, 0x00, 0x00}}, ScanType::R},
      {0x07, {{0x00, 0x00, 0x00, 0x23}}, ScanType::X},  // transmit code only
  };
  for (const Case& c : cases) {
    ModeEntry mode;
    mode.bytes[ModeEntry::kFlags] = c.flags;
    EXPECT_EQ(defaultScanType(mode, c.pair), c.type) << int(c.flags);
  }
  EXPECT_EQ(scanTypeCode(ScanType::R), 3);
}

}  // namespace
}  // namespace qtr
