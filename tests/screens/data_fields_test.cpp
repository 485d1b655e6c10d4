/*
 * Checks two input helpers shared by the data screens: a YES/NO form field and a prompt that asks
 * for a number. Keys are queued first, then the helper is called and consumes them, and the test
 * looks at the returned value, the screen and the beeps.
 */
#include "screens/data_fields.h"

#include <gtest/gtest.h>

#include "support/widget_fixture.h"

namespace qtr {
namespace {

class DataFieldsTest : public test::WidgetFixture {
 protected:
  // The field reads and writes value through the two lambdas, so it holds no copy and a refused
  // entry leaves value as it was.
  FormField busy(bool blankLetterMeansNo) {
    return yesNoField(
        12, 60, [this] { return value; },
        [this](bool v) {
          value = v;
          return stored();
        },
        blankLetterMeansNo, "Enter whether mode is to have busy",
        "mode lockout:  Y = YES, N = NO.");
  }
  bool value = false;
};

TEST_F(DataFieldsTest, YesNoByFirstNonBlankCharacter) {
  struct Case {
    const char* typed;
    bool blankLetterMeansNo;
    bool refused;
    bool result;
  };
  const Case cases[] = {
      {"YES", true, false, true}, {"Y", true, false, true}, {" YE", true, false, true},
      {"NO", true, false, false}, {"", true, false, false}, {"B", true, false, false},
      {"B", false, true, true},   {"E", true, true, true},  {"S", false, true, true},
  };
  for (const Case& c : cases) {
    // Starting from true makes a NO visible as a change and a refusal as no change.
    value = true;
    // Clear the offered "YES", type the case's text.
    press({key::Del, key::Del, key::Del});
    type(c.typed);
    press({key::Tab});
    const int k = editFormField(ui, busy(c.blankLetterMeansNo));
    // A refusal returns key::None instead of the Tab that ended the entry, so the caller knows to
    // stay on the field.
    EXPECT_EQ(k == key::None, c.refused) << c.typed;
    EXPECT_EQ(value, c.result) << c.typed;
    if (c.refused) {
      EXPECT_EQ(errorLine(), "Must enter Y (YES) or N (NO).") << c.typed;
    }
    // NO is padded to three characters, otherwise the S of YES would remain.
    EXPECT_TRUE(showsAt(12, 60, c.result ? "YES" : "NO ")) << c.typed;
  }
}

TEST_F(DataFieldsTest, NumberPromptAsksAgainUntilANumberInRange) {
  // The text is 23 long, so from column 27 it ends just before the input at 50. The 26 columns
  // that are blanked afterwards, 27 to 52, cover both.
  const NumberPrompt prompt{20, 27, "Selectable CT/DCS no...", 50, 26, "Invalid CT/DCS number."};
  type("17");
  press({key::Enter});
  type(" 7");
  press({key::Enter});
  EXPECT_EQ(askNumber(ui, prompt, 16), 7);
  EXPECT_EQ(beepCount(), 1);  // the refusal of 17
  EXPECT_TRUE(showsAt(20, 27, std::string(26, ' ')));
}

TEST_F(DataFieldsTest, NumberPromptGivesZeroForNoDigits) {
  const NumberPrompt prompt{6, 58, "Mode no...", 68, 13, "Invalid mode number."};
  press({key::Tab});
  // An empty answer is not an error: 0 comes back at once, without a second question.
  EXPECT_EQ(askNumber(ui, prompt, 56), 0);
  EXPECT_EQ(beepCount(), 0);
}

}  // namespace
}  // namespace qtr
