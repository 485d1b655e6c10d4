/*
 * Checks that blank and empty input both give the null character, and that upper-casing keeps
 * digits and spaces.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

TEST(FirstNonBlank, IsUpperCasedAndZeroWhenNothingIsLeft) {
  EXPECT_EQ(firstNonBlank("  b"), 'B');
  EXPECT_EQ(firstNonBlank("   "), '\0');
  EXPECT_EQ(firstNonBlank(""), '\0');
  EXPECT_EQ(upperCase("1a x"), "1A X");
}

}  // namespace
}  // namespace qtr
