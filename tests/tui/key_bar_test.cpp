/*
 * Checks the rules by which words on an 80-column line become labels of the keys numbered 1 to 10.
 * The same placements go through a function that takes columns and two that take a whole line, so
 * the three have to agree. The later tests check a two-line KeyBar, partly at compile time, and
 * the merging of a label into an existing bar.
 */
#include "tui/key_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qtr {
namespace {

// A line with `word` written from `column`.
std::string lineWith(int column, std::string_view word) {
  std::string line(80, ' ');
  line.replace(static_cast<size_t>(column), word.size(), word);
  return line;
}

TEST(KeyBar, AWordStandsUnderTheNearestKeyNameWithinTwoColumns) {
  struct Case {
    int column;
    std::string_view word;
    int key;  // 0: under no key
  };
  const Case cases[] = {
      {0, "HELP", 1},    {75, "EXIT", 10},    {7, "NEW", 2},       {11, "MODEL", 2},
      {41, "SELECT", 6}, {48, "PREVIOUS", 7}, {14, "X", 0},        {23, "XY", 0},
      {31, "AB", 0},     {45, "CT", 6},       {16, "PREVIOUS", 3}, {17, "ABCDEFGHIJKL", 0},
  };
  for (const Case& c : cases) {
    const std::string line = lineWith(c.column, c.word);
    // The last column is inclusive: HELP at 0 is passed as 0 to 3.
    EXPECT_EQ(keybar::keyUnder(c.column, c.column + static_cast<int>(c.word.size()) - 1), c.key)
        << c.word << " at " << c.column;
    // One word under no key, such as X at 14, disqualifies the whole line.
    EXPECT_EQ(keybar::isLabelLine(line), c.key != 0) << c.word << " at " << c.column;
    // For key 0 no n matches, so the line must label none of the ten.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(keybar::labelsKey(line, n), n == c.key) << n;
  }
}

TEST(KeyBar, LinesAreEightyColumnsOrEmpty) {
  EXPECT_TRUE(keybar::isLabelLine(""));
  EXPECT_TRUE(keybar::isLabelLine(std::string(80, ' ')));
  EXPECT_FALSE(keybar::isLabelLine(std::string(79, ' ')));
  EXPECT_FALSE(keybar::isLabelLine(std::string(81, ' ')));
}

TEST(KeyBar, ABarSaysWhichKeysItLabels) {
  constexpr KeyBar keys{
      "HELP    SELECT  PREVIOUS  NEXT                            NEXT             EXIT ",
      "         MODE     MODE    MODE                            PAGE                  "};
  static_assert(keys.labels(1) && keys.labels(4) && keys.labels(8) && !keys.labels(5));
  std::string labelled;
  for (int n = 1; n <= 10; ++n) labelled += keys.labels(n) ? '+' : '-';
  EXPECT_EQ(labelled, "++++---+-+");
}

TEST(KeyBar, ALabelIsWrittenOverTheBar) {
  // OTHER starts at column 65 of line2 and DATA at 66 of line3; with() returns a new bar, and
  // kHelpExitKeys stays without key 9.
  constexpr KeyLabel label{9, 65, "OTHER", 66, "DATA"};
  constexpr KeyBar keys = kHelpExitKeys.with(label);
  static_assert(keys.labels(9) && !kHelpExitKeys.labels(9));
  EXPECT_EQ(keys.line2.text(),
            "HELP                                                             OTHER     EXIT ");
  EXPECT_EQ(keys.line3.text(),
            "                                                                  DATA          ");
  EXPECT_TRUE(kNoKeys.line2.empty());
  EXPECT_EQ(kNoKeys.line2.text(), "");
}

}  // namespace
}  // namespace qtr
