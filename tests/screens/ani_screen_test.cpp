/*
 * Runs the ANI signalling screen over queued keys and checks what it draws and what it stores in
 * the internal image. The tests start from one codeplug with unit ID 0x0102 and a 500 ms delay.
 * Keys are queued first; the screen then runs until it leaves or until it waits with none left.
 */
#include "screens/ani_screen.h"

#include <gtest/gtest.h>

#include "screens/edit_screen_fixture.h"

namespace qtr {
namespace {

class AniScreenTest : public test::EditScreenFixture<runAniScreen> {
 protected:
  AniScreenTest() {
    useCodeplug(2, 1);
    in()[0x50] = 0xA5;  // other ANI data above a delay of 500 ms
    // High byte first: 0x01 and 0x02 form the word 0x0102, shown as 102.
    in()[0x56] = 0x01;
    in()[0x57] = 0x02;
  }
  std::array<uint8_t, kInternalSize>& in() { return program.session.image.internal; }
  unsigned unitId() { return readWord(in().data(), 0x56); }
};

TEST_F(AniScreenTest, ShowsBothValuesUnderTheirHeadings) {
  press({key::F10});
  runToEnd();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: ANI SIGNALLING"));
  EXPECT_TRUE(rowsAre(8, {
                             "          UNIT ID     SYSTEM DELAY",
                             "          NUMBER      TIME  (msec)",
                             "          #######     ############",
                             "            102            500",
                         }));
  EXPECT_EQ(attrAt(11, 12), program.attrs.value);
  EXPECT_EQ(promptLine(1), "Enter unit identification number.");
  EXPECT_EQ(promptLine(2), "Ex: 102");
}

TEST_F(AniScreenTest, UnitIdIsOfferedWithoutLeadingZeros) {
  runToWait();
  EXPECT_TRUE(showsAt(11, 11, "102 "));
  EXPECT_TRUE(editingAt(11, 11));
}

TEST_F(AniScreenTest, UnitIdIsReadUpToTheFirstCharacterThatIsNoHexDigit) {
  struct Case {
    const char* typed;
    unsigned id;
    const char* shown;
  };
  // "1A 3" ends at the blank and gives 0x1A, but a leading blank is skipped, so " 7" gives 7. An
  // empty field stores 0.
  const Case cases[] = {
      {"1A 3", 0x001A, "  1A"}, {"FFFF", 0xFFFF, "FFFF"}, {"", 0, "   0"},
      {" 7", 0x0007, "   7"},   {"0", 0, "   0"},
  };
  for (const Case& c : cases) {
    retype(c.typed, key::F10);
    runToEnd();
    EXPECT_EQ(unitId(), c.id) << c.typed;
    EXPECT_TRUE(showsAt(11, 11, c.shown)) << c.typed;
    // Storing the ID must leave the delay byte alone.
    EXPECT_EQ(in()[0x50], 0xA5) << c.typed;
  }
}

TEST_F(AniScreenTest, SystemDelayInStepsOfOneHundredUpTo1500) {
  struct Case {
    const char* typed;
    bool accepted;
    // The low half counts steps of 100 ms and the high half is kept: 1500 gives 15, so 0xA5
    // becomes 0xAF.
    uint8_t byte50;     // after the entry
    const char* shown;  // a refused entry is offered again as it was
  };
  const Case cases[] = {
      {"1500", true, 0xAF, "1500"}, {"0", true, 0xA0, "   0"},     {"", true, 0xA0, "   0"},
      {"100", true, 0xA1, " 100"},  {"1600", false, 0xA5, "500 "}, {"150", false, 0xA5, "500 "},
      {"50", false, 0xA5, "500 "},
  };
  for (const Case& c : cases) {
    // An accepted case changes the byte, so it is set back before the next one.
    in()[0x50] = 0xA5;
    press({key::Tab});
    retype(c.typed, key::Tab);
    if (c.accepted) {
      press({key::F10});
      runToEnd();
      EXPECT_EQ(errorLine(), "") << c.typed;
    } else {
      runToWait();
      EXPECT_EQ(errorLine(), "System delay time entered is invalid.") << c.typed;
      EXPECT_TRUE(editingAt(11, 26)) << c.typed;
    }
    EXPECT_EQ(in()[0x50], c.byte50) << c.typed;
    EXPECT_TRUE(showsAt(11, 26, c.shown)) << c.typed;
  }
}

TEST_F(AniScreenTest, FieldsWrapAndThePromptsFollow) {
  press({key::Tab});
  runToWait();
  EXPECT_EQ(promptLine(1), "Enter system delay time in msec.");
  EXPECT_EQ(promptLine(2), "Ex: 500");
  // The screen starts again on the unit ID: two Tabs reach the delay and wrap back, then Down
  // beeps and moves nothing.
  press({key::Tab, key::Tab, key::Down});
  runToWait();
  EXPECT_TRUE(editingAt(11, 11));
  EXPECT_EQ(beepCount(), 1);
  press({key::ShiftTab});
  runToWait();
  EXPECT_TRUE(editingAt(11, 26));
}

TEST_F(AniScreenTest, HelpIsTheSectionOfTheField) {
  // The second .H section belongs to the second field.
  files.put("anidata.hlp", ".H\n.P\nunit\n.H\n.P\ndelay\n");
  press({key::Tab, key::F1});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "ANI SIGNALLING DATA HELP"));
  EXPECT_TRUE(rowsAre(6, {" delay"}));
}

// A refused key beeps and the program reads on: a unit ID typed during the
// beep is taken and stored.
TEST_F(AniScreenTest, AUnitIdTypedDuringARefusalsBeepIsStored) {
  repeat(key::Del, 4);
  // G is no hex digit and causes the beep; F10 arrives during it too and must still leave the
  // screen.
  press({'G', test::duringBeep('4'), test::duringBeep('7'), test::duringBeep('1'),
         test::duringBeep(key::F10)});
  runToEnd();
  EXPECT_EQ(beepCount(), 1);
  EXPECT_EQ(unitId(), 0x471u);
  EXPECT_TRUE(showsAt(11, 11, " 471"));
}

}  // namespace
}  // namespace qtr
