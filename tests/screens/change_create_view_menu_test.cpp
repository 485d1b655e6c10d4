/*
 * Drives the edit menu from scripted keys and checks its drawing, the screens it opens and what
 * happens on the way out. The session options decide which of F6 to F9 have a label and work, and
 * the data screens also need a codeplug. Leaving the menu by whatever key encodes the image, if
 * there is a codeplug, and derives the options again from it. Esc, even from a screen below, sets
 * returnToMainMenu, while F10 does not. Each run starts the menu anew with the session left by the
 * run before.
 */
#include "screens/change_create_view_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "codeplug/image.h"
#include "screens/edit_screen_fixture.h"
#include "shell/main_menu.h"
#include "tui/frame.h"

namespace qtr {
namespace {

class EditMenuTest : public test::EditScreenFixture<changeCreateViewMenu> {
 protected:
  // The first word of the external image is 0 until the image has been encoded, so the tests use
  // it to see whether that happened.
  uint16_t externalSizeWord() const { return readWord(program.session.image.external.data(), 0); }
};

TEST_F(EditMenuTest, MenuWithoutCodeplugIsDrawnExactly) {
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW MENU"));
  EXPECT_TRUE(
      rowsAre(8, {
                     "         F1  - HELP",
                     "         F2  - MODEL",
                     "         F3  - OPTIONS",
                     "         F4  - MODE DATA (Mode names, frequencies, CT/DCS codes, etc.)",
                     "         F5  - ZONE DATA (Zone names, grouping of modes, scan lists)",
                     "         F6",
                     "         F7",
                     "         F8",
                     "         F9",
                     "         F10 - EXIT and return to MAIN MENU",
                 }));
  EXPECT_TRUE(rowsAre(
      22, {std::string(kKeyBarLine1),
           "HELP    MODEL    OPTIONS  MODE    ZONE                                     EXIT",
           "                          DATA    DATA"}));
  EXPECT_EQ(promptLine(1), "Select function key F1 - F10.");
}

TEST_F(EditMenuTest, LabelsAndItemsFollowTheOptions) {
  struct Case {
    OptionSet options;
    std::vector<std::string> items;  // rows 13 to 16
    const char* keyBar2;
    const char* keyBar3;
  };
  OptionSet code;
  code.OPT13 = true;
  OptionSet selectable;
  // Either of OPT17 and OPT18 gives the dual label on F7, but OPT16 is tested before them.
  selectable.OPT16 = selectable.OPT17 = true;  // selectable singletone wins over dual
  OptionSet dual;
  dual.OPT18 = true;
  OptionSet ani;
  ani.OPT20 = true;
  OptionSet ani600;
  // OPT21 alone is enough for F8, just as OPT20 is. OPT17 is added to show that F7 and F8 are
  // decided independently.
  ani600.OPT21 = true;
  ani600.OPT17 = true;
  OptionSet other;
  other.OPT09 = true;
  const Case cases[] = {
      {code,
       {"         F6  - SELECTABLE CT/DCS DATA", "         F7", "         F8", "         F9"},
       "HELP    MODEL    OPTIONS  MODE    ZONE   SEL CT                            EXIT",
       "                          DATA    DATA    DATA"},
      {selectable,
       {"         F6", "         F7  - SELECTABLE SINGLETONE DATA", "         F8", "         F9"},
       "HELP    MODEL    OPTIONS  MODE    ZONE           SEL ST                    EXIT",
       "                          DATA    DATA            DATA"},
      {dual,
       {"         F6", "         F7  - DUAL SINGLETONE DATA", "         F8", "         F9"},
       "HELP    MODEL    OPTIONS  MODE    ZONE           DUAL ST                   EXIT",
       "                          DATA    DATA            DATA"},
      {ani,
       {"         F6", "         F7", "         F8  - ANI SIGNALLING DATA", "         F9"},
       "HELP    MODEL    OPTIONS  MODE    ZONE                    ANI              EXIT",
       "                          DATA    DATA                    DATA"},
      {ani600,
       {"         F6", "         F7  - DUAL SINGLETONE DATA", "         F8  - ANI SIGNALLING DATA",
        "         F9"},
       "HELP    MODEL    OPTIONS  MODE    ZONE           DUAL ST  ANI              EXIT",
       "                          DATA    DATA            DATA    DATA"},
      {other,
       {"         F6", "         F7", "         F8",
        "         F9  - OTHER DATA (Scan timing, features, etc.)"},
       "HELP    MODEL    OPTIONS  MODE    ZONE                           OTHER     EXIT",
       "                          DATA    DATA                            DATA"},
  };
  for (const Case& c : cases) {
    // No codeplug is needed here: the labels depend on the options alone.
    program.session.options = c.options;
    runToWait();
    EXPECT_TRUE(rowsAre(13, c.items));
    EXPECT_TRUE(rowsAre(23, {c.keyBar2, c.keyBar3}));
  }
  // Each label at its column, in reverse like the rest of the bar.
  OptionSet all;
  all.OPT09 = all.OPT13 = all.OPT16 = all.OPT20 = true;
  // The labels sit at fixed columns and do not move together when one is missing, so each keeps
  // its place whichever options are on.
  program.session.options = all;
  runToWait();
  EXPECT_TRUE(showsAt(23, 41, "SEL CT  SEL ST   ANI    OTHER     EXIT"));
  EXPECT_TRUE(showsAt(24, 41, " DATA    DATA    DATA    DATA"));
  // The second line of the last label starts one column right of OTHER, which is at 65.
  EXPECT_TRUE(showsAt(24, 66, "DATA"));
  EXPECT_EQ(attrAt(23, 65), program.attrs.reverse);
  EXPECT_EQ(attrAt(24, 66), program.attrs.reverse);
}

// The refusal happens in the menu itself, before a screen is opened, so the title and the items
// must still stand.
TEST_F(EditMenuTest, DataScreensWithoutCodeplugAreRefusedOnTwoLinesWithOneBeep) {
  for (const int k : {key::F3, key::F4, key::F5}) {
    backend.beeps.clear();
    press({k});
    runToWait();
    EXPECT_EQ(errorLine(1), "Must first get codeplug data") << k;
    EXPECT_EQ(errorLine(2), "or create a new model.") << k;
    EXPECT_EQ(beepCount(), 1) << k;
    EXPECT_TRUE(rowsAre(8, {"         F1  - HELP"}));
    EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW MENU"));
  }
  // The next key clears both lines.
  press({key::F3, 'x'});
  runToWait();
  EXPECT_EQ(errorLine(1), "");
  EXPECT_EQ(errorLine(2), "");
}

TEST_F(EditMenuTest, KeysOfOptionsThatAreOffBeepAndRedrawNothing) {
  // A codeplug is loaded so that the missing option is the only reason for the refusal.
  useCodeplug(2, 1);
  press({key::F6});
  runToWait();
  const auto before = cells();  // after a key: the error line has been cleared
  // The list must have one element type for the loop to deduce it, hence the cast of the
  // character.
  for (const int k : {key::F6, key::F7, key::F8, key::F9, int('x'), key::Up}) {
    backend.beeps.clear();
    press({k});
    runToWait();
    EXPECT_EQ(beepCount(), 1) << k;
    EXPECT_EQ(firstDifference(before, cells()), "") << k;
  }
  EXPECT_TRUE(rowsAre(16, {"         F9"}));
}

TEST_F(EditMenuTest, F6ToF9OpenTheDataScreensOfTheOptions) {
  struct Case {
    // A lambda without captures converts to this plain function pointer, so each row can set its
    // own option.
    void (*option)(OptionSet&);
    int key;
    const char* title;
  };
  const Case cases[] = {
      {[](OptionSet& o) { o.OPT13 = true; }, key::F6, "CHANGE/ CREATE/ VIEW: SEL. CT/DCS"},
      {[](OptionSet& o) { o.OPT16 = true; }, key::F7, "CHANGE/ CREATE/ VIEW: SEL. SINGLETONE"},
      {[](OptionSet& o) { o.OPT17 = true; }, key::F7, "CHANGE/ CREATE/ VIEW: DUAL SINGLETONE"},
      {[](OptionSet& o) { o.OPT18 = true; }, key::F7, "CHANGE/ CREATE/ VIEW: DUAL SINGLETONE"},
      {[](OptionSet& o) { o.OPT20 = true; }, key::F8, "CHANGE/ CREATE/ VIEW: ANI SIGNALLING"},
      {[](OptionSet& o) { o.OPT21 = true; }, key::F8, "CHANGE/ CREATE/ VIEW: ANI SIGNALLING"},
      {[](OptionSet& o) { o.OPT09 = true; }, key::F9, "CHANGE/ CREATE/ VIEW: OTHER DATA"},
  };
  for (const Case& c : cases) {
    // This has to drop the option of the pass before: with OPT16 still on, F7 would open the
    // selectable screen in the OPT17 row.
    useCodeplug(2, 1);
    c.option(program.session.options);
    // The first run stops inside the data screen to check its title; the second opens it again and
    // leaves it with F10.
    press({c.key});
    runToWait();
    EXPECT_TRUE(showsAt(4, 1, c.title)) << c.title;
    press({c.key, key::F10});  // and back on the menu
    runToWait();
    EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW MENU")) << c.title;
  }
}

TEST_F(EditMenuTest, MenuIsDrawnAgainFromTheOptionsAfterTheOptionsScreen) {
  useCodeplug(2, 1);
  press({key::F3});
  // Eight Tabs lead from the first field of the OPTIONS screen to the ninth, and Up switches it
  // on.
  repeat(key::Tab, 8);
  press({key::Up, key::F10});  // OPT09 on
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW MENU"));
  EXPECT_TRUE(rowsAre(16, {"         F9  - OTHER DATA (Scan timing, features, etc.)"}));
  EXPECT_TRUE(showsAt(23, 65, "OTHER"));
  EXPECT_TRUE(showsAt(24, 66, "DATA"));
  // Applied to the codeplug when the OPTIONS screen was left.
  EXPECT_EQ(program.session.image.internal[InternalMap::kOptionBits] & 0x01, 0x01);
}

TEST_F(EditMenuTest, ModelScreenCreatesTheCodeplugAndTheMenuOffersItsScreens) {
  press({key::F2});
  repeat(key::Up, 9);
  // The first F10 leaves the model screen with a codeplug made, so F3 is now accepted; the last
  // F10 comes back from the OPTIONS screen. An F3 refused for want of a codeplug would leave an
  // error line.
  press({key::Tab, key::Up, key::F10, key::F3, key::F10});
  runToWait();
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_TRUE(showsAt(2, 18, "Model: QTR-TUS056-A00"));
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW MENU"));  // back from the OPTIONS screen
  EXPECT_EQ(errorLine(), "");
}

// The work on leaving must sit on the common way out of the menu. If it were tied to F10, an Esc
// that starts in the model, OPTIONS or help screen would skip it and the image would stay behind
// the edits.
TEST_F(EditMenuTest, EveryWayOutRebuildsTheImageAndDerivesTheOptions) {
  struct Case {
    std::vector<int> keys;
    bool toMainMenu;
  } cases[] = {
      {{key::F10}, false},         {{key::Esc}, true},
      {{key::F2, key::Esc}, true},  // Esc on the model screen
      {{key::F3, key::Esc}, true},  // Esc on the OPTIONS screen
      {{key::F1, key::Esc}, true},  // Esc in the help
  };
  files.put("editdata.hlp", ".H\n.P\nMenu help.\n");
  for (const Case& c : cases) {
    useCodeplug(2, 1);
    // Cleared because an Esc case before this one would leave it set and hide a wrong result.
    program.returnToMainMenu = false;
    ASSERT_EQ(externalSizeWord(), 0);      // nothing encoded yet
    program.session.options.OPT31 = true;  // not in the image: the derivation drops it
    // Replaces the whole script, so keys left from a former pass cannot leak into this one.
    backend.keys.assign(c.keys.begin(), c.keys.end());
    runToEnd();
    EXPECT_EQ(externalSizeWord(), 0x5FFF) << c.keys.front();
    EXPECT_EQ(readWord(program.session.image.external.data(), ExternalHeader::kModeBlock), 0x4016);
    EXPECT_FALSE(program.session.options.OPT31) << c.keys.front();
    EXPECT_EQ(program.returnToMainMenu, c.toMainMenu) << c.keys.front();
  }
}

// The two steps on leaving have different conditions: the options are derived in any case, so
// OPT13 is dropped, but without a codeplug nothing is encoded and the size word stays 0.
TEST_F(EditMenuTest, OptionsAreDerivedOnLeavingEvenWithoutCodeplug) {
  program.session.options.OPT13 = true;
  press({key::F10});
  runToEnd();
  EXPECT_FALSE(program.session.options.OPT13);
  EXPECT_EQ(externalSizeWord(), 0);
}

// Esc does not discard the model that was chosen. The codeplug has to exist before the menu's way
// out runs, or the encoding would be skipped and the size word would be 0.
TEST_F(EditMenuTest, EscOnTheModelScreenCreatesTheCodeplugBeforeTheMainMenu) {
  press({key::F2});
  repeat(key::Up, 9);
  press({key::Tab, key::Down, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_EQ(externalSizeWord(), 0x47FF);
}

TEST_F(EditMenuTest, HelpIsTheMenusOwnTopic) {
  files.put("editdata.hlp", ".H\n.P\nTHE EDIT MENU HELP\n");
  press({key::F1});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW HELP"));
  EXPECT_NE(screen().find("THE EDIT MENU HELP"), std::string::npos);
}

TEST_F(EditMenuTest, MainMenuF4OpensTheMenuAndComesBack) {
  press({key::F4, key::F10});
  // The main menu waits for another key after F10 has closed the edit menu, and the empty script
  // throws there. The exception is thus the normal end of this run, and the screen shows where it
  // stopped.
  EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);
  EXPECT_TRUE(showsAt(4, 1, "MAIN MENU"));
  EXPECT_EQ(beepCount(), 0);
  // Without the F10 the script runs out one level deeper, with the edit menu still on the screen.
  press({key::F4});
  EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW MENU"));
}

}  // namespace
}  // namespace qtr
