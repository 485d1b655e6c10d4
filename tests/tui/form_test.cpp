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
  press({key::Del, key::Del, key::Del, key::Del, key::Del, key::Del, key::Del, key::Del});
  type("451.5");
  press({key::ShiftTab});
  EXPECT_EQ(editFormField(ui, field()), key::ShiftTab);
  EXPECT_EQ(stores, 1);
  EXPECT_TRUE(showsAt(10, 4, "451.5   "));
  EXPECT_EQ(term.grid().cells[10][4].attr, ui.attrs.value);
}

TEST_F(FormTest, RefusedTextDropsTheKeyAndShowsTheMessage) {
  press({key::Del});
  type("9");
  press({key::Tab});
  EXPECT_EQ(editFormField(ui, field()), key::None);
  EXPECT_EQ(errorLine(), "Frequency out of range.");
  EXPECT_TRUE(showsAt(10, 4, "460.0063"));
}

TEST_F(FormTest, HeadingWritesItsLinesAndARuleBelow) {
  EXPECT_EQ(drawHeading(ui, 7, 5, {"MODE", " NO."}, 4), 10);
  EXPECT_TRUE(showsAt(7, 5, "MODE"));
  EXPECT_TRUE(showsAt(8, 5, " NO."));
  EXPECT_EQ(term.grid().cells[9][5].ch, 0xC4);
  EXPECT_EQ(term.grid().cells[9][8].ch, 0xC4);
  EXPECT_EQ(term.grid().cells[9][9].ch, ' ');
}

TEST(Wrapping, BothEnds) {
  EXPECT_EQ(nextWrapping(3, 3), 1);
  EXPECT_EQ(nextWrapping(1, 3), 2);
  EXPECT_EQ(previousWrapping(1, 3), 3);
  EXPECT_EQ(previousWrapping(2, 3), 1);
}

}  // namespace
}  // namespace qtr
