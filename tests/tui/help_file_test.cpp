/*
 * Checks how the bytes of a help file are divided: ".H" lines start sections, ".P" lines start
 * pages within a section, and text lines become pieces of limited length. findHelpSection returns
 * byte offsets, and helpPreamble and helpPageText then need the same bytes again to cut out the
 * text. A number that matches nothing gives an empty result and no error.
 */
#include "tui/help_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qtr {
namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The texts of pieces, a piece that does not end its line marked with '+'.
std::vector<std::string> texts(const std::vector<TextPiece>& pieces) {
  std::vector<std::string> out;
  for (const TextPiece& piece : pieces) out.push_back(piece.text + (piece.endsLine ? "" : "+"));
  return out;
}

// The numbers beside the lines are byte offsets, with each line feed counted as one byte. The
// section test expects exactly these, so a change to the text means counting them again.
constexpr const char* kTwoSections =
    "BEFORE\n"        // 0: section 0
    ".H\n"            // 7
    "INTRO\n"         // 10: printed only
    ".P\n"            // 16
    "ONE\n"           // 19
    ".P\n"            // 23
    "TWO A\nTWO B\n"  // 26
    ".H\n"            // 38
    ".P\n"            // 41
    "SECOND\n";       // 44, end 51

TEST(HelpFile, SectionsAndTheirPageStarts) {
  const std::vector<uint8_t> bytes = bytesOf(kTwoSections);
  // `begin` is the byte after the ".H" line and `end` the start of the next one, so section 1 runs
  // from 10 to 38. Page starts likewise point behind their ".P" lines: the mark at 16 is 3 bytes
  // long, which gives 19. Without any ".P" the list is empty, yet the section still counts as one
  // page.
  const struct {
    int number;
    size_t begin, end;
    std::vector<size_t> pageStarts;
    int pageCount;
  } cases[] = {
      {1, 10, 38, {19, 26}, 2}, {2, 41, 51, {44}, 1},
      {0, 0, 7, {}, 1},    // the text before the first ".H"
      {3, 51, 51, {}, 1},  // beyond the last section: empty, at the end
      {-1, 7, 7, {}, 1},   // no such number: empty, ended by the first ".H"
  };
  for (const auto& c : cases) {
    const HelpSection s = findHelpSection(bytes, c.number);
    EXPECT_EQ(s.begin, c.begin) << c.number;
    EXPECT_EQ(s.end, c.end) << c.number;
    EXPECT_EQ(s.pageStarts, c.pageStarts) << c.number;
    EXPECT_EQ(s.pageCount(), c.pageCount) << c.number;
  }
}

TEST(HelpFile, PreambleAndPagesStopAtTheNextPageOrSection) {
  const std::vector<uint8_t> bytes = bytesOf(kTwoSections);
  const HelpSection one = findHelpSection(bytes, 1);
  EXPECT_EQ(texts(helpPreamble(bytes, one)), std::vector<std::string>{"INTRO"});
  EXPECT_EQ(texts(helpPageText(bytes, one, 1)), std::vector<std::string>{"ONE"});
  EXPECT_EQ(texts(helpPageText(bytes, one, 2)), (std::vector<std::string>{"TWO A", "TWO B"}));
  // Pages count from 1, and a number outside the section gives no pieces, even though section 2
  // has text further on.
  EXPECT_TRUE(helpPageText(bytes, one, 3).empty());
  EXPECT_TRUE(helpPageText(bytes, one, 0).empty());
  const HelpSection zero = findHelpSection(bytes, 0);
  EXPECT_EQ(texts(helpPreamble(bytes, zero)), std::vector<std::string>{"BEFORE"});
}

TEST(HelpFile, LinesArePiecesOf79AndOnlyWholeLinesAreMarks) {
  const std::string a79(79, 'A');
  const std::string text =
      ".H\r\n.P\r\n" + a79 + "BB\r\n" + a79 + "\r\n" + a79 + ".P\n.P \nX\rY\r\r\n.P";
  const std::vector<uint8_t> bytes = bytesOf(text);
  const HelpSection s = findHelpSection(bytes, 1);
  ASSERT_EQ(s.pageCount(), 2);
  EXPECT_EQ(s.pageStarts.back(), bytes.size());  // a last line without a line feed
  EXPECT_EQ(texts(helpPageText(bytes, s, 1)),
            (std::vector<std::string>{a79 + "+", "BB", a79, a79 + "+", ".P", ".P ", "X\rY\r"}));
  EXPECT_TRUE(helpPageText(bytes, s, 2).empty());
}

TEST(HelpFile, OnlyNinePagesAreKeptAndTheNinthEndsAtTheTenth) {
  std::string text = ".H\n";
  // Marks beyond the ninth page still end the page before them, so page 9 does not run on into
  // page 10. The section itself goes on to the end of the file.
  for (int page = 1; page <= 11; ++page) text += ".P\nPAGE " + std::to_string(page) + "\n";
  const std::vector<uint8_t> bytes = bytesOf(text);
  const HelpSection s = findHelpSection(bytes, 1);
  EXPECT_EQ(s.pageCount(), kHelpMaxPages);
  EXPECT_EQ(texts(helpPageText(bytes, s, 9)), std::vector<std::string>{"PAGE 9"});
  EXPECT_EQ(s.end, bytes.size());
}

TEST(HelpFile, EmptyFileHasOneEmptyPage) {
  const HelpSection s = findHelpSection({}, 1);
  EXPECT_EQ(s.begin, 0u);
  EXPECT_EQ(s.end, 0u);
  EXPECT_EQ(s.pageCount(), 1);
  EXPECT_TRUE(helpPageText({}, s, 1).empty());
  EXPECT_TRUE(helpPreamble({}, s).empty());
}

}  // namespace
}  // namespace qtr
