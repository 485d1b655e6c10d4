/*
 * Checks entry and display of a single tone. Parsing either replaces frequency and duration
 * together or leaves both as they were, and the display answers "?" for a stored value that entry
 * would refuse.
 */
#include "rules/singletone.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

constexpr const char* kOutOfRange = "Singletone frequency out of range.";

ToneEntry tone(uint16_t hz, uint8_t duration) {
  ToneEntry t;
  t.setFrequency(hz);
  t.setDuration(duration);
  return t;
}

TEST(Singletone, AcceptsNineHundredToThreeThousandHertz) {
  struct Case {
    const char* text;
    bool error;
    uint16_t frequency;  // stored when no error
  };
  // -64636 and 66436 both become 900 when cut to 16 bits, so the range must be checked before
  // narrowing. "X" reads as 0 and is refused, while an empty text, B or N blanks the tone.
  const Case cases[] = {
      {"900", false, 900},  {"3000", false, 3000}, {"1500.7", false, 1500}, {" 1200", false, 1200},
      {"+950", false, 950}, {"899", true, 0},      {"3001", true, 0},       {"-5", true, 0},
      {"-64636", true, 0},  {"66436", true, 0},    {"0", true, 0},          {"X", true, 0},
      {"B", false, 0},      {"N", false, 0},       {"NONE", false, 0},      {"", false, 0},
      {"    ", false, 0},
  };
  for (const Case& c : cases) {
    ToneEntry t = tone(1500, 7);
    // The entry starts with values that no accepted row produces, so a missed or unwanted write
    // shows. The option value 1015 is stored as 1015 / 35 = 29.
    EntryResult r = parseSingletone(c.text, t, 1015);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(r.stored, !c.error) << c.text;
    if (c.error) {
      ASSERT_TRUE(r.message) << c.text;
      EXPECT_EQ(r.message->line1, kOutOfRange);
      EXPECT_FALSE(r.message->warning);
      EXPECT_EQ(t, tone(1500, 7)) << c.text;
    } else {
      EXPECT_FALSE(r.message) << c.text;
      // The duration byte is written also when the tone is blanked.
      EXPECT_EQ(t, tone(c.frequency, 29)) << c.text;
    }
  }
}

TEST(Singletone, DurationComesFromTheOptions) {
  ToneEntry t;
  ASSERT_TRUE(parseSingletone("1000", t, 3010).stored);
  // Here 3010 / 35 = 86.
  EXPECT_EQ(t, tone(1000, 86));
}

TEST(Singletone, QuestionMarkLeavesTheEntryAlone) {
  // Entering the displayed "?" again must not destroy the odd value behind it.
  ToneEntry t = tone(3001, 3);  // shown "?"
  EntryResult r = parseSingletone(" ?", t, 1015);
  EXPECT_FALSE(r.error);
  EXPECT_FALSE(r.stored);
  EXPECT_FALSE(r.message);
  EXPECT_EQ(t, tone(3001, 3));
}

TEST(Singletone, TextShowsOnlyValuesEntryCanGive) {
  EXPECT_EQ(singletoneText(tone(0, 29)), "");
  EXPECT_EQ(singletoneText(tone(900, 0)), "900");
  EXPECT_EQ(singletoneText(tone(3000, 0)), "3000");
  EXPECT_EQ(singletoneText(tone(899, 0)), "?");
  EXPECT_EQ(singletoneText(tone(3001, 0)), "?");
  EXPECT_EQ(singletoneText(tone(0xFFFF, 0xFF)), "?");
}

}  // namespace
}  // namespace qtr
