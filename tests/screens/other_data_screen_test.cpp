/*
 * Drives the screen that edits two scan delays and two yes/no items with scripted keys, then looks
 * at both the drawn rows and the bytes of the codeplug image. A test queues its keys first and
 * then runs the screen, either until it waits for more keys or until it ends. The image belongs to
 * the session and outlives a run, so a test can write bytes into it and run again to see how they
 * are shown. A delay is a word of 250 units to the second: 125 is 0.5 s.
 */
#include "screens/other_data_screen.h"

#include <gtest/gtest.h>

#include "screens/edit_screen_fixture.h"

namespace qtr {
namespace {

class OtherDataScreenTest : public test::EditScreenFixture<runOtherDataScreen> {
 protected:
  OtherDataScreenTest() {
    useCodeplug(2, 1);  // 24 zones
    program.session.options.OPT09 = true;
  }
  std::array<uint8_t, kInternalSize>& in() { return program.session.image.internal; }
  unsigned word(size_t offset) { return readWord(in().data(), offset); }
  // Bit 0x40 of a zone's first byte means scanning without hang-up. Zones are numbered from 1, and
  // the bound of 24 must match the codeplug chosen in the constructor.
  int zonesWithoutHangUp() {
    int n = 0;
    for (int z = 1; z <= 24; ++z)
      if (program.session.working.zone(z).bytes[0] & 0x40) ++n;
    return n;
  }
};

TEST_F(OtherDataScreenTest, ShowsTheDelaysInSecondsAndTheYesNoItems) {
  program.session.options.OPT11 = true;
  press({key::F10});
  runToEnd();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: OTHER DATA"));
  EXPECT_TRUE(rowsAre(8, {
                             "          SCAN RESUME DELAY TIME ON REPEATER (R) MODES (sec)... 0.5",
                             "          SCAN RESUME DELAY TIME ON",
                             "             NON-REPEATER AND PRIORITY (X,T,1,2) MODES (sec)... 2.0",
                             "",
                             "          PROPER CT/DCS DETECT ON PRIORITY MODES............... NO",
                             "          SCAN OPERATION WITHOUT HANG-UP FUNCTION.............. NO",
                         }));
  EXPECT_EQ(attrAt(8, 64), program.attrs.value);
  EXPECT_TRUE(showsAt(23, 0, std::string("HELP") + std::string(71, ' ') + "EXIT "));
}

TEST_F(OtherDataScreenTest, DelaysAreOfferedWithFourSignificantDigits) {
  runToWait();
  EXPECT_TRUE(showsAt(8, 64, ".5000"));
  EXPECT_EQ(promptLine(1), "Enter scan resume delay time (sec)");
  EXPECT_EQ(promptLine(2), "on repeater modes.  Ex: 0.5");
  press({key::Tab});
  runToWait();
  EXPECT_TRUE(showsAt(10, 64, "2.000"));
  EXPECT_EQ(promptLine(2), "on non-repeater modes.  Ex: 2.0");
  // The new word is picked up because each run reads the image again and starts on the first
  // field. 60000 / 250 gives 240.0; the decimal point moves so that four digits remain.
  writeWord(in().data(), 0x8F, 60000);
  runToWait();
  EXPECT_TRUE(showsAt(8, 64, "240.0"));
  writeWord(in().data(), 0x8F, 250);
  runToWait();
  EXPECT_TRUE(showsAt(8, 64, "1.000"));
  writeWord(in().data(), 0x8F, 2625);
  runToWait();
  EXPECT_TRUE(showsAt(8, 64, "10.50"));
}

// Rounding comes before the range check: 0.45 becomes 0.5 and is stored as 125, while 0.44 becomes
// 0.4 and is refused. In the same way 12.36 becomes 12.4, which is 3100 units.
TEST_F(OtherDataScreenTest, TypedSecondsAreRoundedToATenthAndKeptBetweenHalfASecondAnd240) {
  struct Case {
    const char* typed;
    int units;  // -1: refused
    const char* shown;
  };
  const Case cases[] = {
      {"0.5", 125, "0.5  "},    {"0.44", -1, ""},
      {"0.45", 125, "0.5  "},   {"240", 60000, "240.0"},
      {"240.1", -1, ""},        {"2.04", 500, "2.0  "},
      {"12.36", 3100, "12.4 "}, {"", -1, ""},
      {"BLANK", -1, ""},        {"0", -1, ""},
      {".04", -1, ""},          {"99999", -1, ""},
  };
  for (const Case& c : cases) {
    writeWord(in().data(), 0x8F, 1000);  // 4.0 s
    // A marker value in the second copy of the other delay, to show that this field leaves it
    // alone.
    writeWord(in().data(), 0x91, 0x1234);
    retype(c.typed, key::Tab);
    if (c.units < 0) {
      runToWait();
      EXPECT_EQ(errorLine(1), "Scan resume delay time entered is") << c.typed;
      EXPECT_EQ(errorLine(2), "invalid.") << c.typed;
      EXPECT_EQ(word(0x8F), 1000u) << c.typed;
      EXPECT_TRUE(editingAt(8, 64)) << c.typed;
    } else {
      press({key::F10});
      runToEnd();
      EXPECT_EQ(word(0x8F), unsigned(c.units)) << c.typed;
      EXPECT_TRUE(showsAt(8, 64, c.shown)) << c.typed;
    }
    EXPECT_EQ(word(0x91), 0x1234u) << c.typed;  // the repeater delay has one place only
  }
}

// 10 s is 2500 units. The words at 0x8D and 0x91 must stay equal, while the repeater delay at 0x8F
// keeps its 125.
TEST_F(OtherDataScreenTest, NonRepeaterDelayIsWrittenToBothPlaces) {
  writeWord(in().data(), 0x8F, 125);
  press({key::Tab});
  retype("10", key::F10);
  runToEnd();
  EXPECT_EQ(word(0x8D), 2500u);
  EXPECT_EQ(word(0x91), 2500u);
  EXPECT_EQ(word(0x8F), 125u);
  EXPECT_TRUE(showsAt(10, 64, "10.0 "));
}

TEST_F(OtherDataScreenTest, WithoutTwoLevelPriorityTheDetectItemIsLeftOut) {
  runToWait();
  EXPECT_TRUE(rowsAre(12, {""}));
  press({key::Tab, key::Tab});
  runToWait();
  EXPECT_TRUE(editingAt(13, 64));
  EXPECT_EQ(promptLine(1), "Enter whether scan is to operate");
  EXPECT_EQ(promptLine(2), "without the hang-up function.");
  // The fields are on rows 8, 10 and 13 here, and a run starts on row 8. Two Tabs reach 13 and
  // Shift-Tab goes back to 10; Shift-Tab from row 8 wraps round to 13.
  press({key::Tab, key::Tab, key::ShiftTab});
  runToWait();
  EXPECT_TRUE(editingAt(10, 64));
  press({key::ShiftTab});
  runToWait();
  EXPECT_TRUE(editingAt(13, 64));
}

TEST_F(OtherDataScreenTest, WithTwoLevelPriorityTheDetectItemComesBetween) {
  program.session.options.OPT11 = true;
  press({key::Tab, key::Tab});
  runToWait();
  EXPECT_TRUE(editingAt(12, 64));
  EXPECT_EQ(promptLine(1), "Enter whether proper CT/DCS detect");
  EXPECT_EQ(promptLine(2), "is desired on scanned priority modes.");
  // Backwards from row 8 the order is 13, then 12.
  press({key::ShiftTab, key::ShiftTab});
  runToWait();
  EXPECT_TRUE(editingAt(12, 64));
}

// Writing clears bits 2 to 4 and then sets bit 4 for YES or bit 2 for NO. So 0xE7 becomes 0xE3 and
// then 0xF3, and 0x0B becomes 0x03 and then 0x07.
TEST_F(OtherDataScreenTest, ProperDetectIsWrittenAsOneBitAndReadFromTwo) {
  program.session.options.OPT11 = true;
  struct Case {
    uint8_t before;
    const char* offered;
    const char* typed;
    uint8_t after;
  };
  const Case cases[] = {
      {0xE7, "NO ", "Y", 0xF3},  // bit 4 alone, other bits kept
      {0x0B, "YES", "N", 0x07},  // bit 3 reads as YES; NO is bit 2 alone
      {0x13, "YES", "", 0x07},   // an emptied field is NO
      {0x10, "YES", "YES", 0x10},
  };
  for (const Case& c : cases) {
    in()[0x11] = c.before;
    press({key::Tab, key::Tab});
    retype(c.typed, key::F10);
    runToEnd();
    EXPECT_EQ(in()[0x11], c.after) << c.typed;
    EXPECT_TRUE(showsAt(12, 64, c.after & 0x18 ? "YES" : "NO ")) << c.typed;
  }
  in()[0x11] = 0x08;
  runToWait();
  EXPECT_TRUE(showsAt(12, 64, "YES"));
}

TEST_F(OtherDataScreenTest, HangUpBitGoesIntoEveryZone) {
  press({key::Tab, key::Tab});
  retype("Y", key::F10);
  runToEnd();
  EXPECT_EQ(in()[0x93] & 0x40, 0x40);
  EXPECT_EQ(zonesWithoutHangUp(), 24);
  EXPECT_TRUE(showsAt(13, 64, "YES"));

  // An unrelated bit in the last zone, set between the runs, shows that clearing 0x40 does not
  // rewrite the whole byte.
  program.session.working.zone(24).bytes[0] |= 0x01;
  press({key::Tab, key::Tab});
  retype("N", key::F10);
  runToEnd();
  EXPECT_EQ(in()[0x93] & 0x40, 0);
  EXPECT_EQ(zonesWithoutHangUp(), 0);
  EXPECT_EQ(program.session.working.zone(24).bytes[0] & 0x01, 0x01);  // other bits kept
}

TEST_F(OtherDataScreenTest, AnythingButYesOrNoIsRefused) {
  // The field takes only the letters of YES, NO and B.
  for (const char* typed : {"E", "S", "B", "OY"}) {
    press({key::Tab, key::Tab});
    retype(typed, key::Tab);
    runToWait();
    EXPECT_EQ(errorLine(), "Must enter Y (YES) or N (NO).") << typed;
    EXPECT_EQ(in()[0x93] & 0x40, 0) << typed;
    EXPECT_TRUE(editingAt(13, 64)) << typed;
  }
}

// Shift-Tab from the first field wraps to the hang-up item. It is only the third item on the
// screen while the detect item is left out, yet it gets the fourth help section: sections belong
// to items, not to positions.
TEST_F(OtherDataScreenTest, HelpIsTheSectionOfTheItem) {
  files.put("scandata.hlp", ".H\n.P\none\n.H\n.P\ntwo\n.H\n.P\nthree\n.H\n.P\nfour\n");
  press({key::ShiftTab, key::F1});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "OTHER DATA HELP"));
  EXPECT_TRUE(rowsAre(6, {" four"}));
}

}  // namespace
}  // namespace qtr
