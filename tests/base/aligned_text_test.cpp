/*
 * Checks that the width is a minimum: short text gains leading spaces, and a zero or negative
 * width adds none.
 */
#include "base/aligned_text.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

TEST(RightAligned, PadsOnTheLeftAndKeepsALongerTextWhole) {
  EXPECT_EQ(rightAligned("CSQ", 5), "  CSQ");
  EXPECT_EQ(rightAligned("", 4), "    ");
  EXPECT_EQ(rightAligned("12345", 4), "12345");
  EXPECT_EQ(rightAligned("AB", 0), "AB");
  EXPECT_EQ(rightAligned("AB", -3), "AB");
}

}  // namespace
}  // namespace qtr
