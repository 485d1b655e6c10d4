/*
 * Checks the text side of the option list: the code and name of an option by its number, and the
 * setting text that optionSettingText builds from an OptionSet.
 */
#include "codeplug/option_labels.h"

#include <gtest/gtest.h>

#include "codeplug/option_rules_table.h"

namespace qtr {
namespace {

TEST(OptionLabels, CodesRunFromOpt01ToOpt31) {
  EXPECT_EQ(optionCode(1), "OPT01");
  EXPECT_EQ(optionCode(9), "OPT09");
  EXPECT_EQ(optionCode(31), "OPT31");
  // Names are stored from index 0, so option n sits at n - 1: index 8 belongs to OPT09.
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
    EXPECT_EQ(optionSettingText(o, c.option), c.text)
        << c.option << " " << c.timer << " " << c.duration;
  }
}

TEST(OptionLabels, EveryFlagShowsYesWhenOn) {
  for (int n = 1; n <= kOptionCount; ++n) {
    // OPT05, OPT06 and OPT19 have no yes/no member to set; their text comes from timeOutTimer and
    // singletoneDuration, so optionFlag is not used for them.
    if (n == 5 || n == 6 || n == 19) continue;
    OptionSet o;
    EXPECT_EQ(optionSettingText(o, n), "NO") << n;
    o.*optionFlag(n) = true;
    EXPECT_EQ(optionSettingText(o, n), "YES") << n;
  }
}

}  // namespace
}  // namespace qtr
