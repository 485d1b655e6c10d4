/*
 * Checks the scan resume delay on its way between stored 4 ms units and text: shown to a tenth,
 * offered for editing with more digits, and read back with limits. The number formatting beneath
 * it is checked at the end.
 */
#include "rules/scan_delay.h"

#include <gtest/gtest.h>

#include "rules/number_text.h"

namespace qtr {
namespace {

// 137 units are 548 ms and round down to 0.5; 138 units are 552 ms and round up to 0.6.
TEST(ScanDelay, ShownInSecondsToATenth) {
  struct Case {
    uint16_t units;
    const char* text;
  } cases[] = {{125, "0.5"}, {500, "2.0"}, {60000, "240.0"},
               {0, "0.0"},   {137, "0.5"}, {138, "0.6"}};
  for (const Case& c : cases) EXPECT_EQ(scanDelayText(c.units), c.text) << c.units;
}

// The leading zero is dropped to keep four digits, so 0.5 s is offered as ".5000".
TEST(ScanDelay, OfferedWithFourDigitsAndItsPoint) {
  struct Case {
    uint16_t units;
    const char* text;
  } cases[] = {{125, ".5000"}, {500, "2.000"}, {60000, "240.0"}, {2500, "10.00"}};
  for (const Case& c : cases) EXPECT_EQ(scanDelayOffered(c.units), c.text) << c.units;
}

// Typed seconds are rounded to a tenth and held in 4 ms units; the radio
// takes 0.5 s to 240 s.
TEST(ScanDelay, ReadsTypedSecondsWithinTheRadiosLimits) {
  // Rounding comes before the limits: 0.45 becomes 0.5 and is accepted as 125 units, while 240.05
  // becomes 240.1 and is refused. 2.05 becomes 2.1 s, which is 525 units.
  struct Case {
    const char* typed;
    bool accepted;
    uint16_t units;
  } cases[] = {
      {"0.5", true, 125},    {"2", true, 500},    {" 240.0", true, 60000}, {"2.04", true, 500},
      {"2.05", true, 525},   {"0.45", true, 125}, {"0.44", false, 0},      {"240.05", false, 0},
      {"0", false, 0},       {"", false, 0},      {"-1", false, 0},        {"1e9", false, 0},
      {"3.0ABC", true, 750},
  };
  for (const Case& c : cases) {
    uint16_t units = 7;
    const EntryResult r = readScanDelay(c.typed, units);
    EXPECT_EQ(r.stored, c.accepted) << c.typed;
    EXPECT_EQ(r.error, !c.accepted) << c.typed;
    EXPECT_EQ(units, c.accepted ? c.units : 7) << c.typed;
    if (!c.accepted) {
      ASSERT_TRUE(r.message) << c.typed;
      EXPECT_EQ(r.message->line1, "Scan resume delay time entered is");
      EXPECT_EQ(r.message->line2, "invalid.");
    }
  }
}

// Shorter numbers are padded on the left; without a width there is no padding.
TEST(FixedText, PadsToItsWidth) {
  EXPECT_EQ(fixedText(464.4, 1, 5), "464.4");
  EXPECT_EQ(fixedText(2.7, 1, 5), "  2.7");
  EXPECT_EQ(fixedText(0.251, 2), "0.25");
}

}  // namespace
}  // namespace qtr
