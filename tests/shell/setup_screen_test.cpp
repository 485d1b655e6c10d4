/*
 * Runs the setup screen, the setup menu and the main menu on scripted keys and compares the drawn
 * screen, the configuration and the saved file with what is expected. A test queues keys and then
 * starts a screen. If the keys run out, ScriptExhausted ends the run and the test sees the screen
 * as it stood while waiting; if a key leaves the screen, the call returns and the file has been
 * written. Configuration, attributes and files live on in the fixture between the runs of one
 * test, but each run of the setup screen starts again on its first item.
 */
#include "shell/setup_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/main_menu.h"
#include "shell/setup_menu.h"
#include "support/program_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

class SetupTest : public test::ProgramFixture {
 protected:
  // The help topics in setup.hlp stand in the order of the items on the screen, since help is
  // found by the item's position: the second topic belongs to the drive letter. Monochrome, C and
  // 1 are the values the tests count from.
  SetupTest() {
    program.config = AppConfig{0, 'C', 1};
    files.put("setup.hlp", ".H\n.P\nSCREEN TYPE\n.H\n.P\nDRIVE LETTER\n.H\n.P\nADAPTER PORT\n");
    files.put("install.hlp", ".H\n.P\nTHE SETUP MENU\n");
    files.put("qtr.hlp", ".H\n.P\nTHE MAIN MENU\n.P\nMORE\n");
  }
  // Ends by exception, so the code that saves on leaving is not reached. Use it only with keys
  // that stay on the screen; F10 or Esc on an accepted item would make the call return and fail
  // the expectation.
  void setupUntilWaiting() { EXPECT_THROW(runSetupComputer(program), test::ScriptExhausted); }
  // The marker text cannot be mistaken for a saved configuration, which is three bytes long, so a
  // test can tell a file never written from one with wrong contents.
  std::string savedConfig() const {
    return files.has(kConfigFileName) ? files.get(kConfigFileName) : "<none>";
  }
};

TEST_F(SetupTest, ScreenLayout) {
  setupUntilWaiting();
  EXPECT_TRUE(rowsAre(4, {" SETUP COMPUTER"}));
  EXPECT_EQ(attrAt(4, 1), program.attrs.highlight);
  EXPECT_TRUE(rowsAre(8, {
                             "                 Screen Display Type..................MONOCHROME",
                             "",
                             "                 Codeplug Archive File Disk Drive.....C",
                             "",
                             "                 Serial Link Adapter (SLA) Port.......1",
                         }));
  EXPECT_EQ(attrAt(8, 17), program.attrs.normal);
  // All values start in column 54: 17 blanks, 19 letters of the first label and 18 dots. The dots
  // make up for the different label lengths.
  EXPECT_EQ(attrAt(8, 54), program.attrs.reverse);  // being edited
  EXPECT_EQ(attrAt(10, 54), program.attrs.value);
  EXPECT_TRUE(
      rowsAre(1, {
                     "                                         Press the UP or DOWN arrow keys to",
                     "                                         enter data for current item.",
                 }));
  EXPECT_EQ(row(22), std::string(kKeyBarLine1));
  EXPECT_EQ(row(23),
            "HELP                                                                       EXIT ");
  EXPECT_EQ(row(24), std::string(80, ' '));
  EXPECT_EQ(term.cursorRow(), 8);
  EXPECT_EQ(term.cursorCol(), 54);
}

TEST_F(SetupTest, DriveLetterWrapsAround) {
  struct Case {
    char from;
    int arrow;
    char to;
  };
  // The letters run from A to F and close into a ring, so Up from F gives A and Down from A gives
  // F. Enter comes first in each script because a new run starts on the screen type.
  for (const Case c : {Case{'F', key::Up, 'A'}, Case{'A', key::Down, 'F'}, Case{'C', key::Up, 'D'},
                       Case{'C', key::Down, 'B'}}) {
    program.config.archiveDrive = c.from;
    press({key::Enter, c.arrow});
    setupUntilWaiting();
    EXPECT_EQ(program.config.archiveDrive, c.to) << c.from;
    EXPECT_EQ(textAt(10, 54, 1), std::string(1, c.to));
    EXPECT_EQ(term.cursorRow(), 10);  // still on the drive item
  }
}

TEST_F(SetupTest, TypingCOverMonochromeSwitchesToColourAtOnce) {
  // The setup screen does not draw the frame or the identification itself, so both are put there
  // first, as they would be in the running program. The switch to colour must then draw them again
  // with the new attributes.
  drawFrame(program);
  writeIdentification(program);
  type("C");
  press({key::Enter});
  setupUntilWaiting();
  EXPECT_EQ(program.config.displayType, 1);
  EXPECT_EQ(program.attrs.normal, kColorAttributes.normal);
  EXPECT_EQ(term.grid().border, 1);
  // In the expected rows # stands where the frame has its vertical lines: columns 0 and 79, and
  // column 40 as well in the upper part.
  EXPECT_TRUE(rowsAre(
      8, {"#                Screen Display Type..................COLOR                    #"}));
  EXPECT_EQ(attrAt(8, 54), 0x1F);
  EXPECT_EQ(attrAt(8, 17), 0x1E);
  EXPECT_EQ(attrAt(0, 0), 0x1C);  // frame redrawn in colour
  EXPECT_EQ(term.grid().cells[0][0].ch, cp437::DoubleDownRight);
  EXPECT_TRUE(rowsAre(
      1, {"#KESTRAVO Field Programming Tool        #Press the UP or DOWN arrow keys to    #"}));
  EXPECT_EQ(attrAt(1, 1), 0x1B);
  EXPECT_EQ(attrAt(15, 5), 0x1E);                       // the whole screen cleared in blue
  EXPECT_EQ(attrAt(10, 54), kColorAttributes.reverse);  // now on the drive item
  EXPECT_EQ(term.cursorRow(), 10);
  EXPECT_EQ(savedConfig(), "<none>");  // written only when the screen is left
}

TEST_F(SetupTest, ArrowsToggleScreenTypeAndPort) {
  // Up takes type 0 to 1, and the next run starts from that 1, so Down brings back 0 along with
  // the monochrome attributes.
  press({key::Up});
  setupUntilWaiting();
  EXPECT_EQ(program.config.displayType, 1);
  EXPECT_EQ(attrAt(8, 17), 0x1E);
  press({key::Down});
  setupUntilWaiting();
  EXPECT_EQ(program.config.displayType, 0);
  EXPECT_EQ(attrAt(8, 17), 0x07);
  // Shift-Tab on the first item goes round to the last, the port, where Down turns 1 into 2. The
  // frame in the row below comes from the earlier switches of screen type, as this test never
  // draws it.
  press({key::ShiftTab, key::Down});
  setupUntilWaiting();
  EXPECT_EQ(program.config.adapterPort, 2);
  EXPECT_TRUE(rowsAre(
      12, {"#                Serial Link Adapter (SLA) Port.......2                        #"}));
}

TEST_F(SetupTest, InvalidTextIsRefusedAndTheItemStays) {
  struct Case {
    std::vector<int> keys;
    const char* message;
    int row;
  };
  // The keys that try to leave an item differ from case to case (Enter, Tab, F10), because each of
  // them must check the text first. Del empties the one-character value, and an empty value is
  // refused like a wrong one.
  const Case cases[] = {
      {{'X', key::Enter}, "Invalid Screen Display Type", 8},
      {{' ', key::Tab}, "Invalid Screen Display Type", 8},
      {{key::Enter, key::Del, key::Enter}, "Invalid Disk Drive Letter", 10},
      {{key::Tab, key::Tab, '3', key::Enter}, "Invalid SLA Port Number", 12},
      {{key::Tab, key::Tab, key::Del, key::F10}, "Invalid SLA Port Number", 12},
  };
  for (const Case& c : cases) {
    backend.beeps.clear();
    for (const int k : c.keys) press({k});
    setupUntilWaiting();
    // The message is padded to 28 columns, so leftovers of a longer text would show: the drive
    // message has 25 letters and must be followed by three blanks.
    EXPECT_EQ(textAt(3, 41, 28), std::string(c.message).append(28 - strlen(c.message), ' '))
        << c.message;
    EXPECT_EQ(beepCount(), 1);
    EXPECT_EQ(term.cursorRow(), c.row);
    EXPECT_EQ(program.config.displayType, 0);
    EXPECT_EQ(program.config.archiveDrive, 'C');
    EXPECT_EQ(program.config.adapterPort, 1);
  }
  EXPECT_EQ(savedConfig(), "<none>");  // F10 after a refused text does not leave
  // The refused value is shown again as it was.
  EXPECT_TRUE(rowsAre(12, {"                 Serial Link Adapter (SLA) Port.......1"}));
}

TEST_F(SetupTest, TypedValuesAreTakenAndTheFileHoldsTheThreeSettings) {
  type("C");
  press({key::Enter});
  type("E");
  press({key::Tab});
  type("2");
  // F10 follows the 2 directly, without Enter, so leaving must also take over the text still being
  // edited.
  press({key::F10});
  runSetupComputer(program);
  EXPECT_FALSE(program.returnToMainMenu);
  // One byte each for screen type, drive letter and port. The letter is stored as its character, E
  // being 0x45, but the port as the number 2, not the digit.
  EXPECT_EQ(savedConfig(), std::string("\x01\x45\x02", 3));
  AppConfig loaded{};
  EXPECT_TRUE(loadConfig(files, loaded));
  EXPECT_EQ(loaded.archiveDrive, 'E');
}

TEST_F(SetupTest, EscSavesAndReturnsToTheMainMenu) {
  press({key::Enter, key::Down, key::Esc});
  runSetupComputer(program);
  // Both Esc and F10 save; the flag is what tells them apart. It makes the calling menu give way
  // as well, where F10 leaves it clear and goes back one level.
  EXPECT_TRUE(program.returnToMainMenu);
  // The explicit length is needed because the first byte is zero for monochrome and would
  // otherwise end the string at once.
  EXPECT_EQ(savedConfig(), std::string("\x00\x42\x01", 3));
}

TEST_F(SetupTest, OtherKeysBeep) {
  press({key::F5, key::PgUp});
  setupUntilWaiting();
  EXPECT_EQ(beepCount(), 2);
  EXPECT_EQ(term.cursorRow(), 8);
}

TEST_F(SetupTest, HelpForTheCurrentItem) {
  press({key::Tab, key::F1});
  setupUntilWaiting();
  EXPECT_TRUE(rowsAre(4, {
                             " SETUP COMPUTER HELP",
                             "",
                             " DRIVE LETTER",
                         }));

  // F10 in the help comes back to the same item; Esc saves and leaves.
  press({key::Tab, key::Tab, key::F1, key::F10});
  setupUntilWaiting();
  EXPECT_TRUE(rowsAre(4, {" SETUP COMPUTER"}));
  EXPECT_EQ(term.cursorRow(), 12);
  EXPECT_EQ(savedConfig(), "<none>");
  // A single Esc inside the help closes the help and the setup screen behind it, and still saves:
  // nothing was changed, so the file gets the starting values, C being 0x43.
  press({key::Tab, key::Tab, key::F1, key::Esc});
  runSetupComputer(program);
  EXPECT_TRUE(program.returnToMainMenu);
  EXPECT_EQ(savedConfig(), std::string("\x00\x43\x01", 3));
}

TEST_F(SetupTest, SetupMenu) {
  press({key::F3});
  EXPECT_THROW(runSetupMenu(program), test::ScriptExhausted);
  EXPECT_TRUE(rowsAre(4, {
                             " SETUP MENU",
                             "",
                             "",
                             "",
                             "         F1  - HELP",
                             "         F2  - SETUP COMPUTER",
                             "         F3",
                             "         F4",
                             "         F5",
                             "         F6",
                             "         F7",
                             "         F8",
                             "         F9",
                             "         F10 - EXIT and return to MAIN MENU",
                         }));
  EXPECT_EQ(row(23),
            "HELP    SETUP                                                              EXIT ");
  EXPECT_EQ(row(24),
            "       COMPUTER                                                                 ");
  // The one beep is for F3, which has no entry in this menu.
  EXPECT_EQ(beepCount(), 1);

  press({key::F1});
  EXPECT_THROW(runSetupMenu(program), test::ScriptExhausted);
  EXPECT_TRUE(rowsAre(4, {
                             " SETUP HELP",
                             "",
                             " THE SETUP MENU",
                         }));

  // Help and the setup screen come back to the menu; F10 leaves it.
  press({key::F1, key::F10, key::F2, key::F10, key::F10});
  runSetupMenu(program);
  // An empty queue proves that the last F10 was the one that left the menu. Had an earlier F10
  // gone back too far, keys would remain unread.
  EXPECT_TRUE(backend.keys.empty());
  EXPECT_TRUE(rowsAre(4, {" SETUP MENU"}));
  EXPECT_FALSE(program.returnToMainMenu);

  press({key::F2, key::Esc});
  runSetupMenu(program);
  EXPECT_TRUE(backend.keys.empty());
  EXPECT_TRUE(program.returnToMainMenu);
}

TEST_F(SetupTest, MainMenuF1ShowsTheMainHelpAndF9TheSetupMenu) {
  press({key::F1});
  EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);
  EXPECT_TRUE(rowsAre(3, {
                             " PAGE 1",
                             " HELP",
                             "",
                             " THE MAIN MENU",
                         }));

  // F9 is answered by the main menu, so reaching the setup menu shows that Esc in the main help
  // went back just to the main menu.
  press({key::F1, key::Esc, key::F9});
  EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);
  EXPECT_TRUE(rowsAre(4, {" SETUP MENU"}));

  // Esc on the setup screen unwinds to the main menu.
  press({key::F9, key::F2, key::Esc});
  EXPECT_THROW(runMainMenu(program), test::ScriptExhausted);
  EXPECT_TRUE(rowsAre(4, {" MAIN MENU"}));
  // The main menu must clear the flag once the unwinding has reached it; if it stayed set, the
  // next submenu could take it for a new request to leave.
  EXPECT_FALSE(program.returnToMainMenu);
  EXPECT_EQ(beepCount(), 0);
}

}  // namespace
}  // namespace qtr
