/*
 * Drives the mode data screen with scripted keys and compares the rows, prompts, error lines and
 * beeps it leaves, and the codeplug behind it, with what is expected. A test prepares the codeplug
 * first, then queues keys, then runs the screen: runToEnd for a script whose last key leaves the
 * screen, runToWait for one that runs out while the screen still wants a key. The checks
 * afterwards read the same working codeplug that the screen edited. Table tests load a new
 * codeplug for each case, so that a value stored by one case cannot satisfy the next. The last
 * tests open the screen from its menu and feed it pasted text.
 */
#include "screens/mode_data_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/names.h"
#include "rules/synth_word.h"
#include "screens/change_create_view_menu.h"
#include "screens/mode_zone_fixture.h"

namespace qtr {
namespace {

// These are compared for equality with promptLine(1), so each is the whole first prompt line, even
// where the sentence breaks off.
constexpr const char* kNumberPrompt = "Enter desired mode number.";
constexpr const char* kFrequencyPrompt = "Enter desired frequency (MHz).";
constexpr const char* kCodePrompt = "Enter CT frequency (Hz) or CT/DCS code";
constexpr const char* kBusyPrompt = "Enter whether mode is to have busy";

// Field positions in these tests are slots counted from 1, the mode number. Without options the
// order is number, name, transmit frequency, transmit code, receive frequency, receive code;
// options remove slots or add them at the end, which shifts what a given count of Tabs reaches.
class ModeDataScreenTest : public test::DataScreenFixture<runModeDataScreen> {
 protected:
  // Model 1 has 56 modes, all of them blank at the start. A test that needs another model or band
  // calls useCodeplug again before it stores anything.
  ModeDataScreenTest() { useCodeplug(1, 1); }

  // Read from the session at each call, so setTx and setRx code their words for the codeplug
  // loaded at that moment. Calling them before useCodeplug would code for the wrong band.
  FrequencyRange range() const { return static_cast<FrequencyRange>(program.session.model.range); }
  void setTx(int m, double f) {
    working().mode(m).setTxWord(encodeSynthWord(f, Direction::transmit, range()).word);
  }
  // A receive frequency is kept twice, as the coded word and as a number in MHz. Both are set here
  // so that they agree, whichever of them the screen reads.
  void setRx(int m, double f) {
    working().mode(m).setRxWord(encodeSynthWord(f, Direction::receive, range()).word);
    working().rxFrequency(m) = f;
  }

  // From the mode number, n Tabs end in slot n + 1: tabs(2) reaches the transmit frequency. One
  // Tab more than there are slots to the right wraps to the mode number.
  void tabs(int n) { repeat(key::Tab, n); }
  // The number and the name of the mode shown.
  std::string shownMode() const { return textAt(10, 5, 3) + " " + textAt(10, 16, 8); }
};

// Mode 56 can be shown although only three modes are in use, and the count is back at 3 after F10.
// Modes 1 to 3 need a frequency, since a blank mode at the end would be closed too.
TEST_F(ModeDataScreenTest, EveryModeIsOpenWhileTheScreenRunsAndTrailingBlankModesCloseAfter) {
  useModes(3);
  for (int m = 1; m <= 3; ++m) setTx(m, 150.0 + m);
  press({key::F3, key::F10});  // PREVIOUS MODE from mode 1: the last of 56
  runToEnd();
  EXPECT_EQ(shownMode(), " 56 MODE 56 ");
  EXPECT_EQ(modesInUse(session()), 3);
}

// Closing works back from the last mode and stops at the first one that is not blank. With mode 20
// filled, 21 to 56 go, while the blank modes 4 to 19 stay so that 20 keeps its number.
TEST_F(ModeDataScreenTest, AFrequencyOnMode20KeepsTheBlankModesBeforeIt) {
  useModes(3);
  for (int m = 1; m <= 3; ++m) setTx(m, 150.0 + m);
  type("20");
  // Enter accepts the number and moves to the name; the Tab goes on to the transmit frequency.
  press({key::Enter, key::Tab});
  type("156.5500");
  press({key::Enter, key::F10});
  runToEnd();
  EXPECT_TRUE(showsAt(10, 29, " 156.5500")) << screen();
  EXPECT_EQ(modesInUse(session()), 20);
  for (int m = 4; m <= 19; ++m) EXPECT_TRUE(working().mode(m).isBlank()) << m;
  EXPECT_DOUBLE_EQ(decodeSynthWord(working().mode(20).txWord(), Direction::transmit), 156.55);
}

// One mode is the lower limit: mode 1 stays with its default name even when no mode has a
// frequency.
TEST_F(ModeDataScreenTest, ACodeplugOfBlankModesKeepsOneMode) {
  press({key::F3, key::F10});
  runToEnd();
  EXPECT_EQ(modesInUse(session()), 1);
  EXPECT_EQ(loadName(working().mode(1)), "MODE 1  ");
}

TEST_F(ModeDataScreenTest, WithoutOptionsSixBlocksStandOnOneRow) {
  runToWait();
  EXPECT_TRUE(rowsAre(3, {" PAGE 1 OF 2", " CHANGE/ CREATE/ VIEW: MODE DATA"}));
  EXPECT_TRUE(
      rowsAre(7, {
                     "     MODE       MODE          TRANSMIT        TX        RECEIVE         RX",
                     "      NO.       NAME          FREQ(MHz)     CT/DCS      FREQ(MHz)     CT/DCS",
                     "     ####       ########      #########     ######      #########     ######",
                     "     1          MODE 1          BLANK         CSQ         BLANK         CSQ",
                     "",
                     "",
                 }));
  EXPECT_EQ(promptLine(1), kNumberPrompt);
  EXPECT_EQ(promptLine(2), "Ex: 10");
  // Headings, values and the field being edited have three different attributes; the screen opens
  // with the mode number as the edited field.
  EXPECT_EQ(attrAt(7, 5), program.attrs.normal);
  EXPECT_EQ(attrAt(10, 16), program.attrs.value);
  EXPECT_EQ(attrAt(10, 5), program.attrs.reverse);  // the field being edited
}

// Both code blocks disappear with this option, so the receive frequency moves from slot 5 to slot
// 4. The help test further down relies on that shift.
TEST_F(ModeDataScreenTest, OperatorSelectableCodesMoveTheReceiveFrequencyToTheFourthBlock) {
  session().options.OPT13 = true;
  runToWait();
  EXPECT_TRUE(rowsAre(7, {
                             "     MODE       MODE          TRANSMIT     RECEIVE",
                             "      NO.       NAME          FREQ(MHz)    FREQ(MHz)",
                             "     ####       ########      #########    #########",
                             "     1          MODE 1          BLANK        BLANK",
                         }));
}

// The two extra fields are slots 7 and 8, after the receive code, and stand at rows 12 to 15 under
// the first row of blocks.
TEST_F(ModeDataScreenTest, BusyLockoutAndSingletoneMakeASecondRowOfBlocks) {
  session().options.OPT14 = true;
  session().options.OPT15 = true;
  working().modeTone(1).setFrequency(2200);
  runToWait();
  EXPECT_TRUE(rowsAre(11, {
                              "",
                              "      BUSY      SINGLETONE",
                              "    MODE L.O.   FREQ  (Hz)",
                              "    #########   ##########",
                              "       NO          2200",
                              "",
                          }));
}

TEST_F(ModeDataScreenTest, PreviousAndNextModeWrapAtBothEnds) {
  struct Case {
    int model;
    std::vector<int> keys;
    const char* shown;  // number and name of the mode on the screen
  };
  // The third case goes 1, 2, 1, 56, which shows that a step forward and back returns to the same
  // mode before the wrap. Model 2 wraps at 128, so the limit comes from the model.
  const Case cases[] = {
      {1, {key::F3}, " 56 MODE 56 "},
      {1, {key::F3, key::F4}, "  1 MODE 1  "},
      {1, {key::F4, key::F3, key::F3}, " 56 MODE 56 "},
      {2, {key::F3}, "128 MODE 128"},
      {1, {key::F4, key::F4}, "  3 MODE 3  "},
  };
  for (const Case& c : cases) {
    useCodeplug(c.model, 1);
    newScript();
    keys(c.keys);
    press({key::F10});
    runToEnd();
    EXPECT_EQ(shownMode(), c.shown) << c.model;
  }
}

TEST_F(ModeDataScreenTest, ModeNumbersBeyondTheModesAreRefusedAndTheFieldIsEditedAgain) {
  useCodeplug(2, 1);  // 128 modes
  // 129 is the first number past the end and 0 the last before the start. A blank entry is refused
  // with the same message.
  for (const char* typed : {"0", "200", "129", " "}) {
    newScript();
    retype(typed, key::Tab);
    // The beep count runs on through the cases, so each one compares with the count just before
    // its own run.
    const int beeps = beepCount();
    runToWait();
    EXPECT_EQ(errorLine(), "Invalid mode number.") << typed;
    EXPECT_EQ(promptLine(1), kNumberPrompt) << typed;
    EXPECT_EQ(beepCount(), beeps + 1) << typed;
    // The cursor is back on the first column of the mode number, ready for another entry.
    EXPECT_EQ(term.cursorRow(), 10);
    EXPECT_EQ(term.cursorCol(), 5);
  }
}

// The leading space in the typed number is accepted. Enter both switches to mode 3 and moves on,
// so the prompt is already that of the name.
TEST_F(ModeDataScreenTest, AModeNumberChoosesTheModeAndTheSameNumberChangesNothing) {
  useModes(3);
  working().mode(3).setName({'R', 'E', 'P', 'E', 'A', 'T', 'E', 'R'});
  retype(" 3", key::Enter);
  runToWait();
  EXPECT_EQ(shownMode(), "  3 REPEATER");
  EXPECT_EQ(promptLine(1), "Enter desired mode name.");
}

TEST_F(ModeDataScreenTest, RefusedEntriesDropTheKeyInEveryKindOfField) {
  struct Case {
    int tabs;  // from the mode number
    int width;
    const char* typed;
    const char* error;
    const char* prompt;
  };
  // 200 lies outside the band and gets the range message. 151.5021 lies inside it but is no
  // frequency the radio can be set to, so it gets the other message.
  const Case cases[] = {
      {1, 8, "", "Blank names are not allowed.", "Enter desired mode name."},
      {2, 8, "200", "Frequency entered is out of range", kFrequencyPrompt},
      {2, 8, "151.5021", "Frequency entered is invalid.", kFrequencyPrompt},
      {3, 5, "23", "Invalid CT or DCS code.", kCodePrompt},
      {4, 8, "100", "Frequency entered is out of range", kFrequencyPrompt},
      {5, 5, "49.9", "Invalid CT or DCS code.", kCodePrompt},
      {6, 3, "E", "Must enter Y (YES) or N (NO).", kBusyPrompt},
      {7, 4, "899", "Singletone frequency out of range.", "Enter singletone frequency (Hz)."},
  };
  for (const Case& c : cases) {
    useCodeplug(1, 1);
    // Both options are needed for slots 7 and 8, which the last two cases reach with 6 and 7 Tabs.
    session().options.OPT14 = true;
    session().options.OPT15 = true;
    // A copy, not a reference, so that it still holds the old bytes after the run.
    const ModeEntry before = working().mode(1);
    newScript();
    tabs(c.tabs);
    retype(c.typed, key::Tab);
    runToWait();
    EXPECT_EQ(errorLine(), c.error) << c.typed;
    EXPECT_EQ(promptLine(1), c.prompt) << c.typed;
    EXPECT_EQ(working().mode(1).bytes, before.bytes) << c.typed;
  }
  // This looks at the codeplug of the last case only, the one that types 899. It has to stay last
  // in the table for the check to mean anything.
  EXPECT_EQ(working().modeTone(1).frequency(), 0);
}

// The second error line gives the limits of the codeplug's own range, here range 4 of model 3.
TEST_F(ModeDataScreenTest, AnOutOfRangeFrequencyNamesTheBand) {
  useCodeplug(3, 4);
  tabs(2);
  type("480");
  press({key::Tab});
  runToWait();
  EXPECT_EQ(errorLine(1), "Frequency entered is out of range");
  EXPECT_EQ(errorLine(2), "440-470 MHz");
}

TEST_F(ModeDataScreenTest, BusyLockoutReadsTheFirstLetter) {
  struct Case {
    const char* typed;
    bool before;
    bool after;
    bool refused;
  };
  // Y gives YES; N, B and an empty field give NO. E and S are refused and leave the earlier
  // setting, whichever it was.
  const Case cases[] = {
      {"YES", false, true, false}, {"Y", false, true, false}, {"YE", false, true, false},
      {"NO", true, false, false},  {"N", true, false, false}, {"B", true, false, false},
      {"", true, false, false},    {"E", true, true, true},   {"S", false, false, true},
  };
  for (const Case& c : cases) {
    useCodeplug(1, 1);
    session().options.OPT14 = true;
    // A reference into the working codeplug, so after the run it reads what the screen wrote. It
    // must be taken after useCodeplug.
    uint8_t& byte = working().mode(1).bytes[ModeEntry::kTimerBusy];
    // The lockout flag shares its byte with the timer. 0x24 fills the timer bits, so that a store
    // overwriting the whole byte would show.
    byte = static_cast<uint8_t>(c.before ? 0x24 | ModeEntry::kBusyLockout : 0x24);
    newScript();
    // Without the singletone option busy lockout is the last slot, so an accepted Tab wraps to the
    // mode number while a refused one stays here.
    press({key::ShiftTab});  // from the mode number to the last field
    retype(c.typed, key::Tab);
    runToWait();
    EXPECT_EQ(working().mode(1).busyLockout(), c.after) << c.typed;
    EXPECT_EQ(byte & ~ModeEntry::kBusyLockout, 0x24) << c.typed;  // the timer is kept
    EXPECT_EQ(errorLine(), c.refused ? "Must enter Y (YES) or N (NO)." : "") << c.typed;
    EXPECT_EQ(promptLine(1), c.refused ? kBusyPrompt : kNumberPrompt) << c.typed;
    // After a refusal the field shows the stored setting again, not the letter that was typed.
    EXPECT_TRUE(showsAt(15, 7, c.after ? "YES" : "NO ")) << c.typed;
  }
}

// A value the field cannot show as it is stored is left alone by a Tab.
TEST_F(ModeDataScreenTest, AFieldLeftAsShownChangesNothing) {
  struct Case {
    const char* what;
    int range;  // of the 56-mode UHF model
    double tx;  // MHz, coded for the 440-470 MHz range
    // Slot n is reached with n - 1 Tabs and the nth Tab leaves it, so tabs(slot) does both. The
    // prompt to expect is that of slot n + 1, or of the mode number after slot 8.
    int slot;   // of the field left
    int row, column;
    const char* shown;
    const char* nextPrompt;
  };
  // The field has four decimals, so 460.00625 is shown as 460.0063. Reading the shown text back
  // would give another frequency; a field nobody typed in must therefore not be stored again.
  const Case cases[] = {
      {"transmit word of another band", 3, 450.0, 3, 10, 30, " INVALID", kCodePrompt},
      {"transmit word on the 6.25 kHz grid", 4, 460.00625, 3, 10, 30, "460.0063", kCodePrompt},
      {"receive word on the 6.25 kHz grid", 4, 460.00625, 5, 10, 56, "460.0063", kCodePrompt},
      {"receive code of no table", 4, 460.0, 6, 10, 70, "    ?", kBusyPrompt},
      {"singletone out of range", 4, 460.0, 8, 15, 19, "   ?", kNumberPrompt},
  };
  for (const Case& c : cases) {
    useCodeplug(3, c.range);
    session().options.OPT09 = true;
    session().options.OPT14 = true;
    session().options.OPT15 = true;
    // The words are always coded for range 4. In the first case the codeplug has range 3, which
    // makes the same word invalid there.
    const SynthWord word = encodeSynthWord(c.tx, Direction::transmit, 4).word;
    working().mode(1).setTxWord(word);
    working().mode(1).setRxWord(encodeSynthWord(c.tx, Direction::receive, 4).word);
    // The code is 0x8000 plus the frequency in tenths of a hertz: 0x10 is 16, or 1.6 Hz. No table
    // has it, so the field shows a question mark.
    working().modeCode(1).setRxCode(0x8010);  // 1.6 Hz
    working().modeTone(1).setFrequency(1);
    const ModeEntry modeBefore = working().mode(1);
    const CodePair codeBefore = working().modeCode(1);
    const ToneEntry toneBefore = working().modeTone(1);
    newScript();
    tabs(c.slot);  // to the field, then on from it
    const int beeps = beepCount();
    runToWait();
    EXPECT_EQ(errorLine(), "") << c.what;
    EXPECT_EQ(beepCount(), beeps) << c.what;
    EXPECT_EQ(promptLine(1), c.nextPrompt) << c.what;
    EXPECT_TRUE(showsAt(c.row, c.column, c.shown)) << c.what;
    EXPECT_EQ(working().mode(1).bytes, modeBefore.bytes) << c.what;
    EXPECT_EQ(working().modeCode(1), codeBefore) << c.what;
    EXPECT_EQ(working().modeTone(1), toneBefore) << c.what;
  }
}

// Ranges 1 and 2 share one example, while each of the two ranges of model 3 has its own.
TEST_F(ModeDataScreenTest, FrequencyExamplesFollowTheRange) {
  struct Case {
    int model, range;
    const char* example;
  };
  const Case cases[] = {
      {1, 1, "Ex: 156.550   S = SIMPLEX."},
      {2, 2, "Ex: 156.550   S = SIMPLEX."},
      {3, 3, "Ex: 412.550   S = SIMPLEX."},
      {3, 4, "Ex: 450.550   S = SIMPLEX."},
  };
  for (const Case& c : cases) {
    useCodeplug(c.model, c.range);
    newScript();
    tabs(4);  // the receive frequency
    runToWait();
    EXPECT_EQ(promptLine(1), kFrequencyPrompt);
    EXPECT_EQ(promptLine(2), c.example) << c.range;
  }
}

TEST_F(ModeDataScreenTest, FieldMovementWrapsAndSelectModeGoesToTheModeNumber) {
  struct Case {
    std::vector<int> keys;
    const char* prompt;
  };
  const Case cases[] = {
      {{key::ShiftTab}, kCodePrompt},                     // slot 1 back to the last
      {{key::ShiftTab, key::Enter}, kNumberPrompt},       // the last on to slot 1
      {{key::Tab, key::Tab, key::F2}, kNumberPrompt},     // SELECT MODE
      {{key::Tab, key::Tab, key::F4}, kFrequencyPrompt},  // NEXT MODE keeps the field
      {{key::F5, key::F6, key::F7, key::F9, key::Up, key::Down}, kNumberPrompt},
  };
  for (const Case& c : cases) {
    useCodeplug(1, 1);
    newScript();
    keys(c.keys);
    runToWait();
    EXPECT_EQ(promptLine(1), c.prompt);
  }
  // The count covers the whole table. The last case has six refused keys, so a total of 6 also
  // proves that the other cases were silent.
  EXPECT_EQ(beepCount(), 6);  // the keys the screen does not take
}

TEST_F(ModeDataScreenTest, TypedValuesAreStoredAndShown) {
  useCodeplug(3, 4);
  tabs(1);
  type("DISPATCH");
  press({key::Tab});
  type("451.0125");
  press({key::Tab});
  retype("1A", key::Tab);
  // S copies the transmit frequency, which is why 451.0125 is expected in both frequency columns
  // and in rxFrequency.
  type("S");  // over "BLANK ": simplex
  press({key::Tab});
  retype("023", key::Tab);
  press({key::F10});
  runToEnd();
  EXPECT_TRUE(
      rowsAre(10, {"       1        DISPATCH      451.0125         1A       451.0125        023"}))
      << screen();
  const ModeEntry& mode = working().mode(1);
  EXPECT_EQ(loadName(mode), "DISPATCH");
  // 0x840B is 0x8000 + 1035, that is 103.5 Hz in tenths, the tone with the code 1A.
  EXPECT_EQ(working().modeCode(1).txCode(), 0x840B);
  EXPECT_EQ(working().modeCode(1).rxCode(), 0xF864);
  EXPECT_NEAR(working().rxFrequency(1), 451.0125, 1e-9);
}

// Only the frequency is typed; the duration is taken from the options when the tone is stored. The
// option's 490 is stored as the value 14.
TEST_F(ModeDataScreenTest, SingletoneIsStoredWithTheDurationOfTheOptions) {
  session().options.OPT15 = true;
  session().options.singletoneDuration = 490;
  press({key::ShiftTab});
  type("2200");
  press({key::Tab, key::F10});
  runToEnd();
  EXPECT_EQ(working().modeTone(1).frequency(), 2200);
  EXPECT_EQ(working().modeTone(1).duration(), 14);
}

TEST_F(ModeDataScreenTest, AReceiveCodeChangeMovesExplicitScanTypesWithOperatorSelectableScan) {
  session().options.OPT09 = true;
  setRx(1, 151.0);
  working().modeCode(1).setRxCode(0x840B);  // 1A
  // Zone 2 holds the mode with a scan type of its own. The reference lets the final check see a
  // change made through the mode screen, which never shows the zone.
  uint8_t& inZoneB = working().zone(2).modeByte(1);
  inZoneB = ZoneEntry::kInZone | ZoneEntry::kExplicitScanType | 3;  // R
  tabs(5);
  // C clears the receive code to 0. The scan type R then becomes X, while the in-zone and explicit
  // bits stay set.
  retype("C", key::Tab);
  press({key::F10});
  runToEnd();
  EXPECT_EQ(working().modeCode(1).rxCode(), 0);
  EXPECT_EQ(inZoneB, ZoneEntry::kInZone | ZoneEntry::kExplicitScanType | 1);  // X
}

TEST_F(ModeDataScreenTest, LeavingMarksClockHarmonicsAndFilters) {
  useModes(2);
  // 152.0 is no multiple of 2.016, so only mode 1 may get the harmonic mark. Neither mode has a
  // transmit frequency; a receive frequency alone keeps them from being closed as blank.
  setRx(1, 151.2);  // 75 x 2.016 MHz
  setRx(2, 152.0);
  press({key::F10});
  runToEnd();
  // The same mask serves two different bytes: in the flags it marks the clock harmonic, in the
  // first byte of the receive word it selects the filter.
  constexpr uint8_t kBit3 = 0x08;
  EXPECT_EQ(working().mode(1).flags() & kBit3, kBit3);
  EXPECT_EQ(working().mode(2).flags() & kBit3, 0);
  // Within 6 MHz in the lower VHF range every mode uses the low filter.
  EXPECT_EQ(working().mode(1).bytes[ModeEntry::kRxWord] & kBit3, kBit3);
  EXPECT_EQ(working().mode(2).bytes[ModeEntry::kRxWord] & kBit3, kBit3);
  // The low tune-up frequency is the lowest receive frequency plus 2.6 MHz, here 153.8; mode 2 at
  // 152.0 plays no part in it.
  EXPECT_DOUBLE_EQ(session().tuneUp.low, 151.2 + 2.6);
  EXPECT_EQ(modesInUse(session()), 2);
}

TEST_F(ModeDataScreenTest, PageTwoTellsTheTuneUpFrequencies) {
  useCodeplug(3, 3);
  useModes(2);
  setRx(1, 410.0);
  setRx(2, 414.0);
  // The third value returns on the high filter's line as 412.5. The input filter's line shows 0.0,
  // so a filter without an earlier tuning is printed as zero.
  session().lastTuned = {0.0, 0.0, 412.5};
  press({key::F8});
  runToWait();
  EXPECT_TRUE(rowsAre(3, {" PAGE 2 OF 2", " CHANGE/ CREATE/ VIEW: MODE DATA"}));
  EXPECT_TRUE(
      rowsAre(7,
              {
                  "                    RECEIVER FRONT END TUNE-UP FREQUENCIES",
                  "                    ######################################",
                  "        The following tune-up frequencies are based on the current",
                  "        receive frequencies entered in each mode.  Note that the",
                  "        receiver front end may have to be retuned for proper operation.",
                  "",
                  "        Tune input filter at 412.7 MHz.  (Radio was last tuned at   0.0 MHz)",
                  "",
                  "        Tune  high filter at 412.7 MHz.  (Radio was last tuned at 412.5 MHz)",
                  "",
                  "",
              }))
      << screen();
  EXPECT_EQ(promptLine(1), "Select function key F1 - F10.");
}

TEST_F(ModeDataScreenTest, PageTwoKeys) {
  struct Case {
    int key;
    bool leaves;
    bool toMainMenu;
  };
  // F7 and F1 both lead back to page 1 with the mode number being edited. F10 and Esc leave from
  // page 2 directly, and only Esc asks for the main menu.
  const Case cases[] = {
      {key::F7, false, false},
      {key::F1, false, false},
      {key::F10, true, false},
      {key::Esc, true, true},
  };
  for (const Case& c : cases) {
    useCodeplug(1, 1);
    // The Esc case sets this flag, so it is cleared for each case to keep the order of the table
    // free.
    program.returnToMainMenu = false;
    newScript();
    press({key::F8, key::F2, c.key});  // F2 is refused on page 2
    const int beeps = beepCount();
    if (c.leaves) {
      runToEnd();
      EXPECT_EQ(modesInUse(session()), 1);
    } else {
      runToWait();
      EXPECT_TRUE(showsAt(3, 1, "PAGE 1 OF 2"));
      EXPECT_TRUE(showsAt(10, 16, "MODE 1  "));
      EXPECT_EQ(promptLine(1), kNumberPrompt);
    }
    // The one beep belongs to F2, so the key under test was accepted silently.
    EXPECT_EQ(beepCount(), beeps + 1);
    EXPECT_EQ(program.returnToMainMenu, c.toMainMenu);
  }
}

// Esc goes through the same closing of blank modes as F10; it differs in the request to return to
// the main menu.
TEST_F(ModeDataScreenTest, EscLeavesForTheMainMenuAndStillClosesTheBlankModes) {
  press({key::Tab, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
  EXPECT_EQ(modesInUse(session()), 1);
}

class ModeDataHelpTest : public ModeDataScreenTest {
 protected:
  // The base constructor has already loaded the codeplug; this adds a help file whose topics can
  // be told apart by number on the screen.
  ModeDataHelpTest() { putTopicHelp("modes.hlp"); }
};

// The topic belongs to the kind of field, not to its position: the receive frequency stands in
// slot 4 here but still opens topic 5, its place in the full layout.
TEST_F(ModeDataHelpTest, HelpShowsTheTopicOfTheFieldKind) {
  session().options.OPT13 = true;  // the fourth slot is the receive frequency
  tabs(3);
  press({key::F1});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "MODE DATA HELP"));
  EXPECT_TRUE(showsAt(6, 1, "TOPIC 5")) << screen();
}

// F10 inside the help closes only the help, and the name is still the field being edited. Esc
// inside the help leaves the mode screen as well and still closes the blank modes.
TEST_F(ModeDataHelpTest, LeavingHelpRedrawsThePageAndEscLeavesTheScreen) {
  press({key::Tab, key::F1, key::F10});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: MODE DATA"));
  EXPECT_TRUE(showsAt(7, 14, "  MODE"));
  EXPECT_EQ(promptLine(1), "Enter desired mode name.");

  newScript();
  press({key::F1, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
  EXPECT_EQ(modesInUse(session()), 1);
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

// The function run here is the menu, so the first key of a script is taken by the menu and not by
// the mode screen. There is no constructor, so the test loads its own codeplug.
class ModeAndZoneFromTheMenuTest : public test::EditScreenFixture<changeCreateViewMenu> {};

TEST_F(ModeAndZoneFromTheMenuTest, F4AndF5OpenTheScreensAndLeavingComesBackToTheMenu) {
  useCodeplug(3, 4);
  press({key::F4});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: MODE DATA"));
  backend.keys.clear();
  // The run starts in the menu again, so F5 opens the zone screen even though the previous run
  // stopped inside the mode screen.
  press({key::F5});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: ZONE DATA"));
  backend.keys.clear();
  // Each F10 returns to the menu, which then takes the next key. Had it gone further back, F5
  // would not open the zone screen.
  press({key::F4, key::F10, key::F5, key::F10});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW MENU"));
  EXPECT_EQ(modesInUse(program.session), 1);  // the blank modes closed again
}

// A row of a spreadsheet pasted on the mode's name fills the mode's fields
// in slot order: keys are taken as they come, from one field into the next.
TEST_F(ModeDataScreenTest, APastedTabSeparatedRowFillsTheModesFields) {
  useCodeplug(3, 4);
  tabs(1);
  // The name is padded to eight characters so that nothing of MODE 1 is left behind it. The final
  // tab completes the receive code, as the other tabs do for their fields.
  paste("TAC 2   \t451.0125\t100.0\t456.0125\t023\t");
  press({key::F10});
  runToEnd();
  EXPECT_EQ(beepCount(), 0);
  EXPECT_TRUE(
      rowsAre(10, {"       1        TAC 2         451.0125         1Z       456.0125        023"}))
      << screen();
  EXPECT_EQ(loadName(working().mode(1)), "TAC 2   ");
  EXPECT_NEAR(decodeSynthWord(working().mode(1).txWord(), Direction::transmit), 451.0125, 1e-9);
  EXPECT_NEAR(working().rxFrequency(1), 456.0125, 1e-9);
  // 100.0 Hz is stored as 1000 tenths, and the screen shows it by its code 1Z.
  EXPECT_EQ(working().modeCode(1).txCode(), 0x8000 + 1000);
  EXPECT_EQ(working().modeCode(1).rxCode(), 0xF864);
}

// The rest of a paste goes with a refused value in it: the cursor stays in
// the refused field and no later value of the paste is stored.
TEST_F(ModeDataScreenTest, ARefusedValueInAPasteDropsTheRestOfIt) {
  useCodeplug(3, 4);
  tabs(1);
  paste("TAC 2   \t999.0000\t100.0\t456.0125\t");
  runToWait();
  EXPECT_EQ(errorLine(), "Frequency entered is out of range");
  // The name came before the refused value and was already accepted, so it stays. The zeros below
  // show that neither the code nor the receive frequency after it was stored.
  EXPECT_EQ(loadName(working().mode(1)), "TAC 2   ");
  EXPECT_EQ(working().modeCode(1).txCode(), 0);
  EXPECT_EQ(working().rxFrequency(1), 0.0);
  EXPECT_EQ(promptLine(1), kFrequencyPrompt);
}

}  // namespace
}  // namespace qtr
