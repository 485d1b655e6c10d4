/*
 * Runs runChoiceScreen on a small screen of three numbers whose behaviour is given entirely by
 * callbacks. The widget reads the keys, moves the cursor and asks the callbacks to draw, to step a
 * value, to allow a move or to take a key of their own. Cursor and values belong to the fixture,
 * so they survive from one run to the next and can be checked after it. A callback refuses by
 * returning a message, which the widget shows with a beep.
 */
#include "tui/choice_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/widget_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

// Three rows of numbers at rows 7 to 9, column 10; row 3 refuses to go
// below 0, and nothing moves off row 2 while it holds 5. F5 is the
// screen's own key: it puts every value back to 0.
class ChoiceScreenTest : public test::WidgetFixture {
 protected:
  ChoiceScreenTest() {
    screen.draw = [this] {
      ++draws;
      // All rows are drawn plain first and the current one again in reverse; the other way round
      // the mark would be overwritten.
      for (int r = 1; r <= 3; ++r) screen.show(r, ui.attrs.value);
      screen.show(cursor.row, ui.attrs.reverse);
    };
    screen.show = [this](int r, uint8_t attr) {
      ui.term.putTextAt(6 + r, 10, attr, std::to_string(values[static_cast<size_t>(r - 1)]));
    };
    screen.step = [this](int r, bool up) -> MaybeMessage {
      int& v = values[static_cast<size_t>(r - 1)];
      if (r == 3 && !up && v == 0) return errorMessage("No lower value.");
      v += up ? 1 : -1;
      return std::nullopt;
    };
    // Asked before the cursor leaves a row, so a message here keeps it where it is.
    screen.moveRefusal = [this]() -> MaybeMessage {
      if (cursor.row == 2 && values[1] == 5) return errorMessage("Row 2 holds 5.");
      return std::nullopt;
    };
    screen.help = [](int r) { return HelpTopic{"ROWS", "rows.hlp", r}; };
    screen.ownKey = [this](int k) {
      if (k != key::F5) return ChoiceKey::none;
      values = {0, 0, 0};
      screen.draw();
      return ChoiceKey::taken;
    };
    files.put("rows.hlp", ".H\n.P\nFIRST ROW\n.H\n.P\nSECOND ROW\n.H\n.P\nTHIRD ROW\n");
  }
  // A script that runs out ends the run quietly, with the screen as the last key left it. Tests
  // that must see the screen end by itself call runChoiceScreen directly.
  void run() {
    try {
      runChoiceScreen(ui, screen, cursor);
    } catch (const test::ScriptExhausted&) {
    }
  }
  bool reversed(int r) const { return term.grid().cells[6 + r][10].attr == ui.attrs.reverse; }

  ChoiceScreen screen;
  ChoiceCursor cursor{3, 1};
  std::vector<int> values{0, 0, 0};
  int draws = 0;
};

TEST_F(ChoiceScreenTest, UpAndDownStepTheCurrentRowTabMovesWrappingRound) {
  // Enter moves on to the next row as Tab does. The single draw at the end shows that steps and
  // moves repaint rows without drawing the whole screen again.
  press({key::Up, key::Up, key::Tab, key::Down, key::ShiftTab, key::ShiftTab, key::Enter});
  run();
  EXPECT_EQ(values, (std::vector<int>{2, -1, 0}));
  EXPECT_EQ(cursor.row, 1);  // 1, 2, back to 1, back to 3, on to 1
  EXPECT_TRUE(reversed(1));
  EXPECT_FALSE(reversed(2) || reversed(3));
  EXPECT_TRUE(showsAt(7, 10, "2"));
  EXPECT_EQ(beepCount(), 0);
  EXPECT_EQ(draws, 1);
}

TEST_F(ChoiceScreenTest, RefusalsKeepTheValueAndTheRowAndShowTheirMessage) {
  press({key::ShiftTab, key::Down});
  run();
  EXPECT_EQ(values[2], 0);
  EXPECT_EQ(errorLine(), "No lower value.");
  EXPECT_EQ(beepCount(), 1);
  values[1] = 5;
  cursor.row = 2;
  press({key::Tab});
  run();
  EXPECT_EQ(cursor.row, 2);
  EXPECT_EQ(errorLine(), "Row 2 holds 5.");
  press({key::F9});  // the next key clears the error line, and beeps: no function
  run();
  EXPECT_EQ(errorLine(), "");
  // The count runs over all three runs: the refused step, the refused move and F9.
  EXPECT_EQ(beepCount(), 3);
}

TEST_F(ChoiceScreenTest, HelpIsTheCurrentRowsSectionAndTheScreenIsDrawnAgain) {
  // The keys end inside the help viewer, so its text is still on the screen for the checks.
  press({key::Tab, key::F1});
  run();
  EXPECT_TRUE(showsAt(6, 1, "SECOND ROW"));
  EXPECT_TRUE(showsAt(4, 1, "ROWS HELP"));
  press({key::F10});
  run();
  EXPECT_EQ(draws, 2);
  EXPECT_TRUE(reversed(2));
}

TEST_F(ChoiceScreenTest, OwnKeysGoToTheScreenAndF10AndEscLeave) {
  values = {4, 4, 4};
  press({key::F5, key::F10});
  runChoiceScreen(ui, screen, cursor);
  EXPECT_EQ(values, (std::vector<int>{0, 0, 0}));
  // F10 only leaves the screen; Esc leaves it and also sets the flag that takes the user back to
  // the main menu.
  EXPECT_FALSE(ui.returnToMainMenu);
  press({key::Esc});
  runChoiceScreen(ui, screen, cursor);
  EXPECT_TRUE(ui.returnToMainMenu);
  EXPECT_EQ(beepCount(), 0);
}

}  // namespace
}  // namespace qtr
