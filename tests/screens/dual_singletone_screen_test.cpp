/*
 * Feeds queued keys to the dual singletone screen and checks what it draws and what it leaves in
 * the two tones of the session's working data. The constructor gives both tones a frequency, so a
 * changed or cleared entry shows. Each run starts the screen anew and ends either by leaving it or
 * by running out of keys, and a test must say which of the two it expects.
 */
#include "screens/dual_singletone_screen.h"

#include <gtest/gtest.h>

#include "screens/edit_screen_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

class DualSingletoneScreenTest : public test::EditScreenFixture<runDualSingletoneScreen> {
 protected:
  DualSingletoneScreenTest() {
    useCodeplug(2, 1);
    program.session.options.OPT17 = true;
    tone(1).setFrequency(1000);
    tone(2).setFrequency(2200);
  }
  ToneEntry& tone(int n) { return program.session.working.modeTone(n); }
};

TEST_F(DualSingletoneScreenTest, ShowsBothTonesUnderTheirHeadings) {
  press({key::F10});
  runToEnd();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: DUAL SINGLETONE"));
  EXPECT_TRUE(rowsAre(8, {
                             "          SINGLE    SINGLE",
                             "           TONE      TONE",
                             "            NO.    FREQ (Hz)",
                             "          ######   #########",
                             "             1       1000",
                             "             2       2200",
                         }));
  EXPECT_EQ(attrAt(12, 21), program.attrs.value);
  EXPECT_EQ(attrAt(12, 13), program.attrs.normal);
  EXPECT_EQ(promptLine(1), "Enter singletone frequency (Hz).");
  EXPECT_EQ(promptLine(2), "Ex: 2200");
  EXPECT_TRUE(showsAt(23, 0, kHelpExitKeyBar));
}

TEST_F(DualSingletoneScreenTest, FrequencyOutOfRangeLeavesTheEntryAndTheCursor) {
  // Tab would move on to row 13, but a refused value drops the key: the cursor stays on row 12 and
  // the tone keeps its 1000.
  retype("850", key::Tab);
  runToWait();
  EXPECT_EQ(errorLine(), "Singletone frequency out of range.");
  EXPECT_EQ(tone(1).frequency(), 1000);
  EXPECT_TRUE(editingAt(12, 21));
}

TEST_F(DualSingletoneScreenTest, NoneOrAnEmptyFieldClearsTheTone) {
  retype("N", key::Tab);
  // F10 stores the field it ends before the screen is left, just as Tab does.
  retype("", key::F10);
  runToEnd();
  EXPECT_EQ(tone(1).frequency(), 0);
  EXPECT_EQ(tone(2).frequency(), 0);
  EXPECT_TRUE(rowsAre(12, {"             1", "             2"}));
}

TEST_F(DualSingletoneScreenTest, NewToneTakesTheDurationOfTheOptions) {
  // The option is divided by 35 for the entry: 700 / 35 = 20.
  program.session.options.singletoneDuration = 700;  // 20 units
  press({key::Tab});
  retype("3000", key::F10);
  runToEnd();
  EXPECT_EQ(tone(2).frequency(), 3000);
  EXPECT_EQ(tone(2).duration(), 20);
  EXPECT_EQ(tone(1).frequency(), 1000);
}

TEST_F(DualSingletoneScreenTest, TabWrapsFromTheSecondEntryAndUpBeeps) {
  // The Tabs go to row 13 and back to row 12, so Up is pressed on the first entry, where it beeps
  // instead of wrapping.
  press({key::Tab, key::Tab, key::Up});
  runToWait();
  EXPECT_TRUE(editingAt(12, 21));
  EXPECT_EQ(beepCount(), 1);
  press({key::ShiftTab});
  runToWait();
  EXPECT_TRUE(editingAt(13, 21));
}

TEST_F(DualSingletoneScreenTest, HelpAndEsc) {
  files.put("dualst.hlp", ".H\n.P\ndual tones\n");
  press({key::Tab, key::F1});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "DUAL SINGLETONE DATA HELP"));
  EXPECT_TRUE(rowsAre(6, {" dual tones"}));
  press({key::Tab, key::F1, key::F10, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
}

}  // namespace
}  // namespace qtr
