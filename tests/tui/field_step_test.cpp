// The field editor's key step alone: a state and a key in, the new state
// and what the key did out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/field_editor.h"
#include "tui/keys.h"

namespace qtr {
namespace {

// One key applied to one state. Positions count from 1, and the highest is one past the text,
// where the next character is appended: "AB" with the cursor at 3 takes a 'c' and becomes "ABC"
// with the cursor at 4.
struct StepCase {
  const char* name;
  std::string text;
  int pos;
  int charClass;
  int width;
  int key;
  std::string newText;
  int newPos;
  FieldEvent event;
};

TEST(FieldStep, OneKeyAtATime) {
  using namespace key;
  using E = FieldEvent;
  // The position may pass the width by one: a 3-wide field holding "ABC" has its cursor at 4 and
  // refuses a further letter. Del leaves the cursor in place, while Backspace moves it back by
  // one, from 4 to 3 in "123". Ins does not move it either, so the next letter fills the blank
  // just opened. A refused key changes neither text nor position.
  const StepCase cases[] = {
      {"a letter overwrites", "ABC", 2, charclass::FileName, 8, 'x', "AXC", 3, E::Edited},
      {"a letter appends", "AB", 3, charclass::FileName, 8, 'c', "ABC", 4, E::Edited},
      {"the last cell takes a letter", "AB", 3, charclass::FileName, 3, 'C', "ABC", 4, E::Edited},
      {"after the last cell nothing more", "ABC", 4, charclass::FileName, 3, 'D', "ABC", 4,
       E::Refused},
      {"a letter outside the class", "", 1, charclass::ZoneLetter, 1, '7', "", 1, E::Refused},
      {"a blank in the number class", "1", 2, charclass::Number, 3, ' ', "1 ", 3, E::Edited},
      {"no class takes nothing", "", 1, 13, 4, 'A', "", 1, E::Refused},
      {"left", "AB", 2, charclass::FileName, 8, Left, "AB", 1, E::Moved},
      {"left at the first cell", "AB", 1, charclass::FileName, 8, Left, "AB", 1, E::Refused},
      {"right", "AB", 2, charclass::FileName, 8, Right, "AB", 3, E::Moved},
      {"right stops after the text", "AB", 3, charclass::FileName, 8, Right, "AB", 3, E::Refused},
      {"del closes up and keeps the length", "123", 1, charclass::Number, 3, Del, "23 ", 1,
       E::Edited},
      {"del after the text", "1", 2, charclass::Number, 3, Del, "1", 2, E::Refused},
      {"backspace deletes before the cursor", "123", 4, charclass::Number, 3, Backspace, "12 ", 3,
       E::Edited},
      {"backspace at the first cell", "12", 1, charclass::Number, 3, Backspace, "12", 1,
       E::Refused},
      {"ins opens a blank", "12", 1, charclass::Number, 4, Ins, " 12", 1, E::Edited},
      {"ins appends a blank", "1", 2, charclass::Number, 3, Ins, "1 ", 2, E::Edited},
      {"ins in a full field drops the last", "123", 1, charclass::Number, 3, Ins, " 12", 1,
       E::Edited},
      {"ins in the last cell", "12", 3, charclass::Number, 3, Ins, "12", 3, E::Refused},
      {"home is no key of the field", "A", 1, charclass::FileName, 4, Home, "A", 1, E::Refused},
      {"pgdn is no key of the field", "A", 1, charclass::FileName, 4, PgDn, "A", 1, E::Refused},
      {"alt with a letter", "A", 1, charclass::Text, 4, AltA, "A", 1, E::Refused},
  };
  for (const StepCase& c : cases) {
    const FieldState before{c.text, c.pos, c.charClass, c.width};
    const FieldStep step = stepField(before, c.key);
    EXPECT_EQ(step.state.text, c.newText) << c.name;
    EXPECT_EQ(step.state.pos, c.newPos) << c.name;
    EXPECT_EQ(step.event, c.event) << c.name;
    // No key may change the class or the width; they come back with the state so that it can be
    // passed to the next step.
    EXPECT_EQ(step.state.charClass, c.charClass) << c.name;
    EXPECT_EQ(step.state.maxLength, c.width) << c.name;
  }
}

TEST(FieldStep, EndingKeysLeaveTheTextAsItIs) {
  for (int end : {key::F1, key::F5, key::F10, key::Esc, key::Tab, key::ShiftTab, key::Up, key::Down,
                  key::Enter}) {
    const FieldState before{"4", 2, charclass::Number, 3};
    const FieldStep step = stepField(before, end);
    // Left tells the editor to stop, and endKey carries the key for its caller. Text and position
    // are returned untouched, whichever key it was.
    EXPECT_EQ(step.event, FieldEvent::Left) << end;
    EXPECT_EQ(step.endKey, end);
    EXPECT_EQ(step.state.text, "4");
    EXPECT_EQ(step.state.pos, 2);
  }
}

TEST(FieldStep, OpeningCutsToTheWidthAndUpperCases) {
  // The first four letters are kept and the cursor starts on the first of them, at 1.
  const FieldState f = openField("abcdefghij", charclass::Text, 4);
  EXPECT_EQ(f.text, "ABCD");
  EXPECT_EQ(f.pos, 1);
  EXPECT_EQ(f.maxLength, 4);
  EXPECT_EQ(f.charClass, charclass::Text);
}

// Keys one after another: the steps compose as the editor runs them.
TEST(FieldStep, StepsCompose) {
  // The first five keys give "451.9" with the cursor at 6. Left goes to 5, Backspace removes the
  // period and leaves "4519 " at 4. The 0 overwrites the 9, Right passes the blank to 6, and the 2
  // is appended: "4510 2" with the cursor at 7.
  FieldState f = openField("", charclass::Frequency, 8);
  for (int k :
       std::vector<int>{'4', '5', '1', '.', '9', key::Left, key::Backspace, '0', key::Right, '2'})
    f = stepField(f, k).state;
  EXPECT_EQ(f.text, "4510 2");
  EXPECT_EQ(f.pos, 7);
}

}  // namespace
}  // namespace qtr
