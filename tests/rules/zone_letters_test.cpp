/*
 * Checks that zones 1 to 26 and the letters A to Z convert both ways, lower case included, with
 * '?' and 0 as the answers for anything outside.
 */
#include "rules/zone_letters.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

TEST(ZoneLetters, LettersAndNumbersBothWays) {
  for (int z = 1; z <= 26; ++z) {
    EXPECT_EQ(zoneNumber(zoneLetter(z)), z);
    EXPECT_EQ(zoneNumber(static_cast<char>(zoneLetter(z) - 'A' + 'a')), z);
  }
  EXPECT_EQ(zoneLetter(1), 'A');
  EXPECT_EQ(zoneLetter(24), 'X');
  for (int z : {0, -1, 27, 100}) EXPECT_EQ(zoneLetter(z), '?') << z;
  for (char c : {'@', '[', '0', ' ', '\0', '`', '{'}) EXPECT_EQ(zoneNumber(c), 0) << int{c};
}

}  // namespace
}  // namespace qtr
