#include "rules/yes_no.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

// By the first non-blank character, in either case; B is no only where the
// field says so.
TEST(YesNo, ReadByTheFirstNonBlankCharacter) {
  struct Case {
    const char* text;
    YesNo withBlankLetter;  // B means no
    YesNo without;          // B is refused
  } cases[] = {
      {"Y", YesNo::yes, YesNo::yes},
      {"YES", YesNo::yes, YesNo::yes},
      {"  y", YesNo::yes, YesNo::yes},
      {"YN", YesNo::yes, YesNo::yes},
      {"N", YesNo::no, YesNo::no},
      {"no", YesNo::no, YesNo::no},
      {"", YesNo::no, YesNo::no},
      {"   ", YesNo::no, YesNo::no},
      {"B", YesNo::no, YesNo::invalid},
      {" b", YesNo::no, YesNo::invalid},
      {"X", YesNo::invalid, YesNo::invalid},
      {"1", YesNo::invalid, YesNo::invalid},
      {"?Y", YesNo::invalid, YesNo::invalid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readYesNo(c.text, true), c.withBlankLetter) << '"' << c.text << '"';
    EXPECT_EQ(readYesNo(c.text, false), c.without) << '"' << c.text << '"';
  }
}

TEST(YesNo, ShownInTheValueColumnAndOfferedInTheField) {
  EXPECT_EQ(yesNoValue(true), "YES");
  EXPECT_EQ(yesNoValue(false), "NO ");
  EXPECT_EQ(yesNoFieldText(true), "YES");
  EXPECT_EQ(yesNoFieldText(false), "NO");
  EXPECT_EQ(kYesNoRefusal, "Must enter Y (YES) or N (NO).");
}

}  // namespace
}  // namespace qtr
