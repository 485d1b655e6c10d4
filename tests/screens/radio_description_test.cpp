/*
 * Runs the description dialog on scripted keys and checks the screen and the buffer it leaves. A
 * blank description opens the entry field at once; other text is first shown for confirmation,
 * where Y accepts it and another key opens the field, after which the confirmation comes again.
 * Where a script runs out, the key wait throws ScriptExhausted and the screen stays as it stood at
 * that prompt.
 */
#include "screens/radio_description.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/program_fixture.h"

namespace qtr {
namespace {

class DescriptionEntryTest : public test::ProgramFixture {
 protected:
  DescriptionBuffer blankDescription() {
    DescriptionBuffer d{};
    std::memset(d.data(), ' ', 78);
    d[78] = '\0';
    return d;
  }
};

TEST_F(DescriptionEntryTest, BlankDescriptionGoesStraightToEntryThenConfirms) {
  DescriptionBuffer d = blankDescription();
  type("fleet 7");
  press({key::Enter});
  // Confirmation shows the text, still waiting.
  EXPECT_THROW(enterDescription(program, d), test::ScriptExhausted);
  // The text was typed in lower case; the entry turns it into capitals.
  EXPECT_TRUE(rowsAre(7, {
                             " Current radio description:",
                             " FLEET 7",
                         }));
  EXPECT_EQ(attrAt(8, 1), program.attrs.reverse);
  EXPECT_EQ(row(13).find("Is this description correct?"), 26u);
  EXPECT_TRUE(
      rowsAre(1, {
                     "                                         Press Y if description is correct,",
                     "                                         any other key to re-enter it.",
                 }));
}

TEST_F(DescriptionEntryTest, EscapeInTheFieldDoesNotCancel) {
  DescriptionBuffer d{};  // empty text
  type("van 12");
  // Esc ends the field just as Enter does and keeps the typed text, so the next key already
  // answers the confirmation.
  press({key::Esc});
  type("y");
  enterDescription(program, d);
  EXPECT_EQ(descriptionText(d), "VAN 12");
  // "VAN 12" has six characters, so the terminator follows directly and the text is not padded to
  // the field width.
  EXPECT_EQ(d[6], '\0');
}

TEST_F(DescriptionEntryTest, ConfirmedDescriptionIsKeptByteForByte) {
  DescriptionBuffer d{};
  // The filler after the text makes the comparison fail if the buffer is rewritten, even with the
  // same text.
  std::memset(d.data(), 0x5A, d.size());
  std::memcpy(d.data(), "TRUCK 4\0", 8);
  const DescriptionBuffer before = d;
  type("Y");
  enterDescription(program, d);
  EXPECT_EQ(d, before);  // the bytes after the terminator too
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(DescriptionEntryTest, AnyOtherKeyReentersAndTheConfirmationFollows) {
  DescriptionBuffer d{};
  std::memcpy(d.data(), "TRUCK 4", 7);
  type("n");
  press({key::F5});  // ends the field, text unchanged
  EXPECT_THROW(enterDescription(program, d), test::ScriptExhausted);
  EXPECT_TRUE(rowsAre(7, {
                             " Current radio description:",
                             " TRUCK 4",
                         }));
  EXPECT_EQ(descriptionText(d), "TRUCK 4");
}

TEST_F(DescriptionEntryTest, DeletingLeavesTrailingBlanksInTheDescription) {
  DescriptionBuffer d{};
  std::memcpy(d.data(), "TRUCK 4", 7);
  type("n");
  // The cursor starts on the first character, so two Del remove T and R, the rest moves left and
  // blanks come in behind it.
  press({key::Del, key::Del, key::Enter});
  type("y");
  enterDescription(program, d);
  EXPECT_EQ(descriptionText(d).substr(0, 7), "UCK 4  ");
}

TEST_F(DescriptionEntryTest, EntryScreenShowsItsTextAndField) {
  DescriptionBuffer d = blankDescription();
  EXPECT_THROW(enterDescription(program, d), test::ScriptExhausted);
  EXPECT_EQ(textAt(7, 1, 72),
            "Enter radio description (Eg: Date, radio application and location, etc.)");
  EXPECT_TRUE(
      rowsAre(1, {"                                         Enter desired radio description."}));
  // The field starts in column 1 and is 78 wide, so column 78 is its last cell.
  EXPECT_EQ(attrAt(8, 78), program.attrs.reverse);
}

TEST(DescriptionText, TerminatorAndControlCharacters) {
  DescriptionBuffer d{};
  std::memset(d.data(), 'A', d.size());  // no terminator at all
  EXPECT_EQ(descriptionText(d).size(), 78u);
  d[3] = '\n';
  d[4] = '\0';
  // The newline counts as a character of the text and is printed as a blank, which gives four
  // characters.
  EXPECT_EQ(printableDescription(d), "AAA ");
  setDescriptionText(d, std::string(90, 'B'));
  EXPECT_EQ(descriptionText(d), std::string(78, 'B'));
  // The 90 characters are cut to 78 and the terminator goes to index 78; index 79 still holds the
  // A from the fill above.
  EXPECT_EQ(d[78], '\0');
  EXPECT_EQ(d[79], 'A');
}

}  // namespace
}  // namespace qtr
