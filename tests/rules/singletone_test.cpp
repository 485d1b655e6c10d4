#include "rules/singletone.h"

#include <gtest/gtest.h>

#include <array>

namespace qtr {
namespace {

constexpr const char* kOutOfRange = "Singletone frequency out of range.";

TEST(Singletone, AcceptsNineHundredToThreeThousandHertz) {
  struct Case {
    const char* text;
    bool error;
    unsigned frequency;  // stored when no error
  };
  const Case cases[] = {
      {"900", false, 900},   {"3000", false, 3000}, {"1500.7", false, 1500}, {" 1200", false, 1200},
      {"899", true, 0},      {"3001", true, 0},     {"-5", true, 0},         {"-64636", true, 0},
      {"66436", true, 0},    {"0", true, 0},        {"X", true, 0},          {"B", false, 0},
      {"N", false, 0},       {"NONE", false, 0},    {"", false, 0},          {"    ", false, 0},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 3> tone{0x05, 0xDC, 0x07};  // 1500 Hz, 7 units
    EntryResult r = parseSingletone(c.text, tone, 1015);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(r.stored, !c.error) << c.text;
    if (c.error) {
      ASSERT_TRUE(r.message) << c.text;
      EXPECT_EQ(r.message->line1, kOutOfRange);
      EXPECT_EQ(tone, (std::array<uint8_t, 3>{0x05, 0xDC, 0x07})) << c.text;
    } else {
      EXPECT_FALSE(r.message) << c.text;
      EXPECT_EQ(tone[0], c.frequency >> 8) << c.text;
      EXPECT_EQ(tone[1], c.frequency & 0xFF) << c.text;
      EXPECT_EQ(tone[2], 29) << c.text;  // 1015 ms, written also with no tone
    }
  }
}

TEST(Singletone, QuestionMarkLeavesTheEntryAlone) {
  std::array<uint8_t, 3> tone{0x0B, 0xB9, 0x03};  // 3001 Hz: shown "?"
  EntryResult r = parseSingletone("?", tone, 1015);
  EXPECT_FALSE(r.error);
  EXPECT_FALSE(r.stored);
  EXPECT_FALSE(r.message);
  EXPECT_EQ(tone, (std::array<uint8_t, 3>{0x0B, 0xB9, 0x03}));
}

TEST(Singletone, DurationByteRoundsTo35MsUnits) {
  EXPECT_EQ(singletoneDurationByte(1015), 29);
  EXPECT_EQ(singletoneDurationByte(3010), 86);
  EXPECT_EQ(singletoneDurationByte(245), 7);
  EXPECT_EQ(singletoneDurationByte(5005), 143);
  EXPECT_EQ(singletoneDurationByte(60000), 255);
}

TEST(Singletone, TextShowsOnlyValuesEntryCanGive) {
  struct Case {
    std::array<uint8_t, 3> tone;
    const char* shown;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x1D}, ""},     {{0x03, 0x84, 0x00}, "900"}, {{0x0B, 0xB8, 0x00}, "3000"},
      {{0x03, 0x83, 0x00}, "?"},    {{0x0B, 0xB9, 0x00}, "?"},   {{0xFF, 0xFF, 0xFF}, "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(singletoneText(c.tone), c.shown);
}

}  // namespace
}  // namespace qtr
