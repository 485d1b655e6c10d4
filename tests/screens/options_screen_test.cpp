/*
 * Plays scripted keys into the options screen and checks its three pages, the rules between
 * options and what reaches the codeplug. Each run starts on page 1 with row 1 current, while the
 * options changed by earlier runs stay in the session, so tests walk to a row anew but build on
 * earlier settings. Up and Down try to change the option of the current row, and a switch against
 * a rule is refused with a message. The codeplug image is compared only after the screen has been
 * left, by F10 or Esc.
 */
#include "screens/options_screen.h"

#include <gtest/gtest.h>

#include "codeplug/working_codeplug.h"
#include "screens/edit_screen_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

// Rows are counted in two ways here: toRow takes the number of an option within its page,
// isCurrent a line of the screen. On page 1 option row 9 is screen row 17, because a blank line
// and a second heading come between.
class OptionsScreenTest : public test::EditScreenFixture<runOptionsScreen> {
 protected:
  // From row 1 to `row` with Tab.
  void toRow(int row) {
    // Only row - 1 Tabs are queued, so the result is right only when the script stands at row 1:
    // at the start of a run or just after a page key.
    for (int i = 1; i < row; ++i) press({key::Tab});
  }
  // The values start at column 64 on each page, and the value of the current row is the one in
  // reverse.
  bool isCurrent(int screenRow) const { return attrAt(screenRow, 64) == program.attrs.reverse; }
};

TEST_F(OptionsScreenTest, FirstPageIsDrawnExactly) {
  useCodeplug(2, 1);
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 1 OF 3"));
  EXPECT_EQ(attrAt(3, 1), program.attrs.highlight);
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: OPTIONS"));
  // A new codeplug of a model that is not digital has all options of this page off, so the picture
  // holds NO throughout.
  EXPECT_TRUE(rowsAre(6, {
                             "     GENERAL OPTIONS:",
                             "            OMIT USER PROGRAMMING FROM FRONT PANEL...OPT01....  NO",
                             "            OMIT ALERT TONE..........................OPT02....  NO",
                             "            DISABLE LIGHTING.........................OPT03....  NO",
                             "            FAST LOCK SYNTHESIZER....................OPT04....  NO",
                             "            OMIT TIME-OUT-TIMER......................OPT05..... NO",
                             "            NON-STANDARD TIME-OUT-TIMER..............OPT06....  NO",
                             "            BASE STATION OPERATION...................OPT07....  NO",
                             "            IGNITION SWITCH TRANSMITTER CONTROL......OPT08....  NO",
                             "",
                             "     SCAN OPTIONS:",
                             "            OPERATOR SELECTABLE SCAN.................OPT09....  NO",
                             "            PRIORITY TO FOLLOW MODE SELECTOR.........OPT10....  NO",
                             "            TWO LEVEL PRIORITY.......................OPT11....  NO",
                             "            OMIT SPONTANEOUS PRIORITY................OPT12....  NO",
                         }));
  EXPECT_TRUE(rowsAre(23, {
                              "HELP            PREVIOUS  NEXT                                      "
                              "       EXIT",
                              "                  PAGE    PAGE",
                          }));
  EXPECT_EQ(promptLine(1), "Press the UP or DOWN arrow keys to");
  EXPECT_EQ(promptLine(2), "change data for current option.");
  EXPECT_EQ(attrAt(7, 12), program.attrs.normal);
  EXPECT_EQ(attrAt(6, 5), program.attrs.normal);
  EXPECT_TRUE(isCurrent(7));
  EXPECT_EQ(attrAt(8, 64), program.attrs.value);
  EXPECT_EQ(attrAt(12, 74), program.attrs.value);  // the timer value is 11 wide
}

TEST_F(OptionsScreenTest, OtherPagesShowTheirRowsWhereTheyBelong) {
  useCodeplug(5, 2);
  // Set directly in the session, past the rules of the screen, just to have one YES on page 2.
  program.session.options.OPT21 = true;
  press({key::F4});
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 2 OF 3"));
  EXPECT_TRUE(showsAt(6, 5, "SIGNALLING OPTIONS:"));
  EXPECT_TRUE(showsAt(8, 12, "BUSY MODE LOCKOUT........................OPT14....  NO "));
  EXPECT_TRUE(rowsAre(9, {""}));
  EXPECT_TRUE(showsAt(10, 12, "SINGLETONE TO FOLLOW MODE SELECTOR.......OPT15...."));
  // The duration value is 12 columns wide, and its NO is padded to the full width.
  EXPECT_TRUE(showsAt(14, 64, "NO          "));
  EXPECT_TRUE(showsAt(17, 12, "ANI-600 UNIT IDENTIFICATION..............OPT21....  YES"));
  EXPECT_TRUE(showsAt(19, 12, "EMERGENCY HIDDEN PUSHBUTTON..........OPT23....      NO "));
  EXPECT_TRUE(rowsAre(20, {""}));
  // This run begins on page 1 again, so two page keys are needed to reach page 3.
  press({key::F4, key::F4});
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 3 OF 3"));
  EXPECT_TRUE(showsAt(6, 5, "DIGITAL MODEL OPTIONS:"));
  EXPECT_TRUE(showsAt(7, 12, "56 MODE, 8 ZONE OPERATION................OPT24....  NO "));
  EXPECT_TRUE(showsAt(14, 12, "PROPER CODE DETECT.......................OPT31....  NO "));
  // Page 1 has text down to row 20 and this page ends at row 14, so anything left of an earlier
  // page would show here.
  EXPECT_TRUE(rowsAre(15, {"", "", "", "", "", ""}));
}

TEST_F(OptionsScreenTest, PagesTurnRoundWithRowOneCurrent) {
  useCodeplug(2, 1);
  // The cases go round in both directions: back from page 1 to 3 and on from 3 to 1. Those with
  // Tabs show that the row is not carried over to the next page.
  struct Case {
    std::vector<int> keys;
    const char* page;
  } cases[] = {
      {{key::F3}, "PAGE 3 OF 3"},
      {{key::Tab, key::Tab, key::F4}, "PAGE 2 OF 3"},
      {{key::F4, key::F4, key::Tab, key::F4}, "PAGE 1 OF 3"},
      {{key::F4, key::Tab, key::F3}, "PAGE 1 OF 3"},
      {{key::F3, key::F3}, "PAGE 2 OF 3"},
  };
  for (const Case& c : cases) {
    backend.keys.assign(c.keys.begin(), c.keys.end());
    runToWait();
    EXPECT_TRUE(showsAt(3, 1, c.page));
    // The first option is on screen row 7 on all three pages, whatever the headings further down.
    EXPECT_TRUE(isCurrent(7)) << c.page;
    EXPECT_FALSE(isCurrent(8)) << c.page;
  }
}

TEST_F(OptionsScreenTest, TabAndShiftTabGoRoundThePage) {
  useCodeplug(2, 1);
  press({key::F4});
  toRow(11);
  runToWait();
  EXPECT_TRUE(isCurrent(19));  // row 11 of page 2
  press({key::F4});
  // Ten Tabs reach row 11, the last of page 2, and one more goes round to row 1.
  toRow(11);
  press({key::Tab});
  runToWait();
  EXPECT_TRUE(isCurrent(7));
  EXPECT_EQ(attrAt(19, 64), program.attrs.value);
  press({key::F3, key::ShiftTab});
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 3 OF 3"));
  EXPECT_TRUE(isCurrent(14));  // row 8, the last of page 3
  // On page 1 Shift-Tab goes from row 1 back to row 12, and Enter from there on to row 1 again.
  press({key::ShiftTab, key::Enter});
  runToWait();
  EXPECT_TRUE(isCurrent(7));  // Enter moves on like Tab, round the end
}

TEST_F(OptionsScreenTest, RefusedSwitchShowsTheRuleAndKeepsTheValue) {
  useCodeplug(2, 1);
  toRow(10);  // OPT10
  press({key::Up});
  runToWait();
  EXPECT_EQ(errorLine(), "OPT10 requires OPT11.");
  EXPECT_EQ(errorLine(2), "");
  EXPECT_EQ(beepCount(), 1);
  EXPECT_TRUE(showsAt(18, 64, "NO "));
  // A refusal leaves the user on the row, so the option named in the message is still the current
  // one.
  EXPECT_TRUE(isCurrent(18));
  EXPECT_FALSE(program.session.options.OPT10);
}

TEST_F(OptionsScreenTest, OptionsThatNeedEachOtherGoOnAndOffInTheirOrder) {
  useCodeplug(2, 1);
  // OPT11 needs OPT09; OPT10 and OPT12 need OPT11 and then hold it and OPT09.
  toRow(11);
  press({key::Up});
  runToWait();
  EXPECT_EQ(errorLine(), "OPT11 requires OPT09.");
  toRow(9);
  // From OPT09: Down switches it on, two Tabs reach OPT11, Up sets it, then OPT12 is set as well.
  // Back on OPT11 the Down is refused, since OPT12 now depends on it. Either arrow serves to
  // switch on or off.
  press({key::Down, key::Tab, key::Tab, key::Up, key::Tab, key::Up, key::ShiftTab, key::Down});
  runToWait();
  EXPECT_EQ(errorLine(), "OPT12 requires OPT11.");
  // A reference, not a copy, so the check after the next run sees the options as they are then.
  const OptionSet& o = program.session.options;
  EXPECT_TRUE(o.OPT09 && o.OPT11 && o.OPT12);
  EXPECT_FALSE(o.OPT10);
  EXPECT_TRUE(showsAt(17, 64, "YES"));
  EXPECT_TRUE(showsAt(19, 64, "YES"));
  toRow(9);
  press({key::Up});  // OPT09 off while OPT11 is on
  runToWait();
  // The text is the same as for switching OPT11 on too early: the message names the broken rule
  // and not the key that broke it.
  EXPECT_EQ(errorLine(), "OPT11 requires OPT09.");
  EXPECT_TRUE(o.OPT09);
}

TEST_F(OptionsScreenTest, TimeOutTimerRowsOnTheScreen) {
  useCodeplug(2, 1);
  toRow(6);
  press({key::Up, key::Up});
  runToWait();
  // The non-standard timer is not a plain YES: the row shows the seconds themselves.
  EXPECT_TRUE(showsAt(12, 64, "90  seconds"));
  toRow(5);
  press({key::Up});  // OPT05 with a non-standard timer
  runToWait();
  EXPECT_EQ(errorLine(), "OPT05 is incompatible with OPT06.");
  EXPECT_TRUE(showsAt(11, 64, "NO "));
  toRow(6);
  // Two Downs take back the two Ups and return the timer to its standard value. Only then can
  // OPT05 be set, and with it set the timer can no longer be changed.
  press({key::Down, key::Down, key::ShiftTab, key::Up, key::Tab, key::Down});
  runToWait();
  // Both rows rest on this one number. Omitting the timer stores 0, which reads as YES for OPT05
  // and as NO for OPT06.
  EXPECT_EQ(program.session.options.timeOutTimer, 0);
  EXPECT_TRUE(showsAt(11, 64, "YES"));
  EXPECT_TRUE(showsAt(12, 64, "NO         "));
  EXPECT_EQ(errorLine(), "OPT06 is incompatible with OPT05.");
}

TEST_F(OptionsScreenTest, DurationRowNeedsASingletoneOptionAndHoldsIt) {
  useCodeplug(2, 1);
  press({key::F4});
  toRow(7);
  press({key::Up});
  runToWait();
  EXPECT_EQ(errorLine(), "OPT19 requires OPT15,16,17 or 18.");
  press({key::F4});
  toRow(3);
  press({key::Up});  // OPT15 on
  // The script already stands at row 3, so the four Tabs queued here lead to row 7, the duration,
  // and not to row 5.
  toRow(5);
  press({key::Up, key::Up, key::Up, key::Up});  // to 2.0 seconds
  runToWait();
  EXPECT_TRUE(showsAt(14, 64, "2.0  seconds"));
  // The value is kept in milliseconds and shown rounded: 1995 appears as 2.0 seconds.
  EXPECT_EQ(program.session.options.singletoneDuration, 1995);
  press({key::F4});
  toRow(3);
  press({key::Up});
  runToWait();
  // Only OPT15 is on, so only it is named. With none of the four on, the message above listed them
  // all.
  EXPECT_EQ(errorLine(), "OPT19 requires OPT15.");
  EXPECT_TRUE(program.session.options.OPT15);
}

// Calls the formatting alone, without a screen, so that values no key sequence here reaches can be
// tried as well. The second argument is the option number: 19 for the duration, 5 and 6 for the
// two timer rows.
TEST(OptionValueText, DurationAndTimerAsTheScreenShowsThem) {
  // 1015 is the value that counts as no special duration. The number of decimals varies: 455 gives
  // 0.46, but 8925 gives 8.9. Each text is 12 characters long, so a NO drawn over a longer value
  // covers it completely.
  struct Case {
    uint16_t ms;
    const char* text;
  } durations[] = {
      {1015, "NO          "}, {245, "0.25 seconds"},  {490, "0.5  seconds"},
      {1505, "1.5  seconds"}, {1995, "2.0  seconds"}, {2485, "2.5  seconds"},
      {3010, "3.0  seconds"}, {3500, "3.5  seconds"}, {3990, "4.0  seconds"},
      {5005, "5.0  seconds"}, {455, "0.46 seconds"},  {8925, "8.9  seconds"},
  };
  for (const Case& c : durations) {
    OptionSet o;
    o.singletoneDuration = c.ms;
    EXPECT_EQ(optionValueText(o, 19), c.text) << c.ms;
  }
  // 60 seconds is the standard and leaves both rows at NO, 0 turns the first to YES, and other
  // values show up in the second alone.
  struct TimerCase {
    uint16_t seconds;
    const char* omit;
    const char* nonStandard;
  } timers[] = {
      {60, "NO ", "NO         "},  {0, "YES", "NO         "},   {30, "NO ", "30  seconds"},
      {210, "NO ", "210 seconds"}, {465, "NO ", "465 seconds"},
  };
  for (const TimerCase& c : timers) {
    OptionSet o;
    o.timeOutTimer = c.seconds;
    EXPECT_EQ(optionValueText(o, 5), c.omit) << c.seconds;
    EXPECT_EQ(optionValueText(o, 6), c.nonStandard) << c.seconds;
  }
}

TEST_F(OptionsScreenTest, DigitalOptionsNeedADigitalModel) {
  useCodeplug(2, 1);
  // Row n of page 3 is option 23 + n, so the first text belongs to OPT24. The last two are refused
  // for want of another option, not for the model.
  const char* expected[] = {"OPT24 requires Digital Model.", "OPT25 requires Digital Model.",
                            "OPT26 requires Digital Model.", "OPT27 requires Digital Model.",
                            "OPT28 requires Digital Model.", "OPT29 requires Digital Model.",
                            "OPT30 requires OPT25.",         "OPT31 requires OPT25/26/27/28/29"};
  for (int row = 1; row <= 8; ++row) {
    press({key::F3});
    toRow(row);
    press({key::Down});
    runToWait();
    EXPECT_EQ(errorLine(), expected[row - 1]) << row;
  }
  // The whole set is compared with that of a new codeplug, so a refused switch that changed some
  // other option would be found too.
  EXPECT_EQ(program.session.options, testing::newCodeplug(2, 1)->options);
}

TEST_F(OptionsScreenTest, FiftySixModesOnlyWhenNoMoreModesExist) {
  useCodeplug(5, 2);
  CodeplugSession& s = program.session;
  // The new codeplug has one mode already. The count is raised along with each added mode, up to
  // 57, one more than the option allows.
  for (int m = 2; m <= 57; ++m) {
    addMode(s.working, s.image, s.options, m);
    setModeCount(s.image, m);
  }
  press({key::F3, key::Up});
  runToWait();
  EXPECT_EQ(errorLine(), "More than 56 modes currently exist.");
  EXPECT_FALSE(s.options.OPT24);
  // Only the count is lowered; the data of mode 57 is not removed. 56 is the highest number that
  // still passes.
  setModeCount(s.image, 56);
  press({key::F3, key::Up});
  runToWait();
  EXPECT_TRUE(s.options.OPT24);
  EXPECT_TRUE(showsAt(7, 64, "YES"));
}

TEST_F(OptionsScreenTest, SwitchingOnAndOffInOneVisitLeavesTheCodeplugAlone) {
  useCodeplug(2, 1);
  const CodeplugImage before = program.session.image;
  toRow(9);
  // OPT09 goes on and off again, then the same happens to OPT14 on page 2, so the options are as
  // they were on entry when F10 leaves.
  press({key::Up, key::Down, key::F4, key::Tab, key::Up, key::Up, key::F10});
  runToEnd();
  EXPECT_EQ(program.session.image.internal, before.internal);
  // Both memories are compared, since a change of an option could show in either.
  EXPECT_EQ(program.session.image.external, before.external);
  EXPECT_FALSE(program.returnToMainMenu);
  // Switched once, the same option does change the codeplug.
  toRow(9);
  press({key::Up, key::F10});
  runToEnd();
  EXPECT_NE(program.session.image.internal, before.internal);
}

TEST_F(OptionsScreenTest, EscAppliesTheChangesToo) {
  useCodeplug(2, 1);
  toRow(9);
  press({key::Up, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
  // The lowest bit of this byte is set once OPT09 is on, so the change has reached the image
  // although Esc was used to leave.
  EXPECT_EQ(program.session.image.internal[InternalMap::kOptionBits] & 0x01, 0x01);
  EXPECT_EQ(program.session.optionSnapshot.OPT09, false);  // taken on entry
}

TEST_F(OptionsScreenTest, HelpIsThePagesFileAtTheCurrentRow) {
  useCodeplug(2, 1);
  // The help file goes with the page and its section with the row: row 2 of page 2 opens the
  // second section of this file.
  files.put("options2.hlp", ".H\n.P\nSELECTABLE CODES\n.H\n.P\nBUSY LOCKOUT HELP TEXT\n");
  press({key::F4, key::Tab, key::F1});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "OPTIONS HELP"));
  EXPECT_TRUE(screen().find("BUSY LOCKOUT HELP TEXT") != std::string::npos) << screen();
  press({key::F4, key::Tab, key::F1, key::F10});
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 2 OF 3"));
  EXPECT_TRUE(isCurrent(8));  // the row is kept
  press({key::F1, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
}

TEST_F(OptionsScreenTest, OtherKeysOnlyBeep) {
  useCodeplug(2, 1);
  // The first run reads one key without a function too, so both pictures are taken after such a
  // key and can be compared cell by cell.
  press({key::F2});
  runToWait();
  const auto before = cells();
  const int beeps = beepCount();
  press({key::F5, key::F9, 'x', key::Left, key::PgDn});
  runToWait();
  EXPECT_EQ(beepCount(), beeps + 5);
  EXPECT_EQ(firstDifference(before, cells()), "");
}

// A refused switch beeps and the program reads on: keys typed at once
// behind it (during the beep) are all taken, in order.
TEST_F(OptionsScreenTest, KeysTypedDuringARefusalsBeepAreTaken) {
  useCodeplug(2, 1);
  toRow(10);  // OPT10 needs OPT11
  // Up on OPT10 is refused. The two Shift-Tabs then go to row 8 and the last Up sets OPT08. If the
  // keys that came during the beep were lost, row 10 would still be current and OPT08 off.
  press({key::Up, test::duringBeep(key::ShiftTab), test::duringBeep(key::ShiftTab),
         test::duringBeep(key::Up)});
  runToWait();
  EXPECT_EQ(errorLine(), "");  // the next key cleared the refusal
  EXPECT_EQ(beepCount(), 1);
  const OptionSet& o = program.session.options;
  EXPECT_FALSE(o.OPT10);
  EXPECT_TRUE(o.OPT08);  // two rows above
  EXPECT_TRUE(showsAt(14, 64, "YES"));
  EXPECT_TRUE(isCurrent(14));
  EXPECT_TRUE(showsAt(18, 64, "NO "));
}

}  // namespace
}  // namespace qtr
