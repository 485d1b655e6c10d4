/*
 * Checks how computed filter split and clock-harmonic rules end up as single bits in stored mode
 * entries. Tests build entries with a real receive word, take the split from computeTuneUp and
 * pass it to assignFilterBits, which decides bit 0x08 of byte 0. markClockHarmonics works on a
 * different byte, kFlags, where 0x08 is the mark. Entries and receive list run in parallel, so
 * index i must mean the same mode in both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/tune_up.h"

namespace qtr {
namespace {

ModeEntry modeAt(double rx, FrequencyRange range) {
  ModeEntry m;
  m.setRxWord(encodeSynthWord(rx, Direction::receive, range).word);
  m.setTxWord(kBlankSynthWord);
  m.bytes[ModeEntry::kFlags] = 0x07;
  return m;
}

TEST(FilterBits, LowFilterAtOrBelowTheSplitAndBlankModesLeftAlone) {
  // The 0.0 at index 2 stands for the blank mode, which has no receive frequency to compare with
  // the split.
  std::vector<double> rx{405.0, 414.0, 0.0, 411.0};
  std::vector<ModeEntry> modes{modeAt(405.0, 3), modeAt(414.0, 3), ModeEntry{}, modeAt(411.0, 3)};
  modes[1].bytes[0] |= 0x08;  // high-filter mode that had the low bit
  modes[2].setRxWord(kBlankSynthWord);
  TuneUpSet t;
  computeTuneUp(t, rx, 3);
  ASSERT_DOUBLE_EQ(t.split, 411.0);
  assignFilterBits(modes, rx, t.split);
  EXPECT_EQ(modes[0].bytes[0] & 0x08, 0x08);
  EXPECT_EQ(modes[1].bytes[0] & 0x08, 0x00);
  EXPECT_EQ(modes[2].rxWord(), kBlankSynthWord);
  EXPECT_EQ(modes[3].bytes[0] & 0x08, 0x08);  // at the split: low filter
  // Only bit 3 changes.
  EXPECT_EQ(modes[1].bytes[0] | 0x08, modeAt(414.0, 3).bytes[0] | 0x08);
}

TEST(FilterBits, SingleFilterBandsPutEveryModeOnOneFilter) {
  std::vector<double> rx{150.0, 153.0};
  std::vector<ModeEntry> modes{modeAt(150.0, 1), modeAt(153.0, 1)};
  TuneUpSet t;
  computeTuneUp(t, rx, 1);
  // Within this narrow spread range 1 gives split 999.0, so both frequencies lie below it and both
  // entries get the bit.
  assignFilterBits(modes, rx, t.split);
  EXPECT_EQ(modes[0].bytes[0] & 0x08, 0x08);
  EXPECT_EQ(modes[1].bytes[0] & 0x08, 0x08);

  std::vector<ModeEntry> uhf{modeAt(410.0, 3), modeAt(414.0, 3)};
  uhf[0].bytes[0] |= 0x08;
  std::vector<double> uhfRx{410.0, 414.0};
  computeTuneUp(t, uhfRx, 3);
  assignFilterBits(uhf, uhfRx, t.split);  // split 0.0: all on the high filter
  EXPECT_EQ(uhf[0].bytes[0] & 0x08, 0x00);
  EXPECT_EQ(uhf[1].bytes[0] & 0x08, 0x00);
}

TEST(ClockHarmonics, MarkedOnVhfOnly) {
  std::vector<ModeEntry> modes{modeAt(151.2, 1), modeAt(151.25, 1), ModeEntry{}};
  // 151.25 is 50 kHz above 75 x 2.016 = 151.2, so the mark set here must go and 0x0F returns to
  // 0x07.
  modes[1].bytes[ModeEntry::kFlags] |= 0x08;  // stale mark is cleared
  modes[2].setRxWord(kBlankSynthWord);
  modes[2].bytes[ModeEntry::kFlags] = 0x0F;  // blank modes are skipped
  markClockHarmonics(modes, 1);
  EXPECT_EQ(modes[0].bytes[ModeEntry::kFlags], 0x0F);
  EXPECT_EQ(modes[1].bytes[ModeEntry::kFlags], 0x07);
  EXPECT_EQ(modes[2].bytes[ModeEntry::kFlags], 0x0F);

  std::vector<ModeEntry> uhf{modeAt(403.2, 3)};  // 200 x 2.016: UHF has no such rule
  markClockHarmonics(uhf, 3);
  EXPECT_EQ(uhf[0].bytes[ModeEntry::kFlags], 0x07);
}

}  // namespace
}  // namespace qtr
