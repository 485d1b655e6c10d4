/*
 * Plays scripted key presses through the menu loop and then inspects the emulated screen. Each
 * menu test first puts a help file in place and queues its keys, because runMenu consumes the
 * queue and returns only when a key leaves the menu.
 */
#include "tui/menu.h"

#include <gtest/gtest.h>

#include "support/widget_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

class MenuTest : public test::WidgetFixture {};

constexpr MenuScreen kTestMenu{
    "TEST MENU",
    "HELP    FIRST                                                              EXIT ",
    "                                                                                ",
    {"F1  - HELP", "F2  - FIRST", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
     "F10 - EXIT and return to MAIN MENU"},
    {"TEST", "test.hlp", 2},
};

TEST_F(MenuTest, F1ShowsTheMenusHelpSectionAndComesBackToTheMenu) {
  files.put("test.hlp", ".H\n.P\nfirst section\n.H\n.P\nsecond section\n");
  int acted = 0;
  press({key::F1});
  // On the help screen: the page is up; F10 leaves it.
  press({key::F10, key::F10});
  // The first F10 closes the help page and the second ends the menu, so the callback runs for
  // neither.
  runMenu(ui, kTestMenu, [&](int) {
    ++acted;
    return MenuAction::Ran;
  });
  EXPECT_EQ(acted, 0);  // F1 never reached the menu's own keys
  EXPECT_TRUE(showsAt(4, 1, "TEST MENU"));
  EXPECT_TRUE(showsAt(9, 9, "F2  - FIRST"));
  EXPECT_EQ(promptLine(1), "Select function key F1 - F10.");
}

TEST_F(MenuTest, HelpPageOfTheMenuIsTheSectionItNames) {
  files.put("test.hlp", ".H\n.P\nfirst section\n.H\n.P\nsecond section\n");
  press({key::F1});
  // With only F1 queued, the help screen's own wait for a key throws, which leaves its page up for
  // the checks below.
  EXPECT_THROW(runMenu(ui, kTestMenu, [](int) { return MenuAction::Ran; }), test::ScriptExhausted);
  EXPECT_TRUE(showsAt(4, 1, "TEST HELP"));
  EXPECT_TRUE(rowsAre(6, {" second section"}));
}

TEST_F(MenuTest, BeginScreenWithoutKeyBarLinesLeavesTheBarCleared) {
  beginScreen(ui, "SAVE", "", "");
  EXPECT_TRUE(showsAt(4, 1, "SAVE"));
  EXPECT_TRUE(rowsAre(22, {"", "", ""}));
  // Leaving out the two lines selects the default key bar, unlike passing empty ones.
  beginScreen(ui, "OTHER");
  EXPECT_TRUE(showsAt(22, 0, kKeyBarLine1));
  EXPECT_TRUE(showsAt(23, 0, kHelpExitKeyBar));
}

}  // namespace
}  // namespace qtr
