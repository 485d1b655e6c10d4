#include "codeplug/option_labels.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

TEST(OptionLabels, CodesRunFromOpt01ToOpt31) {
  EXPECT_EQ(optionCode(1), "OPT01");
  EXPECT_EQ(optionCode(9), "OPT09");
  EXPECT_EQ(optionCode(31), "OPT31");
  EXPECT_EQ(kOptionNames[8], "OPERATOR SELECTABLE SCAN");
  EXPECT_EQ(kOptionNames[30], "PROPER CODE DETECT");
}

TEST(OptionLabels, ValuesAsTheOptionsScreenShowsThem) {
  struct Case {
    uint16_t timer, duration;
    int option;
    const char* text;
  } cases[] = {
      {60, 1015, 5, "NO"},           {0, 1015, 5, "YES"},
      {60, 1015, 6, "NO"},           {0, 1015, 6, "NO"},
      {90, 1015, 6, "90 seconds"},   {210, 1015, 6, "210 seconds"},
      {60, 1015, 19, "NO"},          {60, 245, 19, "0.25 seconds"},
      {60, 490, 19, "0.5 seconds"},  {60, 1505, 19, "1.5 seconds"},
      {60, 1995, 19, "2.0 seconds"}, {60, 5005, 19, "5.0 seconds"},
  };
  for (const Case& c : cases) {
    OptionSet o;
    o.timeOutTimer = c.timer;
    o.singletoneDuration = c.duration;
    EXPECT_EQ(optionValueText(o, c.option), c.text)
        << c.option << " " << c.timer << " " << c.duration;
  }
}

TEST(OptionLabels, EveryFlagShowsYesWhenOn) {
  for (int n = 1; n <= kOptionCount; ++n) {
    if (n == 5 || n == 6 || n == 19) continue;
    OptionSet o;
    EXPECT_EQ(optionValueText(o, n), "NO") << n;
    // Each flag set on its own shows YES for its option alone.
    bool* flags[] = {&o.OPT01, &o.OPT02, &o.OPT03, &o.OPT04, &o.OPT07, &o.OPT08, &o.OPT09,
                     &o.OPT10, &o.OPT11, &o.OPT12, &o.OPT13, &o.OPT14, &o.OPT15, &o.OPT16,
                     &o.OPT17, &o.OPT18, &o.OPT20, &o.OPT21, &o.OPT22, &o.OPT23, &o.OPT24,
                     &o.OPT25, &o.OPT26, &o.OPT27, &o.OPT28, &o.OPT29, &o.OPT30, &o.OPT31};
    const int index = n - (n > 19 ? 3 : n > 6 ? 2 : 0) - 1;
    *flags[index] = true;
    EXPECT_EQ(optionValueText(o, n), "YES") << n;
    for (int other = 1; other <= kOptionCount; ++other)
      if (other != n) {
        EXPECT_FALSE(optionFlag(o, other)) << n << " " << other;
      }
  }
}

}  // namespace
}  // namespace qtr
