/*
 * Runs the selectable CT/DCS code screen with scripted keys and checks the drawn rows, the
 * entries, their names and the count byte in the image. Expected positions follow from the layout:
 * a page holds 20 entries, ten in each half, with the first in row 10 and the right half 40
 * columns after the left. runToEnd() goes with scripts that leave the screen, runToWait() with
 * those that stop while it waits for a key. Each run opens the screen at entry 1 again, so key
 * sequences are counted from there.
 */
#include "screens/selectable_code_screen.h"

#include <gtest/gtest.h>

#include "screens/edit_screen_fixture.h"

namespace qtr {
namespace {

class SelectableCodeScreenTest : public test::EditScreenFixture<runSelectableCodeScreen> {
 protected:
  // Model 1 is a 56-mode radio (16 entries), model 2 a 128-mode one (32).
  void useModel(int model) { useCodeplug(model, 1); }
  // Entries are numbered from 1 as on the screen, while the array starts at 0, so n must be at
  // least 1.
  CodePair& entry(int n) { return program.session.working.selectableCodes[n - 1]; }
  // A reference into the image, so that a test can set the stored count before the screen opens as
  // well as read it afterwards.
  uint8_t& count() { return program.session.image.internal[InternalMap::kSelectableCodeCount]; }
  std::string name(int n) const {
    const Name& name = program.session.working.selectableCodeNames[n - 1];
    return std::string(name.begin(), name.end());
  }
};

TEST_F(SelectableCodeScreenTest, SmallRadioShowsSixteenEntriesOnOnePage) {
  useModel(1);
  press({key::F7, key::F8, key::F10});
  runToEnd();
  EXPECT_EQ(beepCount(), 2);  // a single page: both page keys refused
  EXPECT_TRUE(showsAt(3, 1, "PAGE 1 OF 1"));
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: SEL. CT/DCS"));
  EXPECT_TRUE(
      rowsAre(6, {
                     "  SEL.     TX      RX      SEL.        ## SEL.     TX      RX      SEL.",
                     " CT/DCS  CT/DCS  CT/DCS   CT/DCS       ##CT/DCS  CT/DCS  CT/DCS   CT/DCS",
                     "   NO.    CODE    CODE     NAME        ##  NO.    CODE    CODE     NAME",
                     " " + std::string(78, '#'),
                     "    1      CSQ     CSQ    CODE 1       ##  11      CSQ     CSQ    CODE 11",
                 }));
  EXPECT_TRUE(
      rowsAre(15, {
                      "    6      CSQ     CSQ    CODE 6       ##  16      CSQ     CSQ    CODE 16",
                      "    7      CSQ     CSQ    CODE 7       ##",
                      "    8      CSQ     CSQ    CODE 8       ##",
                      "    9      CSQ     CSQ    CODE 9       ##",
                      "   10      CSQ     CSQ    CODE 10      ##",
                  }));
  EXPECT_TRUE(rowsAre(23, {"HELP    SELECT  PREVIOUS  NEXT                  PREVIOUS  NEXT"
                           "             EXIT",
                           "        CT/DCS   CT/DCS  CT/DCS                   PAGE    PAGE"}));
  EXPECT_EQ(count(), 1);  // every entry carrier squelch
}

TEST_F(SelectableCodeScreenTest, LargeRadioShowsThirtyTwoEntriesOnTwoPages) {
  useModel(2);
  press({key::F8});
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 2 OF 2"));
  EXPECT_TRUE(showsAt(11, 1, "  22      CSQ     CSQ    CODE 22 "));
  EXPECT_TRUE(showsAt(10, 41, "  31      CSQ     CSQ    CODE 31 "));
  EXPECT_TRUE(showsAt(11, 41, "  32      CSQ     CSQ    CODE 32 "));
  EXPECT_TRUE(showsAt(12, 41, std::string(38, ' ')));
  // Entry 21, the first of the second page.
  EXPECT_TRUE(editingAt(10, 9));
}

TEST_F(SelectableCodeScreenTest, EntryKeysWrapAtBothEndsOfTheList) {
  useModel(2);
  press({key::F3});  // from entry 1 to entry 32, on page 2
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 2 OF 2"));
  // Entry 32 is the second in the right half of page 2, hence row 11 and column 49.
  EXPECT_TRUE(editingAt(11, 49));
  press({key::F3, key::F4});  // and on again from entry 32 to entry 1
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 1 OF 2"));
  EXPECT_TRUE(editingAt(10, 9));

  useModel(1);
  press({key::F3});
  runToWait();
  EXPECT_TRUE(editingAt(15, 49));  // entry 16
}

TEST_F(SelectableCodeScreenTest, TypedCodesAreStoredInTheirDirection) {
  useModel(1);
  retype("1a", key::Tab);   // transmit
  retype("023", key::Tab);  // receive
  retype("REPEAT 2", key::Tab);
  retype("100.3", key::F10);  // entry 2, transmit
  runToEnd();
  // A tone is stored as tenths of a hertz with 0x8000 added: 100.3 Hz is 1003 or 0x3EB, giving
  // 0x83EB, and 1A gives 0x840B, which is 1035 or 103.5 Hz. Carrier squelch is 0.
  EXPECT_EQ(entry(1).txCode(), 0x840B);
  EXPECT_EQ(entry(1).rxCode(), 0xF864);
  EXPECT_EQ(name(1), "REPEAT 2");
  EXPECT_EQ(entry(2).txCode(), 0x83EB);
  EXPECT_EQ(entry(2).rxCode(), 0);
  EXPECT_TRUE(showsAt(10, 1, "   1       1A     023    REPEAT 2"));
  EXPECT_TRUE(showsAt(11, 1, "   2    100.3     CSQ    CODE 2"));
  EXPECT_EQ(count(), 2);
}

TEST_F(SelectableCodeScreenTest, SInTheTransmitColumnCopiesTheReceiveCode) {
  useModel(1);
  initSelectableCode(program.session.working, 1);
  count() = 1;
  entry(1).setRxCode(0x8010);  // 1.6 Hz: no entry gives it, shown "?"
  // The copy has to take the stored word, because the "?" on the screen could not be turned back
  // into a code.
  retype("S", key::F10);
  runToEnd();
  EXPECT_EQ(entry(1).txCode(), 0x8010);
  EXPECT_TRUE(showsAt(10, 9, "    ?       ?"));
}

TEST_F(SelectableCodeScreenTest, RefusedCodeOrNameKeepsTheCell) {
  useModel(1);
  initSelectableCode(program.session.working, 1);
  entry(1).setTxCode(0x840B);
  count() = 1;
  retype("23", key::Tab);
  runToWait();
  EXPECT_EQ(errorLine(), "Invalid CT or DCS code.");
  EXPECT_EQ(entry(1).txCode(), 0x840B);
  EXPECT_TRUE(editingAt(10, 9));

  // The new run starts in the transmit column of entry 1, so two Tabs lead to the name.
  press({key::Tab, key::Tab});
  retype("", key::Tab);
  runToWait();
  EXPECT_EQ(errorLine(), "Blank names are not allowed.");
  EXPECT_EQ(name(1), "CODE 1  ");
  EXPECT_TRUE(editingAt(10, 26));
}

TEST_F(SelectableCodeScreenTest, LeavingKeepsTheListUpToItsLastCodeInUse) {
  useModel(1);
  for (int n = 1; n <= 7; ++n) initSelectableCode(program.session.working, n);
  // Entry 6 stays without a code between used ones. The count is still 7 on leaving, because just
  // the unused entries behind the last used one are cut off.
  for (int n : {1, 2, 3, 4, 5, 7}) entry(n).setTxCode(0xF864);
  count() = 7;
  press({key::F10});
  runToEnd();
  EXPECT_EQ(count(), 7);
  EXPECT_EQ(name(8), "CODE 8  ");  // filled up on opening

  // Clearing the last used entry shrinks the list past the empty one.
  press({key::F2});
  type("7");
  press({key::Enter});
  retype("C", key::Tab);
  retype("N", key::F10);
  runToEnd();
  // With entry 7 cleared, the last code in use is that of entry 5, as 6 was empty already, so the
  // count drops by two.
  EXPECT_EQ(count(), 5);
}

TEST_F(SelectableCodeScreenTest, NumberBeyondTheListIsRefused) {
  useModel(1);
  press({key::F2});
  // One more than the 16 entries of this model.
  type("17");
  press({key::Enter});
  runToWait();
  EXPECT_TRUE(showsAt(20, 27, "Selectable CT/DCS no..."));
  EXPECT_EQ(errorLine(), "Invalid CT/DCS number.");
  EXPECT_TRUE(editingAt(20, 50));
}

TEST_F(SelectableCodeScreenTest, NumberSelectsTheEntryAndClearsTheLabel) {
  useModel(2);
  press({key::F2, key::Enter});  // empty: nothing changes
  press({key::F2});
  type("25");
  press({key::Enter});
  runToWait();
  EXPECT_TRUE(showsAt(20, 27, std::string(26, ' ')));
  EXPECT_TRUE(showsAt(3, 1, "PAGE 2 OF 2"));
  // Entry 25 is the fifth on page 2, which begins with 21: row 10 + 4.
  EXPECT_TRUE(editingAt(14, 9));
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(SelectableCodeScreenTest, HelpInTheNameColumnIsSectionThree) {
  useModel(1);
  files.put("selctdcs.hlp", ".H\n.P\ntransmit\n.H\n.P\nreceive\n.H\n.P\nname\n");
  // Shift-Tab from the first column goes back to a name column, which saves tabbing through the
  // codes.
  press({key::ShiftTab, key::F1});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "SELECTABLE CT/DCS DATA HELP"));
  EXPECT_TRUE(rowsAre(6, {" name"}));
}

TEST_F(SelectableCodeScreenTest, PromptsFollowTheColumn) {
  useModel(1);
  press({key::Tab, key::Tab});
  runToWait();
  EXPECT_EQ(promptLine(1), "Enter selectable CT/DCS name.");
  EXPECT_EQ(promptLine(2), "Ex: REPEAT 2");
  press({key::Tab, key::Tab, key::Tab});
  runToWait();
  EXPECT_EQ(promptLine(1), "Enter CT frequency (Hz) or CT/DCS code");
  EXPECT_EQ(promptLine(2), "Ex: 100.3,1A,112   C = Carrier Squelch");
  EXPECT_TRUE(editingAt(11, 9));
}

TEST_F(SelectableCodeScreenTest, EscShrinksTheListAndGoesBackToTheMainMenu) {
  useModel(2);
  retype("XZ", key::Esc);
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
  EXPECT_EQ(count(), 1);
  // XZ is 67.0 Hz, so 670 or 0x29E with 0x8000 added. Esc stores the cell being edited before it
  // leaves.
  EXPECT_EQ(entry(1).txCode(), 0x829E);
}

}  // namespace
}  // namespace qtr
