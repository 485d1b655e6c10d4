/*
 * Checks two ways of writing a span of nanoseconds: a rough one in steps of five seconds and a
 * clock one in whole seconds.
 */
#include "rules/duration_text.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

constexpr int64_t kMs = 1000000LL;

TEST(DurationText, RoughToTheNearestFiveSeconds) {
  struct Case {
    int64_t ns;
    const char* text;
  };
  // The rough text never falls below 5 s, even for 0. Rounding comes before the split into
  // minutes: 57.5 s becomes 60 s and so "1 min", with no seconds part.
  const Case cases[] = {
      {0, "5 s"},
      {2400 * kMs, "5 s"},
      {27600 * kMs, "30 s"},
      {57400 * kMs, "55 s"},
      {57500 * kMs, "1 min"},
      {93600 * kMs, "1 min 35 s"},
      {203800 * kMs, "3 min 25 s"},
      {600000 * kMs, "10 min"},
  };
  for (const Case& c : cases) EXPECT_EQ(roughDuration(c.ns), c.text) << c.ns;
}

TEST(DurationText, ClockRoundedUp) {
  struct Case {
    int64_t ns;
    const char* text;
  };
  // A single nanosecond over a whole second counts as the next one, and negative spans show as
  // zero.
  const Case cases[] = {
      {0, "0:00"},           {1, "0:01"},           {42000 * kMs, "0:42"},
      {42001 * kMs, "0:43"}, {60000 * kMs, "1:00"}, {185000 * kMs, "3:05"},
      {-5, "0:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(clockDuration(c.ns), c.text) << c.ns;
}

}  // namespace
}  // namespace qtr
