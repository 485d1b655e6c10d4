/*
 * Tests a form at two levels: editFormField edits one field and runFormScreen moves among several.
 * A field offers its text through load, hands a changed text to store and draws its value through
 * shown. The store callback answers with stored, refused or a warning, and a refusal makes
 * editFormField return key::None, so that the form stays in that field. The fixtures keep the
 * values and count calls to store and draw, so a test can also tell that something did not happen.
 */
#include "tui/form.h"

#include <gtest/gtest.h>

#include "support/widget_fixture.h"
#include "tui/field_editor.h"

namespace qtr {
namespace {

class FormTest : public test::WidgetFixture {
 protected:
  // A frequency-like field whose stored value cannot be shown in its width.
  FormField field() {
    FormField f;
    f.row = 10;
    f.column = 4;
    f.width = 8;
    f.charClass = charclass::Frequency;
    f.load = [this] { return shownText; };
    f.shown = [this] { return shownText; };
    f.store = [this](const std::string& text) {
      ++stores;
      if (text.rfind("9", 0) == 0) return refused("Frequency out of range.");
      // Cuts the blanks that editing leaves behind, so "451.5   " is kept as "451.5". For an
      // all-blank text npos + 1 wraps to 0 and the result is empty.
      shownText = text.substr(0, text.find_last_not_of(' ') + 1);
      return stored();
    };
    f.prompt1 = "Enter desired frequency (MHz).";
    f.prompt2 = "Ex: 450.550";
    return f;
  }
  std::string shownText = "460.0063";
  int stores = 0;
};

// The shown text has fewer digits than the real value may have, so storing it just because the
// user passed through would change the value.
TEST_F(FormTest, TextLeftAsOfferedIsNotStored) {
  press({key::Tab});
  EXPECT_EQ(editFormField(ui, field()), key::Tab);
  EXPECT_EQ(stores, 0);
  EXPECT_TRUE(showsAt(10, 4, "460.0063"));
  EXPECT_EQ(errorLine(), "");
}

TEST_F(FormTest, TextRetypedAsItWasIsNotStored) {
  // Del at the last character and the same character typed again.
  press({key::Right, key::Right, key::Right, key::Right, key::Right, key::Right, key::Right,
         key::Del});
  type("3");
  press({key::Enter});
  editFormField(ui, field());
  EXPECT_EQ(stores, 0);
}

TEST_F(FormTest, ChangedTextIsStoredAndShownInTheValueAttribute) {
  // Eight Dels at the first cell turn the text into eight blanks with the cursor still at the
  // start, so the new number is typed from there.
  press({key::Del, key::Del, key::Del, key::Del, key::Del, key::Del, key::Del, key::Del});
  type("451.5");
  press({key::ShiftTab});
  EXPECT_EQ(editFormField(ui, field()), key::ShiftTab);
  EXPECT_EQ(stores, 1);
  EXPECT_TRUE(showsAt(10, 4, "451.5   "));
  EXPECT_EQ(term.grid().cells[10][4].attr, ui.attrs.value);
}

TEST_F(FormTest, RefusedTextDropsTheKeyAndShowsTheMessage) {
  // Del makes the text "60.0063 " and the 9 overwrites its first character, so store sees "90.0063
  // " and refuses it. The Tab is lost and the field shows its old value again.
  press({key::Del});
  type("9");
  press({key::Tab});
  EXPECT_EQ(editFormField(ui, field()), key::None);
  EXPECT_EQ(errorLine(), "Frequency out of range.");
  EXPECT_TRUE(showsAt(10, 4, "460.0063"));
}

TEST_F(FormTest, HeadingWritesItsLinesAndARuleBelow) {
  // Two lines from row 7 fill rows 7 and 8, the rule is on row 9, and the returned 10 is the first
  // free row. The rule is 4 wide, columns 5 to 8, and column 9 must stay blank.
  EXPECT_EQ(drawHeading(ui, 7, 5, {"MODE", " NO."}, 4), 10);
  EXPECT_TRUE(showsAt(7, 5, "MODE"));
  EXPECT_TRUE(showsAt(8, 5, " NO."));
  EXPECT_EQ(term.grid().cells[9][5].ch, 0xC4);
  EXPECT_EQ(term.grid().cells[9][8].ch, 0xC4);
  EXPECT_EQ(term.grid().cells[9][9].ch, ' ');
}

// A screen of three one-letter fields; the middle one refuses an X.
class FormScreenTest : public test::WidgetFixture {
 protected:
  // Builds field i, counted from 0, on row 8 + i. Help sections count from 1, hence i + 1.
  FormField letter(int i) {
    FormField f;
    f.row = 8 + i;
    f.column = 20;
    f.width = 1;
    f.charClass = charclass::Name;
    f.load = [this, i] { return std::string(1, letters[i]); };
    f.shown = [this, i] { return std::string(1, letters[i]); };
    f.store = [this, i](const std::string& text) {
      if (i == 1 && text[0] == 'X') return refused("No X here.");
      letters[i] = text[0];
      return stored();
    };
    f.prompt1 = prompts[i];
    f.helpSection = i + 1;
    return f;
  }
  // Returns when a key leaves the screen; a script that runs out throws, and the tests that end
  // inside a field expect that.
  void run() {
    runFormScreen(ui,
                  {"LETTERS", "letters.hlp",
                   [this] {
                     ++draws;
                     for (int i = 0; i < 3; ++i) showFormValue(ui, fields[i]);
                   }},
                  fields);
  }
  const char* prompts[3] = {"First letter.", "Second letter.", "Third letter."};
  std::string letters = "ABC";
  // Must stay below prompts: members are initialised in the order they are declared, and letter()
  // reads prompts[i] while it builds each field.
  std::vector<FormField> fields{letter(0), letter(1), letter(2)};
  int draws = 0;
};

TEST_F(FormScreenTest, TabAndShiftTabWrapRoundTheFields) {
  // Shift-Tab goes from the first field round to the third for the Z, and two Tabs go by the first
  // to the second for the Y. Enter moves on to the third, where W replaces the Z; F10 stores it
  // before leaving.
  press({key::ShiftTab});
  type("Z");
  press({key::Tab, key::Tab});
  type("Y");
  press({key::Enter});
  type("W");
  press({key::F10});
  run();
  EXPECT_EQ(letters, "AYW");
  EXPECT_EQ(draws, 1);
}

TEST_F(FormScreenTest, PromptsFollowTheCurrentField) {
  press({key::Tab});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(promptLine(1), "Second letter.");
  press({key::ShiftTab, key::ShiftTab});  // a new run starts from the first field
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(promptLine(1), "Second letter.");
}

TEST_F(FormScreenTest, RefusedEntryStaysInItsField) {
  press({key::Tab});
  type("X");
  press({key::Tab});
  // The Tab after the X has no effect, so the cursor stays on row 9, the middle field, until the
  // script runs out.
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(letters, "ABC");
  EXPECT_EQ(errorLine(), "No X here.");
  EXPECT_EQ(term.cursorRow(), 9);
}

TEST_F(FormScreenTest, OtherKeysBeepAndStay) {
  // Tab reaches the second field. Up, Down and F5 end the editing of the field but mean nothing to
  // the form, so each beeps and the same field is entered again.
  press({key::Tab, key::Up, key::Down, key::F5});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(beepCount(), 3);
  EXPECT_EQ(term.cursorRow(), 9);
}

TEST_F(FormScreenTest, HelpOpensTheFieldsSectionThenTheScreenIsDrawnAgain) {
  files.put("letters.hlp", ".H\n.P\none\n.H\n.P\ntwo\n.H\n.P\nthree\n");
  press({key::ShiftTab, key::F1});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(showsAt(4, 1, "LETTERS HELP"));
  EXPECT_TRUE(rowsAre(6, {" three"}));
  draws = 0;
  // F10 closes the viewer only. The form draws itself again and goes on in the third field, from
  // which the help was called.
  press({key::ShiftTab, key::F1, key::F10});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(draws, 2);  // on entry and after the help
  EXPECT_EQ(promptLine(1), "Third letter.");
  EXPECT_EQ(term.cursorRow(), 10);
}

TEST_F(FormScreenTest, EscLeavesAndSetsTheFlagAlsoFromTheHelpViewer) {
  press({key::Esc});
  run();
  EXPECT_TRUE(ui.returnToMainMenu);
  ui.returnToMainMenu = false;
  files.put("letters.hlp", ".H\n.P\none\n");
  press({key::F1, key::Esc});
  run();
  EXPECT_TRUE(ui.returnToMainMenu);
  // One draw for each run: when the viewer is left with Esc, the form leaves too and does not draw
  // itself again.
  EXPECT_EQ(draws, 2);
}

TEST(Wrapping, BothEnds) {
  // Fields count from 1, so the one after 3 of 3 is 1 and the one before 1 is 3.
  EXPECT_EQ(nextWrapping(3, 3), 1);
  EXPECT_EQ(nextWrapping(1, 3), 2);
  EXPECT_EQ(previousWrapping(1, 3), 3);
  EXPECT_EQ(previousWrapping(2, 3), 1);
}

// A value refused in a paste drops the rest of the paste (the keys that
// came with it), not the keys typed after it; a warning lets the paste go on.
TEST_F(FormTest, ARefusedValueEndsItsPasteAndAWarningDoesNot) {
  FormField f = field();
  f.store = [this](const std::string& text) {
    ++stores;
    if (text.rfind("9", 0) == 0) return refused("Frequency out of range.");
    if (text.rfind("1", 0) == 0)
      return storedWithWarning(warningMessage("Frequency is a clock harmonic."));
    shownText = text;
    return stored();
  };
  press({key::Del});
  // The pasted 9 and tab offer "90.0063 ", which is refused, and the 451 behind them goes as well.
  // The 5 was typed apart from the paste and remains: the field opens again with "460.0063", and
  // the 5 overwrites its first digit.
  paste("9\t451");
  press({'5', key::Tab});
  EXPECT_EQ(editFormField(ui, f), key::None);
  EXPECT_EQ(errorLine(), "Frequency out of range.");
  EXPECT_EQ(editFormField(ui, f), key::Tab);  // the field again: only the typed 5
  EXPECT_EQ(stores, 2);
  EXPECT_EQ(shownText, "560.0063");
  EXPECT_TRUE(backend.keys.empty());

  backend.keys.clear();
  press({key::Del});
  // The 1 gives "10.0063 ", which is stored with a warning. The tab therefore still counts, and 4,
  // 5 and 1 wait for the next field.
  paste("1\t451");
  EXPECT_EQ(editFormField(ui, f), key::Tab);
  EXPECT_EQ(errorLine(), "Frequency is a clock harmonic.");
  EXPECT_EQ(backend.keys.size(), 3u);  // the rest of the paste is still to come
}

}  // namespace
}  // namespace qtr
