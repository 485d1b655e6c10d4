/*
 * Pins the frequency rules with literal tables in MHz: the limits of each range, the text shown
 * for a frequency, and how far apart receive frequencies may lie. A frequency of 0.0 stands for a
 * blank mode, which the spread and split checks expect to be skipped. The separation cases at the
 * end turn such spreads into a yes or no answer per range.
 */
#include "rules/frequency.h"

#include <gtest/gtest.h>

#include <vector>

namespace qtr {
namespace {

TEST(FrequencyRange, HardLimitsAreInclusiveAndOnlyForRangesOneToFour) {
  struct Case {
    FrequencyRange range;
    double f;
    bool out;
    bool outsideNormal;
  };
  // The hard limits lie 2 MHz beyond the normal ones. In range 1, 164.0 is still accepted but lies
  // outside 136-162, while 164.005 fails both checks. Ranges 0 and 5 have no limits, so neither
  // check objects.
  const Case cases[] = {
      {1, 134.0, false, true},  {1, 133.995, true, true},   {1, 136.0, false, false},
      {1, 162.0, false, false}, {1, 164.0, false, true},    {1, 164.005, true, true},
      {2, 144.0, false, true},  {2, 176.0, false, true},    {2, 176.005, true, true},
      {2, 146.0, false, false}, {3, 401.0, false, true},    {3, 432.0, false, true},
      {3, 400.995, true, true}, {3, 403.0, false, false},   {4, 438.0, false, true},
      {4, 472.0, false, true},  {4, 472.00625, true, true}, {4, 470.0, false, false},
      {0, 5.0, false, false},   {5, 5.0, false, false},     {1, 0.0, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isOutOfRange(c.f, c.range), c.out) << int(c.range) << " " << c.f;
    EXPECT_EQ(isOutsideNormalRange(c.f, c.range), c.outsideNormal) << int(c.range) << " " << c.f;
  }
  EXPECT_STREQ(rangeLimits(1)->text, "136-162 MHz");
  EXPECT_STREQ(rangeLimits(2)->text, "146-174 MHz");
  EXPECT_STREQ(rangeLimits(3)->text, "403-430 MHz");
  EXPECT_STREQ(rangeLimits(4)->text, "440-470 MHz");
  // An unknown range gives an empty result, so callers must test it before reading the text.
  EXPECT_FALSE(rangeLimits(0));
  EXPECT_FALSE(rangeLimits(5));
}

TEST(FrequencyText, SevenDigitsRoundedHalfUpOnTheDecimalString) {
  struct Case {
    double f;
    const char* text;
  };
  // Leading zeros do not count as digits, so 0.32 gets seven decimals. In 99.99999995 the carry
  // adds a digit before the point, and one decimal is dropped to keep seven.
  const Case cases[] = {
      {412.55, "412.5500"},
      {156.55, "156.5500"},
      {460.00625, "460.0063"},
      {460.00624999999997, "460.0063"},  // what the 6.25 kHz word decodes to
      {460.01875, "460.0188"},
      {460.0125, "460.0125"},
      {460.00624, "460.0062"},
      {99.99999995, "100.0000"},
      {23.4, "23.40000"},
      {0.32, "0.3200000"},
  };
  for (const Case& c : cases) EXPECT_EQ(frequencyDigits(c.f), c.text) << c.f;
  // Zero has to be recognised before the range check, which would call it out of range.
  EXPECT_EQ(frequencyText(0.0, 1), "BLANK ");
  EXPECT_EQ(frequencyText(164.005, 1), "INVALID");
  EXPECT_EQ(frequencyText(164.0, 1), "164.0000");
  EXPECT_EQ(frequencyText(150.0, 3), "INVALID");
  EXPECT_EQ(frequencyText(150.0, 0), "150.0000");
}

TEST(ReceiveSpread, IgnoresBlankModesAndIsNegativeWithoutAny) {
  const std::vector<double> none{0.0, 0.0};
  EXPECT_LT(receiveSpread(none).spread(), 0.0);
  EXPECT_LT(receiveSpread({}).spread(), 0.0);
  const std::vector<double> some{0.0, 150.0, 0.0, 140.0, 145.0};
  ReceiveSpread s = receiveSpread(some);
  EXPECT_EQ(s.lowest, 140.0);
  EXPECT_EQ(s.highest, 150.0);
}

TEST(GroupSplit, SplitsAroundTheCentreWithSixMegahertzAtLeast) {
  // The centre is (136 + 160) / 2 = 148. The lower group spans 136 to 147, and 160 alone has
  // spread 0, raised to 6.
  const std::vector<double> rx{136.0, 0.0, 147.0, 160.0};
  GroupSplit g = groupSplit(rx);
  EXPECT_EQ(g.centre, 148.0);
  EXPECT_EQ(g.upperLowest, 160.0);
  EXPECT_EQ(g.lowerSpread, 11.0);
  EXPECT_EQ(g.upperSpread, 6.0);
  EXPECT_EQ(g.largerSpread, 11.0);

  const std::vector<double> even{140.0, 141.0, 159.0, 160.0};
  g = groupSplit(even);
  EXPECT_EQ(g.upperLowest, 159.0);
  EXPECT_EQ(g.lowerSpread, 6.0);
  EXPECT_EQ(g.upperSpread, 6.0);
  EXPECT_EQ(g.largerSpread, 6.0);
}

TEST(ReceiveSeparation, ByRangeAndRailroadOption) {
  struct Case {
    FrequencyRange range;
    bool railroad;
    std::vector<double> rx;
    bool exceeded;
  };
  // A total spread of exactly 4 with the railroad option, or 18 in range 3, still passes.
  const Case cases[] = {
      {1, false, {136.0, 160.0}, false},         // spread 24, both groups 6
      {1, false, {136.0, 147.0, 160.0}, true},   // lower group spread 11
      {1, false, {136.0, 147.0, 156.0}, false},  // spread 20 is within limits
      {2, false, {150.0, 161.0, 172.0}, true},
      {1, true, {150.0, 154.0}, false},
      {1, true, {150.0, 154.005}, true},
      {3, false, {410.0, 428.0}, false},
      {3, false, {410.0, 428.00625}, true},
      {4, false, {440.0, 0.0, 459.0}, true},
      {4, false, {0.0, 0.0}, false},
      {1, true, {0.0}, false},
      {0, false, {136.0, 400.0}, false},
  };
  for (const Case& c : cases) {
    // The failure text reads the first frequency, so no row may have an empty list.
    EXPECT_EQ(checkReceiveSeparation(c.rx, c.range, c.railroad), c.exceeded)
        << int(c.range) << " railroad " << c.railroad << " first " << c.rx.front();
  }
}

}  // namespace
}  // namespace qtr
