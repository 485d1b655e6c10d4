#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/program_run.h"
#include "support/emulated_terminal.h"
#include "support/program_fixture.h"
#include "tui/frame.h"
#include "tui/screen_output.h"

namespace qtr {
namespace {

using test::typeAhead;

class MainMenuTest : public test::ProgramFixture {
 protected:
  // Runs the whole program over the queued keys; the script must end it.
  int run() { return runProgram(program); }
};

TEST_F(MainMenuTest, TitleScreenThenMainMenuDrawnExactly) {
  press({typeAhead('Q')});
  EXPECT_THROW(run(), test::ScriptExhausted);  // waits in the main menu
  EXPECT_TRUE(rowsAre(
      1, {
             "#KESTRAVO Field Programming Tool        #Select function key F1 - F10.         #",
             "#QTR5500                                #                                      #",
             "#                                       #                                      #",
             "#MAIN MENU                              #                                      #",
         }));
  EXPECT_EQ(attrAt(4, 1), program.attrs.highlight);
  EXPECT_TRUE(rowsAre(
      8, {
             "#        F1  - HELP                                                            #",
             "#        F2                                                                    #",
             "#        F3  - GET/ SAVE/ PROGRAM codeplug data from/ to disk or radio         #",
             "#        F4  - CHANGE/ CREATE/ VIEW radio codeplug data                        #",
             "#        F5  - PRINT codeplug data or blank programming worksheet              #",
             "#        F6                                                                    #",
             "#        F7                                                                    #",
             "#        F8                                                                    #",
             "#        F9  - SETUP computer configuration                                    #",
             "#        F10 - EXIT field programming tool and return to DOS                   #",
         }));
  EXPECT_EQ(row(22), std::string(kKeyBarLine1));
  EXPECT_EQ(row(23),
            "HELP              GET    CHANGE   PRINT                           SETUP    EXIT ");
  EXPECT_EQ(row(24),
            "                  SAVE    VIEW                                            TO DOS");
  EXPECT_EQ(attrAt(23, 0), 0x70);
  EXPECT_TRUE(rowsAre(
      1, {"#KESTRAVO Field Programming Tool        #Select function key F1 - F10.         #"}));
  // The frame.
  EXPECT_EQ(term.grid().cells[0][0].ch, 0xC9);
  EXPECT_EQ(term.grid().cells[0][40].ch, 0xCB);
  EXPECT_EQ(term.grid().cells[5][40].ch, 0xCA);
  EXPECT_EQ(term.grid().cells[21][0].ch, 0xD3);
  EXPECT_EQ(term.grid().cells[21][79].ch, 0xBD);
  EXPECT_EQ(term.grid().cells[21][5].ch, 0xC4);
  EXPECT_EQ(term.grid().cells[12][79].ch, 0xBA);
  // Monochrome from a missing configuration, which now exists.
  EXPECT_EQ(program.attrs.normal, 0x07);
  EXPECT_EQ(files.get(kConfigFileName), std::string("\x00\x43\x01", 3));
  EXPECT_EQ(beepCount(), 0);  // the title key selected nothing
}

// The title is up before any time passes: the bus delay unit is measured
// while the title waits for its key, and before the menu can reach the bus.
TEST_F(MainMenuTest, TitleIsShownAtOnceAndTheDelayUnitMeasuredWhileItWaits) {
  int64_t titleShownAt = -1;
  backend.onPresent = [&](const ScreenGrid& grid) {
    if (titleShownAt < 0 &&
        gridRowText(grid, 22).find("Press Any Key To Continue") != std::string::npos)
      titleShownAt = clock.nowNs();
  };
  program.bus.delayUnitNs = 1;
  press({typeAhead(' ')});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(titleShownAt, 0);
  EXPECT_NEAR(static_cast<double>(program.bus.delayUnitNs), 158500.0, 200.0);
  EXPECT_GT(clock.nowNs(), 6 * kTickNumerator / kTickDenominator);  // six ticks measured
  EXPECT_TRUE(rowsAre(
      4, {"#MAIN MENU                              #                                      #"}));
}

TEST_F(MainMenuTest, ColourConfigurationGivesColourAttributesAndBlueBorder) {
  files.put(kConfigFileName, std::string("\x01\x43\x02", 3));
  press({typeAhead(' ')});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(attrAt(8, 9), 0x1E);
  EXPECT_EQ(attrAt(0, 0), 0x1C);
  EXPECT_EQ(attrAt(1, 1), 0x1B);
  EXPECT_EQ(term.grid().border, 1);
  EXPECT_EQ(program.config.adapterPort, 2);
}

TEST_F(MainMenuTest, KeysWithoutActionBeepAndRedrawNothing) {
  press({typeAhead(' ')});
  EXPECT_THROW(run(), test::ScriptExhausted);
  const auto before = cells();  // the menu as drawn, before any key
  for (int k : {key::F2, key::F6, key::F7, key::F8, key::Home, key::PgDn, int('x')}) {
    backend.keys.push_back(k);
    const int beeps = beepCount();
    EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);
    EXPECT_EQ(beepCount(), beeps + 1) << k;
    EXPECT_EQ(firstDifference(cells(), before), "") << k;
  }
}

TEST_F(MainMenuTest, ExitConfirmationKeys) {
  struct Case {
    int openKey;
    int answer;
    bool exits;
    int beeps;
  } cases[] = {
      {key::F10, 'y', true, 0},       {key::Esc, 'Y', true, 0},       {key::F10, key::F5, false, 1},
      {key::F10, key::Esc, false, 0}, {key::Esc, key::F10, false, 0}, {key::F10, 'N', false, 0},
  };
  for (const auto& c : cases) {
    backend.keys.clear();
    backend.beeps.clear();
    press({c.openKey, c.answer});
    if (c.exits) {
      runMainMenu(program);
    } else {
      EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);
      // back on the menu
      EXPECT_TRUE(rowsAre(4, {" MAIN MENU"}));
    }
    EXPECT_EQ(beepCount(), c.beeps) << c.openKey << " " << c.answer;
  }
}

// Menus and questions flush before every key: a Y that arrived together
// with the key that opened the question never answers it.
TEST_F(MainMenuTest, AQuestionIsNeverAnsweredByAKeyThatCameWithTheOneBefore) {
  press({key::F10, test::together('Y')});
  EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);  // still asking
  EXPECT_TRUE(rowsAre(2, {"                                         Any Other Key To Continue"}));
  press({key::Esc, test::together(key::F10), test::together('Y')});
  EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);  // back on the menu
  EXPECT_TRUE(rowsAre(4, {" MAIN MENU"}));
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(MainMenuTest, ExitWarnsAboutUnsavedCodeplugOnlyWhenOneIsPresent) {
  for (bool have : {false, true}) {
    program.session.haveCodeplug = have;
    press({key::F10});
    EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);
    EXPECT_TRUE(rowsAre(12, {"                 Do you want to exit the field programming tool?"}));
    const std::string warning = "Make sure you have saved current radio codeplug data!";
    EXPECT_EQ(row(14).find(warning) != std::string::npos, have);
    EXPECT_TRUE(rowsAre(1, {
                               "                                         Press Y To Exit,",
                               "                                         Any Other Key To Continue",
                           }));
  }
}

TEST_F(MainMenuTest, ProgramEndsWithPlainScreenAndVisibleCursor) {
  files.put(kConfigFileName, std::string("\x01\x43\x01", 3));
  press({typeAhead(' '), key::F10, 'Y'});
  EXPECT_EQ(run(), 0);
  for (int r = 0; r < kScreenRows; ++r) EXPECT_EQ(row(r), std::string(80, ' '));
  EXPECT_EQ(attrAt(12, 40), 0x07);
  EXPECT_EQ(term.grid().border, 0);
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_EQ(term.cursorRow(), 0);
  EXPECT_EQ(term.cursorCol(), 0);
}

// What a terminal is sent for the MAIN MENU, through the output of the real
// terminal and the ANSI codes of a 16-colour terminal.
class MainMenuOutputTest : public MainMenuTest {
 protected:
  MainMenuOutputTest() {
    files.put("qtr.hlp", ".H\n.P\nTHE MAIN MENU LEADS TO EVERY WORK MENU.\n");
    backend.onPresent = [this](const ScreenGrid& grid) {
      std::string out;
      writeFrame(codes, shown, grid, out);
      if (backend.keysRead == probeFromKey && !probe) {
        // From here on: which cells are sent at all.
        probe = terminal;
        for (auto& line : probe->cells)
          for (auto& cell : line) cell.glyph = "@";
      }
      terminal.feed(out);
      if (probe) probe->feed(out);
      sentAfterKeys.resize(static_cast<size_t>(backend.keysRead) + 1);
      sentAfterKeys[static_cast<size_t>(backend.keysRead)] += out.size();
      if (backend.keysRead < probeFromKey) before = grid;
    };
  }
  // The bytes of the whole screen drawn on a cleared terminal.
  size_t fullDraw() const {
    ShownScreen fresh;
    std::string out;
    writeFrame(codes, fresh, term.grid(), out);
    return out.size();
  }

  test::TerminalTraits traits;
  TerminalCodes codes = test::ansiCodes(traits);
  ShownScreen shown;
  test::EmulatedTerminal terminal{traits};
  std::vector<size_t> sentAfterKeys;  // bytes sent while n keys had been read
  int probeFromKey = 1000;
  std::optional<test::EmulatedTerminal> probe;
  ScreenGrid before;  // the last screen before the probe
};

TEST_F(MainMenuOutputTest, AnInvalidKeySendsNoFrameOnlyTheBell) {
  for (const char* config : {"\x00\x43\x01", "\x01\x43\x01"}) {
    files.put(kConfigFileName, std::string(config, 3));
    backend.keys.clear();
    backend.beeps.clear();
    sentAfterKeys.clear();
    backend.keysRead = 0;
    press({typeAhead(' '), key::F2, key::F6, 'x'});
    EXPECT_THROW(run(), test::ScriptExhausted);
    ASSERT_EQ(sentAfterKeys.size(), 4u);
    EXPECT_GT(sentAfterKeys[0], 1000u);  // the title and the menu
    // The back end's bell is one byte; the frames around it send nothing.
    for (size_t k = 1; k <= 3; ++k) EXPECT_EQ(sentAfterKeys[k], 0u) << k;
    EXPECT_EQ(beepCount(), 3);
    EXPECT_EQ(terminal.differenceFrom(term.grid(), codes), "");
  }
}

TEST_F(MainMenuOutputTest, ReturnFromTheHelpViewerSendsOnlyWhatChanged) {
  probeFromKey = 2;
  press({typeAhead(' '), key::F1, key::Esc});
  EXPECT_THROW(run(), test::ScriptExhausted);
  ASSERT_EQ(sentAfterKeys.size(), 3u);
  ASSERT_TRUE(probe);
  const ScreenGrid& menu = term.grid();
  EXPECT_TRUE(rowsAre(
      4, {"#MAIN MENU                              #                                      #"}));
  EXPECT_EQ(terminal.differenceFrom(menu, codes), "");
  EXPECT_LT(sentAfterKeys[2] * 2, fullDraw());
  // A cell is sent when it changed; around the changes of its row nothing
  // is (between them a few unchanged cells may be cheaper than a move).
  int changedCells = 0;
  for (int r = 0; r < kScreenRows; ++r) {
    int first = kScreenCols, last = -1;
    for (int c = 0; c < kScreenCols; ++c) {
      if (before.cells[r][c] == menu.cells[r][c]) continue;
      first = std::min(first, c);
      last = c;
    }
    for (int c = 0; c < kScreenCols; ++c) {
      const bool sent = probe->cells[r][c].glyph != "@";
      if (before.cells[r][c] != menu.cells[r][c]) {
        ++changedCells;
        EXPECT_TRUE(sent) << r << "," << c;
      } else if (c < first || c > last) {
        EXPECT_FALSE(sent) << r << "," << c;
      }
    }
  }
  EXPECT_GT(changedCells, 100);
}

// Letters typed in UTF-8 whose code page 437 bytes are F1 to F10, Down and
// Shift-Tab are keys with no function on a menu: each beeps, none opens
// the help (F1), a work menu (F3, F4) or the exit question (F10).
TEST_F(MainMenuTest, TypedLettersNeverActAsKeys) {
  press({typeAhead(' ')});
  EXPECT_THROW(run(), test::ScriptExhausted);
  const auto before = cells();
  for (const int k : test::typedCollidingLetters()) backend.keys.push_back(k);
  EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);
  EXPECT_EQ(beepCount(), 12);
  EXPECT_EQ(firstDifference(cells(), before), "");
}

}  // namespace
}  // namespace qtr
