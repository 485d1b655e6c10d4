/*
 * Runs the selectable singletone screen with scripted keys and checks the rows, the entries and
 * the count byte in the image. It is the frequency that makes an entry count as used; a name alone
 * does not. Ten entries fill the left half from row 10 to row 19, so the small radio leaves the
 * right half empty, while 32 entries need a second page. A new run opens the screen at entry 1
 * again.
 */
#include "screens/selectable_tone_screen.h"

#include <gtest/gtest.h>

#include "screens/edit_screen_fixture.h"

namespace qtr {
namespace {

class SelectableToneScreenTest : public test::EditScreenFixture<runSelectableToneScreen> {
 protected:
  // Model 1 is a 56-mode radio (10 entries), model 2 a 128-mode one (32).
  void useModel(int model) { useCodeplug(model, 1); }
  // Numbered from 1 as on the screen; the array index is one less.
  ToneEntry& entry(int n) { return program.session.working.selectableTones[n - 1]; }
  uint8_t& count() { return program.session.image.internal[InternalMap::kSelectableToneCount]; }
  std::string name(int n) const {
    const Name& name = program.session.working.selectableToneNames[n - 1];
    return std::string(name.begin(), name.end());
  }
  // Entries 1 to n in use, with frequencies 1000, 1100 ...
  void useEntries(int n) {
    for (int i = 1; i <= n; ++i) {
      initSelectableTone(program.session.working, program.session.options, i);
      entry(i).setFrequency(static_cast<uint16_t>(900 + 100 * i));
    }
    // The count has to go with the entries, since it tells the screen how many of them are in use.
    // With n = 3 the last one has 900 + 300 = 1200 Hz.
    count() = static_cast<uint8_t>(n);
  }
};

TEST_F(SelectableToneScreenTest, SmallRadioShowsTenEntriesAndAnEmptyRightHalf) {
  useModel(1);
  useEntries(1);
  press({key::F8, key::F10});
  runToEnd();
  // F8 has no other page to go to and is refused.
  EXPECT_EQ(beepCount(), 1);
  EXPECT_TRUE(showsAt(3, 1, "PAGE 1 OF 1"));
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: SEL. SINGLETONE"));
  EXPECT_TRUE(rowsAre(6, {
                             " SINGLE    SINGLE     SINGLE           ##SINGLE    SINGLE     SINGLE",
                             "  TONE      TONE       TONE            ## TONE      TONE       TONE",
                             "   NO.    FREQ (Hz)    NAME            ##  NO.    FREQ (Hz)    NAME",
                             " " + std::string(78, '#'),
                             "    1       1000      TONE 1           ##",
                             "    2                 TONE 2           ##",
                         }));
  EXPECT_TRUE(rowsAre(19, {"   10                 TONE 10          ##"}));
  EXPECT_TRUE(rowsAre(23, {"HELP    SELECT  PREVIOUS  NEXT                  PREVIOUS  NEXT"
                           "             EXIT",
                           "          ST       ST      ST                     PAGE    PAGE"}));
  EXPECT_EQ(count(), 1);
}

TEST_F(SelectableToneScreenTest, LargeRadioShowsThirtyTwoEntriesOnTwoPages) {
  useModel(2);
  press({key::F7});  // from page 1 to the last page
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 2 OF 2"));
  // The entry shows its default name although it has no frequency.
  EXPECT_TRUE(showsAt(11, 41, "  32                 TONE 32 "));
  EXPECT_TRUE(showsAt(12, 41, std::string(38, ' ')));
}

TEST_F(SelectableToneScreenTest, TrailingEntryWithoutFrequencyIsDroppedWhateverItsName) {
  useModel(1);
  useEntries(2);
  press({key::F4});
  // N takes the tone out. The new name stays in the working list, yet it does not keep entry 2 in
  // the count.
  retype("N", key::Tab);  // entry 2 loses its tone
  retype("HOME ST", key::F10);
  runToEnd();
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(entry(2).frequency(), 0);
  EXPECT_EQ(name(2), "HOME ST ");
  EXPECT_TRUE(showsAt(11, 1, "   2                 HOME ST "));
}

TEST_F(SelectableToneScreenTest, TypedFrequencyIsStoredWithTheDurationOfTheOptions) {
  useModel(1);
  program.session.options.singletoneDuration = 350;  // 10 units of 35 ms
  press({key::F2});
  type("4");
  press({key::Enter});
  retype("2200", key::F10);
  runToEnd();
  EXPECT_EQ(entry(4).frequency(), 2200);
  EXPECT_EQ(entry(4).duration(), 10);
  // The count runs to the last entry with a frequency, so setting entry 4 makes it 4, whatever
  // entries 1 to 3 hold.
  EXPECT_EQ(count(), 4);
}

TEST_F(SelectableToneScreenTest, FrequencyOutOfRangeIsRefused) {
  useModel(1);
  useEntries(1);
  retype("899", key::Tab);
  runToWait();
  EXPECT_EQ(errorLine(), "Singletone frequency out of range.");
  // The refused value leaves the stored one alone, and the cursor stays in the cell.
  EXPECT_EQ(entry(1).frequency(), 1000);
  EXPECT_TRUE(editingAt(10, 12));
}

TEST_F(SelectableToneScreenTest, NumberBeyondTheListIsRefused) {
  useModel(1);
  press({key::F2});
  type("11");
  press({key::Enter});
  runToWait();
  EXPECT_TRUE(showsAt(20, 25, "Selectable singletone no..."));
  EXPECT_EQ(errorLine(), "Invalid singletone number.");
  EXPECT_TRUE(editingAt(20, 52));
  // The new run begins without the refused question, so F2 is pressed again. 10 is the highest
  // number on this model and sits in the last row, 19.
  press({key::F2});
  type("10");
  press({key::Enter});
  runToWait();
  EXPECT_TRUE(showsAt(20, 25, std::string(30, ' ')));
  EXPECT_TRUE(editingAt(19, 12));
}

TEST_F(SelectableToneScreenTest, TabAndShiftTabGoThroughTwoColumns) {
  useModel(1);
  press({key::Tab, key::Tab});
  runToWait();
  EXPECT_TRUE(editingAt(11, 12));  // entry 2, frequency
  EXPECT_EQ(promptLine(1), "Enter singletone frequency (Hz).");
  EXPECT_EQ(promptLine(2), "Ex: 2200");
  // Again from entry 1: one step back from its first column is the last column of entry 10.
  press({key::ShiftTab});
  runToWait();
  EXPECT_TRUE(editingAt(19, 22));  // entry 10, name
  EXPECT_EQ(promptLine(1), "Enter selectable singletone name.");
  EXPECT_EQ(promptLine(2), "Ex: HOME ST");
}

TEST_F(SelectableToneScreenTest, HelpIsTheSectionOfTheColumn) {
  useModel(1);
  // One .H section for each column, in column order, so F1 in the frequency column shows the
  // first.
  files.put("selst.hlp", ".H\n.P\nfrequency\n.H\n.P\nname\n");
  press({key::F1});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "SELECTABLE SINGLETONE DATA HELP"));
  EXPECT_TRUE(rowsAre(6, {" frequency"}));
}

}  // namespace
}  // namespace qtr
