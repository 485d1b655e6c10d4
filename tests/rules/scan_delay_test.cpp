/*
 * Checks the seconds text of a stored delay and the left padding of fixed-point text.
 */
#include "rules/scan_delay.h"

#include <gtest/gtest.h>

#include "rules/number_text.h"

namespace qtr {
namespace {

TEST(ScanDelay, ShownInSecondsToATenth) {
  // One unit is 4 ms: 137 units are 0.548 s, shown as 0.5, and 138 are 0.552 s, shown as 0.6.
  struct Case {
    uint16_t units;
    const char* text;
  } cases[] = {{125, "0.5"}, {500, "2.0"}, {60000, "240.0"},
               {0, "0.0"},   {137, "0.5"}, {138, "0.6"}};
  for (const Case& c : cases) EXPECT_EQ(scanDelayText(c.units), c.text) << c.units;
}

TEST(FixedText, PadsToItsWidth) {
  EXPECT_EQ(fixedText(464.4, 1, 5), "464.4");
  EXPECT_EQ(fixedText(2.7, 1, 5), "  2.7");
  EXPECT_EQ(fixedText(0.251, 2), "0.25");
}

}  // namespace
}  // namespace qtr
