/*
 * Checks the arithmetic that turns a list of receive frequencies into filter tuning values, and
 * the text lines that tell the operator about them. computeTuneUp fills a TuneUpSet from the
 * frequencies and the range; tuneUpLines then compares that set with the last tuned values. A
 * filter value of 0.0 means the filter is not used and gets no line. The clock-harmonic check
 * stands apart and takes one frequency.
 */
#include "rules/tune_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qtr {
namespace {

struct TuneCase {
  const char* what;
  FrequencyRange range;
  std::vector<double> rx;
  TuneUpSet expected;
};

// In the first row the lowest frequency 410.0 gives 412.7, which is 2.7 higher; 428.0 would give
// 430.7 the same way, but the limited base holds it at 426.7. A 0.0 in the list is a blank mode
// and must not count as the lowest frequency. For VHF within 6 MHz, range 1 uses the low filter
// with split 999.0 and range 2 the high filter with split 0.0.
TEST(TuneUp, BandRulesGiveTheFilterFrequencies) {
  const TuneCase cases[] = {
      {"UHF low, spread 4", 3, {410.0, 412.0, 414.0}, {412.7, 0.0, 412.7, 0.0}},
      {"UHF low, single at 428 limits the base", 3, {428.0}, {426.7, 0.0, 426.7, 0.0}},
      {"UHF low, spread 9 uses d = 12", 3, {405.0, 0.0, 414.0}, {410.5, 407.8, 413.7, 411.0}},
      {"UHF low, spread 9 near the top", 3, {421.0, 430.0}, {423.5, 420.8, 426.7, 424.0}},
      {"UHF low, spread 16", 3, {404.0, 420.0}, {411.6, 407.7, 415.6, 412.1}},
      {"UHF high, single", 4, {450.0}, {452.9, 0.0, 452.9, 0.0}},
      {"UHF high, single at 466 limits the base", 4, {466.0}, {466.9, 0.0, 466.9, 0.0}},
      {"UHF high, spread 7", 4, {445.0, 452.0}, {451.9, 448.2, 453.8, 451.0}},
      {"UHF high, spread 20", 4, {445.0, 465.0}, {455.6, 449.9, 459.8, 455.0}},
      {"VHF 1 within 6", 1, {150.0, 154.0}, {0.0, 152.6, 0.0, 999.0}},
      {"VHF 1 within 6, low limited", 1, {135.0, 136.0}, {0.0, 138.6, 0.0, 999.0}},
      {"VHF 2 within 6", 2, {150.0, 154.0}, {0.0, 0.0, 152.6, 0.0}},
      {"VHF 2 within 6, high limited", 2, {170.0, 172.0}, {0.0, 0.0, 171.0, 0.0}},
      {"VHF 2 spread 12", 2, {162.0, 174.0}, {0.0, 164.6, 170.6, 168.0}},
      {"VHF 2 spread 8, split limited", 2, {166.0, 174.0}, {0.0, 165.0, 171.0, 168.0}},
      {"VHF 1 spread 10", 1, {140.0, 150.0}, {0.0, 142.6, 147.6, 145.0}},
      {"VHF 1 groups", 1, {136.0, 147.0, 160.0}, {0.0, 141.1, 159.0, 148.0}},
      {"VHF 2 groups", 2, {146.0, 150.0, 170.0}, {0.0, 148.6, 171.0, 158.0}},
  };
  for (const TuneCase& c : cases) {
    // Starting from 9.0 shows up a value that computeTuneUp fails to write, since an unused filter
    // must come out as exactly 0.0.
    TuneUpSet t{9.0, 9.0, 9.0, 9.0};
    computeTuneUp(t, c.rx, c.range);
    const TuneUpSet& e = c.expected;
    EXPECT_DOUBLE_EQ(t.input, e.input) << c.what;
    EXPECT_DOUBLE_EQ(t.low, e.low) << c.what;
    EXPECT_DOUBLE_EQ(t.high, e.high) << c.what;
    EXPECT_DOUBLE_EQ(t.split, e.split) << c.what;
  }
}

TEST(TuneUp, NoReceiveFrequencyClearsTheFiltersAndKeepsTheSplit) {
  const std::vector<double> rx{0.0, 0.0};
  for (FrequencyRange range : {1, 2, 3, 4}) {
    TuneUpSet t{412.7, 407.8, 413.7, 411.0};
    computeTuneUp(t, rx, range);
    EXPECT_EQ(t.input, 0.0);
    EXPECT_EQ(t.low, 0.0);
    EXPECT_EQ(t.high, 0.0);
    // The split keeps its former value here, so it cannot tell whether the set is in use; the
    // three cleared filters can.
    EXPECT_EQ(t.split, 411.0);
    EXPECT_TRUE(tuneUpLines(t, {}).empty());
  }
}

TEST(TuneUp, ClockHarmonicsWithinTwentyKilohertzOfMultiplesOf2016) {
  EXPECT_TRUE(nearClockHarmonic(151.2));    // 75 x 2.016
  // y is the remainder of the quotient in thousandths: 151.25 / 2.016 = 75.0248, which leaves
  // 24.8.
  EXPECT_FALSE(nearClockHarmonic(151.25));  // y = 24.8
  EXPECT_TRUE(nearClockHarmonic(151.18));   // just below
  EXPECT_TRUE(nearClockHarmonic(151.215));
  EXPECT_FALSE(nearClockHarmonic(151.17));
  EXPECT_FALSE(nearClockHarmonic(151.225));
}

TEST(TuneUp, PageTwoLinesForTheFiltersInUse) {
  TuneUpSet now{412.7, 0.0, 412.7, 0.0};
  // 410.04 is printed with one decimal as 410.0, and a filter that was never tuned prints as 0.0
  // padded to the same width.
  LastTunedSet last{410.04, 0.0, 0.0};
  EXPECT_EQ(tuneUpLines(now, last),
            (std::vector<std::string>{
                "Tune input filter at 412.7 MHz.  (Radio was last tuned at 410.0 MHz)",
                "Tune  high filter at 412.7 MHz.  (Radio was last tuned at   0.0 MHz)",
            }));
  // The split of 999.0 gives no line of its own; only the low filter is in use.
  TuneUpSet vhf{0.0, 138.6, 0.0, 999.0};
  EXPECT_EQ(tuneUpLines(vhf, lastTunedFrom(vhf)),
            (std::vector<std::string>{
                "Tune  low  filter at 138.6 MHz.  (Radio was last tuned at 138.6 MHz)"}));
}

}  // namespace
}  // namespace qtr
