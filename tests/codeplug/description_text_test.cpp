/*
 * Checks how a description is stored in and read from a fixed character buffer: reading stops at
 * the terminator or after 78 characters, storing leaves the bytes behind the terminator alone, and
 * the printable form is a separate result.
 */
#include "codeplug/description_text.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

DescriptionBuffer filled(char c) {
  DescriptionBuffer d;
  d.fill(c);
  return d;
}

TEST(DescriptionText, UpToTheTerminatorAndAtMost78Characters) {
  DescriptionBuffer d = filled('\0');
  EXPECT_EQ(descriptionText(d), "");
  d = filled('X');  // no terminator at all: the first 78 characters
  EXPECT_EQ(descriptionText(d), std::string(78, 'X'));
  setDescriptionText(d, "VAN 12");
  EXPECT_EQ(descriptionText(d), "VAN 12");
}

TEST(DescriptionText, StoringKeepsTheBytesAfterTheTerminator) {
  DescriptionBuffer d = filled('X');
  setDescriptionText(d, "TRUCK 4");
  EXPECT_EQ(std::string(d.data(), 7), "TRUCK 4");
  EXPECT_EQ(d[7], '\0');
  for (size_t i = 8; i < d.size(); ++i) EXPECT_EQ(d[i], 'X') << i;

  // The terminator lands at index 78, so the last byte, 79, is not written.
  setDescriptionText(d, std::string(90, 'L'));  // cut at 78
  EXPECT_EQ(descriptionText(d), std::string(78, 'L'));
  EXPECT_EQ(d[78], '\0');
  EXPECT_EQ(d[79], 'X');
}

TEST(DescriptionText, ControlCharactersShownAsBlanks) {
  DescriptionBuffer d = filled('\0');
  // The literal is split because \x1bC would be read as one hex escape.
  setDescriptionText(d,
                     "A\tB\x1b"
                     "C\x7f");
  EXPECT_EQ(printableDescription(d), "A B C\x7f");
  EXPECT_EQ(descriptionText(d),
            "A\tB\x1b"
            "C\x7f");
}

}  // namespace
}  // namespace qtr
