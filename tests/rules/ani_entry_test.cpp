/*
 * Checks how typed ANI settings become numbers: the unit ID is read leniently and limited, while
 * the system delay is either accepted as a whole step or refused with a message and no change.
 */
#include "rules/ani_entry.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

// Reading skips leading blanks and stops at the first character that is no hex digit, so " 1A2G"
// gives 0x1A2. Text without a leading digit gives 0, and 10000 is cut to FFFF.
TEST(AniEntry, UnitIdIsTheLeadingHexNumberUpToFFFF) {
  struct Case {
    const char* typed;
    uint16_t id;
  } cases[] = {{"102", 0x102}, {"ffff", 0xFFFF}, {"10000", 0xFFFF}, {" 1A2G", 0x1A2},
               {"", 0},        {"G1", 0},        {"0", 0}};
  for (const Case& c : cases) EXPECT_EQ(readUnitId(c.typed), c.id) << c.typed;
}

// 0 to 1500 ms in steps of 100; the radio holds the steps in 4 bits.
TEST(AniEntry, SystemDelayInStepsOfAHundredMilliseconds) {
  struct Case {
    const char* typed;
    bool accepted;
    int ms;
  } cases[] = {{"0", true, 0},       {"500", true, 500}, {"1500", true, 1500},
               {" 100x", true, 100}, {"", true, 0},      {"1600", false, 0},
               {"150", false, 0},    {"-100", false, 0}, {"99999999999999999999", false, 0}};
  for (const Case& c : cases) {
    // 42 is no multiple of 100, so it can only survive if a refused entry leaves the value alone.
    int ms = 42;
    const EntryResult r = readAniDelay(c.typed, ms);
    EXPECT_EQ(r.stored, c.accepted) << c.typed;
    EXPECT_EQ(ms, c.accepted ? c.ms : 42) << c.typed;
    if (!c.accepted) {
      ASSERT_TRUE(r.message) << c.typed;
      EXPECT_EQ(r.message->line1, "System delay time entered is invalid.");
    }
  }
  EXPECT_EQ(kLongestAniDelayMs / kAniDelayStepMs, 15);
}

}  // namespace
}  // namespace qtr
