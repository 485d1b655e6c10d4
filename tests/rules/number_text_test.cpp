/*
 * Checks the lenient readers that take a number from the start of a text, ignore what follows, and
 * give 0 when no number is there.
 */
#include "rules/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qtr {
namespace {

TEST(LeadingNumber, ReadsTheNumberAtTheStartAndIgnoresTheRest) {
  struct Case {
    const char* text;
    double value;
  };
  // An exponent without digits is dropped, so "1E+" reads as 1. "0X64" stops at the X and gives 0,
  // where strtod would read hexadecimal 100.
  const Case cases[] = {
      {"103.5", 103.5},
      {"103.5X", 103.5},
      {"  67", 67.0},
      {"", 0.0},
      {"ABC", 0.0},
      {".5", 0.5},
      {"5.", 5.0},
      {".", 0.0},
      {"-3", -3.0},
      {"+2.5", 2.5},
      {"1E2", 100.0},
      {"1E", 1.0},
      {"1E+", 1.0},
      {"2e-1", 0.2},
      {"0X64", 0.0},
      {"1e-999", 0.0},
      {"412.553 MHZ", 412.553},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leadingNumber(c.text), c.value) << c.text;
  }
  EXPECT_EQ(leadingNumber("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(leadingNumber("-1e999"), -std::numeric_limits<double>::infinity());
}

TEST(LeadingInteger, StopsAtTheFirstNonDigitAndSaturates) {
  EXPECT_EQ(leadingInteger("1500.7"), 1500);
  EXPECT_EQ(leadingInteger(" -5"), -5);
  EXPECT_EQ(leadingInteger("+12"), 12);
  EXPECT_EQ(leadingInteger("N"), 0);
  // Overflow stops at the largest value instead of wrapping round.
  EXPECT_EQ(leadingInteger("99999999999999999999999"), std::numeric_limits<int64_t>::max());
}

TEST(LeadingHex, ReadsHexadecimalDigitsUpToTheFirstOtherCharacter) {
  struct Case {
    const char* text;
    uint64_t value;
  };
  // No sign is accepted here, so "-1" ends before its first digit and gives 0.
  const Case cases[] = {
      {"102", 0x102}, {"1A 3", 0x1A}, {"  FFFF", 0xFFFF}, {"ff", 0xFF}, {"", 0},
      {"G1", 0},      {" ", 0},       {"0", 0},           {"7G", 7},    {"-1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(leadingHex(c.text), c.value) << c.text;
  EXPECT_EQ(leadingHex("FFFFFFFFFFFFFFFFFF"), std::numeric_limits<uint64_t>::max());
}

}  // namespace
}  // namespace qtr
