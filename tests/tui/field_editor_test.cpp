/*
 * Runs editField with scripted keys and checks the text, the key that ended the field, the beeps
 * and the cells on the screen. The editor changes the caller's text in place and returns the
 * ending key. A script without such a key makes ScriptExhausted come out of the editor, which two
 * tests use to look at a field still being edited. Keys and beeps are kept in the fixture's
 * backend, so the loops over cases clear both before each case.
 */
#include "tui/field_editor.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

class FieldEditorTest : public test::ProgramFixture {
 protected:
  // Edits `initial` with the keys (the script must end the field).
  std::string edit(const std::string& initial, std::initializer_list<int> keys, int charClass,
                   int width, int* endKey = nullptr) {
    // The editor works on this copy, so the caller's initial text stays as it was. The field
    // stands at row 10, column 20.
    std::string text = initial;
    press(keys);
    const int k = editField(program, text, charClass, width, 10, 20);
    if (endKey) *endKey = k;
    return text;
  }
};

struct EditCase {
  const char* name;
  std::string initial;
  std::vector<int> keys;  // the last one ends the field
  int charClass;
  int width;
  std::string result;
  int beeps;
};

TEST_F(FieldEditorTest, KeyRules) {
  using namespace key;
  // Deleting closes the text up and puts a blank at its end, so "123" becomes "23 " and keeps its
  // length. The cursor may stand one past the last character: three Rights on "123" bring it
  // there, and Backspace then removes the 3. Ins moves the text right and, in a full field, pushes
  // out the last character, giving " 12". A beep marks each key that could not act, so '7' and '?'
  // in the zone letter class count two before 'b' is taken as "B".
  const EditCase cases[] = {
      {"upper-cases the initial text", "abc", {Enter}, 2, 8, "ABC", 0},
      {"del at first character", "123", {Del, Enter}, 10, 3, "23 ", 0},
      {"backspace after the last", "123", {Right, Right, Right, Backspace, Enter}, 10, 3, "12 ", 0},
      {"backspace at start beeps", "12", {Backspace, Enter}, 10, 3, "12", 1},
      {"del after the end beeps", "1", {Right, Del, Enter}, 10, 3, "1", 1},
      {"ins in last cell beeps", "12", {Right, Right, Ins, Enter}, 10, 3, "12", 1},
      {"ins in full field drops the last", "123", {Ins, Enter}, 10, 3, " 12", 0},
      {"ins appends at the end", "1", {Right, Ins, Enter}, 10, 3, "1 ", 0},
      {"right stops after the last character", "1", {Right, Right, Enter}, 10, 5, "1", 1},
      {"left at start beeps", "1", {Left, Enter}, 10, 5, "1", 1},
      {"typing overwrites", "ABC", {'x', 'y', Enter}, 2, 8, "XYC", 0},
      {"full field refuses more", "", {'1', '2', '3', '4', Enter}, 10, 3, "123", 1},
      {"zone letter class", "", {'7', '?', 'b', Enter}, 11, 1, "B", 2},
      {"number class takes a blank", "", {'1', ' ', '2', Enter}, 10, 3, "1 2", 0},
      {"drive class", "", {'G', 'a', Enter}, 1, 1, "A", 1},
      {"file name class", "", {'a', '_', '9', '-', Enter}, 2, 8, "A_9", 1},
      {"names stop at ]", "", {']', '^', Enter}, 4, 8, "]", 1},
      {"text stops at }", "", {'}', '~', Enter}, 3, 8, "}", 1},
      {"frequency class", "", {'1', '.', 's', 'x', Enter}, 5, 9, "1.S", 1},
      {"squelch class", "", {'q', 'w', 'd', Enter}, 6, 6, "QW", 1},
      {"singletone class", "", {'n', 'a', Enter}, 7, 4, "N", 1},
      {"yes/no class", "", {'y', 'e', 's', 'a', Enter}, 8, 4, "YES", 1},
      {"zone mode type class", "", {'l', '2', 'z', Enter}, 9, 3, "L2", 1},
      {"hex class", "", {'f', 'g', Enter}, 12, 4, "F", 1},
      {"unknown class accepts nothing", "", {'A', Enter}, 13, 4, "", 1},
      {"home and page keys beep", "A", {Home, End, PgUp, PgDn, Enter}, 2, 4, "A", 4},
  };
  // The case name in each message tells which row of the table failed.
  for (const auto& c : cases) {
    backend.keys.clear();
    backend.beeps.clear();
    std::string text = c.initial;
    for (int k : c.keys) backend.keys.push_back(k);
    editField(program, text, c.charClass, c.width, 10, 20);
    EXPECT_EQ(text, c.result) << c.name;
    EXPECT_EQ(beepCount(), c.beeps) << c.name;
  }
}

// When keys arrive decides which the field takes: every key in order, also
// those already waiting when it opened (only entering a screen drops keys
// typed ahead) and those typed during the beep of a refused key; the rest
// of a paste after a refused key in it is dropped.
TEST_F(FieldEditorTest, KeysAreTakenAsTheyArrive) {
  using test::burstOf;
  using test::duringBeep;
  using test::typeAhead;
  struct Case {
    const char* name;
    std::vector<int> keys;  // the last one ends the field
    std::string result;
    int beeps;
  };
  // Enter is added as a key of its own, outside the burst. It therefore survives when the rest of
  // a burst is dropped and can still end the field.
  auto withEnter = [](std::vector<int> keys) {
    keys.push_back(key::Enter);
    return keys;
  };
  // In "AB-CD" the hyphen is refused, so C and D go with it and the text is "AB". The same hyphen
  // typed singly costs only itself: the B after it is taken. In the last case Home is refused
  // before the burst begins, so the burst is taken whole.
  const Case cases[] = {
      {"a burst is taken whole", withEnter(burstOf("fleet_01")), "FLEET_01", 0},
      {"a burst ended by its own Enter", burstOf("AB\r"), "AB", 0},
      {"keys waiting when the field opened",
       {typeAhead('X'), typeAhead('Y'), 'A', key::Enter},
       "XYA",
       0},
      {"keys after a refused key's beep", {'A', '-', 'B', key::Enter}, "AB", 1},
      {"keys during a refused key's beep",
       {'A', '-', duringBeep('B'), duringBeep('C'), 'D', key::Enter},
       "ABCD",
       1},
      {"a refused key inside a burst drops the rest", withEnter(burstOf("AB-CD")), "AB", 1},
      {"a burst after a beep", withEnter([] {
         std::vector<int> k{'A', key::Home};
         for (int c : burstOf("BCD")) k.push_back(c);
         return k;
       }()),
       "ABCD", 1},
  };
  for (const auto& c : cases) {
    backend.keys.assign(c.keys.begin(), c.keys.end());
    backend.beeps.clear();
    std::string text;
    // Enter must be what ends the field in each case, also where it came as the "\r" inside a
    // burst.
    EXPECT_EQ(editField(program, text, charclass::FileName, 8, 10, 20), key::Enter) << c.name;
    EXPECT_EQ(text, c.result) << c.name;
    EXPECT_EQ(beepCount(), c.beeps) << c.name;
    // Nothing may be left over: a dropped key that stayed in the queue would turn up in the next
    // field.
    EXPECT_TRUE(backend.keys.empty()) << c.name;
  }
}

// Each of these keys, Esc included, returns the typed "4" and not the initial text. The editor
// undoes nothing; the caller decides from the returned key what to do with the text.
TEST_F(FieldEditorTest, EndingKeysReturnTheTextSoFar) {
  for (int end : {key::F1, key::F5, key::F10, key::Esc, key::Tab, key::ShiftTab, key::Up, key::Down,
                  key::Enter}) {
    int got = 0;
    EXPECT_EQ(edit("", {'4', end}, 10, 3, &got), "4");
    EXPECT_EQ(got, end);
  }
}

TEST_F(FieldEditorTest, FieldIsDrawnInReverseAndLeavingClearsTheErrorLine) {
  // Puts a message on the error line for the editor to clear; the blank check at row 3, column 41
  // looks for it.
  showError(program, "Invalid Frequency");
  std::string text = "ab";
  press({key::Tab});
  EXPECT_TRUE(term.cursorVisible() == false);
  editField(program, text, 2, 5, 10, 20);
  EXPECT_EQ(textAt(10, 20, 5), "AB   ");
  // The whole width of 5 is in reverse, also the blanks after "AB", so the user sees how long the
  // field is. Column 25 is the first one outside and keeps its attribute.
  for (int c = 20; c < 25; ++c) EXPECT_EQ(attrAt(10, c), program.attrs.reverse);
  EXPECT_EQ(attrAt(10, 25), 0x07);
  EXPECT_EQ(textAt(3, 41, 17), std::string(17, ' '));
  EXPECT_FALSE(term.cursorVisible());
}

TEST_F(FieldEditorTest, CursorFollowsThePosition) {
  std::string text = "12";
  press({key::Right});
  // No key ends the field, so the editor is left halfway and its cursor can still be seen. One
  // Right from the first cell at column 30 gives column 31.
  EXPECT_THROW(editField(program, text, 10, 5, 7, 30), test::ScriptExhausted);
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_EQ(term.cursorRow(), 7);
  EXPECT_EQ(term.cursorCol(), 31);
}

// Typed letters that share their code page 437 byte with a key code are
// characters: no class takes them, so each beeps and none ends the field
// (ë would be F10, Ä Down, Å Shift-Tab).
TEST_F(FieldEditorTest, TypedLettersAreRefusedCharactersNotKeys) {
  for (const int charClass : {charclass::Text, charclass::Name, charclass::Frequency}) {
    backend.keys.clear();
    backend.beeps.clear();
    for (const int k : test::typedCollidingLetters()) backend.keys.push_back(k);
    // The 1 belongs to all three classes. That it arrives shows the field was still open after the
    // twelve refused letters; had one of them acted as F10 or Down, editField would have returned
    // instead of throwing.
    backend.keys.push_back('1');
    std::string text;
    EXPECT_THROW(editField(program, text, charClass, 8, 10, 20), test::ScriptExhausted);
    EXPECT_EQ(text, "1") << charClass;
    EXPECT_EQ(beepCount(), 12) << charClass;
  }
}

}  // namespace
}  // namespace qtr
