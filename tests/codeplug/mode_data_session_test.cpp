/*
 * Follows the mode data screen from opening to leaving: openAllModes raises the codeplug to the
 * full number of modes of its memory class, and closeModeData drops the unused ones at the end and
 * recomputes the tune-up values. The mode count, its copy in the image and the zone record length
 * have to move together.
 */
#include "codeplug/mode_data_session.h"

#include <gtest/gtest.h>

#include <vector>

#include "codeplug/in_use.h"
#include "rules/synth_word.h"
#include "rules/tune_up.h"
#include "support/new_codeplug.h"

namespace qtr {
namespace {

using testing::newCodeplug;

// Sets the receive frequency as well as both synthesizer words, because the tune-up is computed
// from frequencies in MHz and not from the words. Range 1 matches the codeplugs created here.
void giveFrequency(CodeplugSession& s, int m, double mhz) {
  s.working.mode(m).setRxWord(encodeSynthWord(mhz, Direction::receive, 1).word);
  s.working.mode(m).setTxWord(encodeSynthWord(mhz, Direction::transmit, 1).word);
  s.working.rxFrequency(m) = mhz;
}

TEST(ModeDataSession, EveryModeOfTheClassIsOpenWhileTheScreenRuns) {
  auto s = newCodeplug(2, 1);
  const int capacity = layoutOf(s->memoryClass).maxModes;
  ASSERT_EQ(modesInUse(*s), 1);
  const int zoneRecord = s->working.zoneRecordLength;

  EXPECT_EQ(openAllModes(*s), capacity);
  EXPECT_EQ(modesInUse(*s), capacity);
  EXPECT_EQ(s->image.internal[InternalMap::kModeCountCopy], capacity);
  // A zone record has one byte for each mode, so going from 1 mode to capacity adds capacity - 1
  // bytes.
  EXPECT_EQ(s->working.zoneRecordLength, zoneRecord + capacity - 1);
  for (int m = 2; m <= capacity; ++m) EXPECT_TRUE(s->working.mode(m).isBlank()) << m;
}

// Leaving closes the blank modes at the end, never the last one left; a
// blank mode between two others stays.
TEST(ModeDataSession, LeavingClosesTheBlankModesAtTheEnd) {
  struct Case {
    std::vector<int> withFrequency;
    int modesAfter;
  } cases[] = {{{}, 1}, {{1}, 1}, {{1, 2, 3}, 3}, {{1, 4}, 4}, {{7}, 7}};
  for (const Case& c : cases) {
    auto s = newCodeplug(2, 1);
    for (int m = 1; m <= 10; ++m) {
      // The working copy and the count in the image grow together. Ten rounds on top of mode 1
      // make 11 modes.
      addMode(s->working, s->image, s->options, m + 1);
      setModeCount(s->image, m + 1);
    }
    s->working.mode(1).setRxWord(kBlankSynthWord);
    s->working.mode(1).setTxWord(kBlankSynthWord);
    s->working.rxFrequency(1) = 0.0;
    for (int m : c.withFrequency) giveFrequency(*s, m, 150.0 + m * 0.025);
    const int zoneRecord = s->working.zoneRecordLength;

    closeModeData(*s);
    EXPECT_EQ(modesInUse(*s), c.modesAfter) << c.modesAfter;
    EXPECT_EQ(s->image.internal[InternalMap::kModeCountCopy], c.modesAfter);
    // With frequencies in modes 1 and 4, modes 5 to 11 go and the record loses 11 - 4 = 7 bytes;
    // blank modes 2 and 3 stay, as later modes would otherwise change their numbers.
    EXPECT_EQ(s->working.zoneRecordLength, zoneRecord - (11 - c.modesAfter));
  }
}

// The tune-up values follow the receive frequencies of the modes left.
TEST(ModeDataSession, LeavingRecomputesTheTuneUpOfTheModesLeft) {
  auto s = newCodeplug(2, 1);
  openAllModes(*s);
  giveFrequency(*s, 1, 150.0);
  giveFrequency(*s, 2, 160.0);
  closeModeData(*s);

  TuneUpSet expected;
  const double rx[] = {150.0, 160.0};
  computeTuneUp(expected, rx, static_cast<FrequencyRange>(s->model.range));
  EXPECT_DOUBLE_EQ(s->tuneUp.input, expected.input);
  EXPECT_DOUBLE_EQ(s->tuneUp.low, expected.low);
  EXPECT_DOUBLE_EQ(s->tuneUp.high, expected.high);
  EXPECT_DOUBLE_EQ(s->tuneUp.split, expected.split);
  // The two frequencies must give different low and high values; without this, two sets that were
  // never computed could pass as equal.
  EXPECT_NE(s->tuneUp.low, s->tuneUp.high);
}

}  // namespace
}  // namespace qtr
