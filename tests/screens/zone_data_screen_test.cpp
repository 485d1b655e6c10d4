/*
 * Runs the zone data screen with scripted keys and checks its two kinds of page: the zone page
 * with fields 1 to 6, and the mode pages, which list up to 20 modes in two blocks of ten. The zone
 * page comes first, so mode 21 stands on page 3. The options decide which fields and columns
 * exist, and the zones are made from them too, so a test picks them before it opens the screen.
 * The first prompt line and the cursor tell where the screen is, and a new run starts on the page
 * of zone A.
 */
#include "screens/zone_data_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/synth_word.h"
#include "screens/mode_zone_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

constexpr const char* kInZonePrompt = "Enter whether mode is to be in zone.";
constexpr const char* kScanTypePrompt = "Enter whether mode is to be scanned:";
// The first prompt line of the zone page's fields 1 to 6.
constexpr const char* kZonePrompts[] = {
    "Enter desired zone letter.",
    "Enter desired zone name.",
    "Enter whether programming of mode list",
    "Enter whether programming of scan list",
    "Enter whether programming of priority",
    "Enter whether operator selectable scan",
};
// field runs from 1 to 6 as on the page and is turned into an index from 0.
const char* zonePrompt(int field) {
  return kZonePrompts[field - 1];
}

// OPT01 takes fields 3 to 5 off the zone page, OPT09 brings in the scan fields 4 and 6 and the
// SCAN TYPE column, and OPT11 together with OPT09 adds field 5.
OptionSet scanOptions(bool opt01, bool opt09, bool opt11) {
  OptionSet o;
  o.OPT01 = opt01;
  o.OPT09 = opt09;
  o.OPT11 = opt11;
  return o;
}

// A new 56-mode, 8-zone codeplug.
class ZoneDataScreenTest : public test::DataScreenFixture<runZoneDataScreen> {
 protected:
  ZoneDataScreenTest() { useCodeplugMadeWith({}); }

  // A new codeplug whose zones were made with the options given.
  void useCodeplugMadeWith(const OptionSet& options) {
    // useCodeplug has to come first, because it puts the image and zones in place that the loop
    // works on. initZone gets the same options as the session, so that the zones fit the fields
    // shown.
    useCodeplug(1, 1);
    program.session.options = options;
    for (int z = 1; z <= zonesInUse(session()); ++z)
      initZone(working(), session().image, options, z);
  }
  ZoneEntry& zoneA() { return working().zone(1); }

  // Modes 1 to n, each with a receive and a transmit frequency.
  void useModesWithFrequencies(int n) {
    // The frequencies let the modes join a zone, which modes with blank ones may not. Mode 1 gets
    // 150.1 and mode 56 gets 155.6, so no two modes share one.
    useModes(n);
    for (int m = 1; m <= n; ++m) {
      working().mode(m).setRxWord(encodeSynthWord(150.0 + m * 0.1, Direction::receive, 1).word);
      working().mode(m).setTxWord(encodeSynthWord(150.0 + m * 0.1, Direction::transmit, 1).word);
    }
  }

  // A row of the mode blocks: the left block's text, the lines between the
  // blocks (frame characters read as '#'), the right block's text.
  static std::string blocks(std::string left, const std::string& right) {
    // Pads the left text to columns 0 to 38, so that the two lines fall on columns 39 and 40 and
    // the right text starts in column 41. Longer text would be cut.
    left.resize(39, ' ');
    return left + "##" + right;
  }
  // The cursor as (row, column): where the field being edited starts.
  std::pair<int, int> cursor() const { return {term.cursorRow(), term.cursorCol()}; }
};

TEST_F(ZoneDataScreenTest, TheZonePageShowsThePermissionsTheOptionsLeave) {
  useCodeplugMadeWith(scanOptions(false, true, true));
  runToWait();
  EXPECT_TRUE(
      rowsAre(3, {" PAGE 1 OF 2", " CHANGE/ CREATE/ VIEW: ZONE DATA", "", "",
                  "               ZONE............ A", "               ZONE NAME....... ZONE A", "",
                  "               OMIT USER PROGRAMMING OF MODE LIST.... NO",
                  "               OMIT USER PROGRAMMING OF SCAN LIST.... NO",
                  "               OMIT USER PROGRAMMING OF PRIORITIES... NO",
                  "               DISABLE OPERATOR SELECTABLE SCAN...... NO", ""}));
  EXPECT_TRUE(rowsAre(
      23, {
              "HELP    SELECT  PREVIOUS  NEXT                  PREVIOUS  NEXT             EXIT",
              "         ZONE     ZONE    ZONE                    PAGE    PAGE",
          }));
  EXPECT_EQ(promptLine(1), zonePrompt(1));
  EXPECT_EQ(promptLine(2), "Ex: A");
  EXPECT_EQ(attrAt(8, 32), program.attrs.value);
  EXPECT_EQ(attrAt(8, 15), program.attrs.normal);
}

TEST_F(ZoneDataScreenTest, FiftySixModesMakeFourPagesAndTheLastEndsInBlankLines) {
  // 56 modes need three mode pages, so with the zone page there are four. The last one starts with
  // mode 41 and holds 16: ten on the left and 51 to 56 on the right.
  useModesWithFrequencies(56);
  press({key::F7});  // PREVIOUS PAGE from the zone page: the last page
  runToWait();
  EXPECT_TRUE(rowsAre(3, {" PAGE 4 OF 4"}));
  EXPECT_TRUE(rowsAre(6,
                      {
                          "            ZONE...A          ZONE NAME...ZONE A",
                          " " + std::string(78, '#'),
                          blocks(" MODE  MODE       IN", "MODE  MODE       IN"),
                          blocks("  NO.  NAME      ZONE", " NO.  NAME      ZONE"),
                          " " + std::string(78, '#'),
                          blocks("  41   MODE 41", " 51   MODE 51"),
                          blocks("  42   MODE 42", " 52   MODE 52"),
                          blocks("  43   MODE 43", " 53   MODE 53"),
                          blocks("  44   MODE 44", " 54   MODE 54"),
                          blocks("  45   MODE 45", " 55   MODE 55"),
                          blocks("  46   MODE 46", " 56   MODE 56"),
                          blocks("  47   MODE 47", ""),
                          blocks("  48   MODE 48", ""),
                          blocks("  49   MODE 49", ""),
                          blocks("  50   MODE 50", ""),
                      }))
      << screen();
  EXPECT_EQ(cursor(), std::make_pair(11, 18));
  EXPECT_EQ(promptLine(1), kInZonePrompt);
  EXPECT_TRUE(rowsAre(
      23, {
              "HELP    SELECT  PREVIOUS  NEXT           SELECT PREVIOUS  NEXT             EXIT",
              "         MODE     MODE    MODE            ZONE    PAGE    PAGE",
          }));
}

TEST_F(ZoneDataScreenTest, TheBlocksAreJoinedByLinesBetweenThem) {
  useCodeplugMadeWith(scanOptions(false, true, false));
  press({key::F8});
  runToWait();
  // rowsAre reads frame characters as '#', so the shape of the joints has to be checked on the
  // cells themselves. Rows 7 and 10 are the horizontal rules; rows 8, 9, 11 and 20 sample the
  // upright lines.
  const auto& cells = term.grid().cells;
  EXPECT_EQ(cells[7][39].ch, cp437::SingleDownLeft);
  EXPECT_EQ(cells[7][40].ch, cp437::SingleDownRight);
  EXPECT_EQ(cells[10][39].ch, cp437::SingleVerticalLeft);
  EXPECT_EQ(cells[10][40].ch, cp437::SingleVerticalRight);
  for (int r : {8, 9, 11, 20}) {
    EXPECT_EQ(cells[r][39].ch, cp437::SingleVertical) << r;
    EXPECT_EQ(cells[r][40].ch, cp437::SingleVertical) << r;
  }
  EXPECT_EQ(cells[7][1].ch, cp437::SingleHorizontal);
  EXPECT_EQ(cells[10][78].ch, cp437::SingleHorizontal);
  EXPECT_TRUE(showsAt(8, 1, "MODE  MODE       IN   SCAN"));
  EXPECT_TRUE(showsAt(9, 41, " NO.  NAME      ZONE  TYPE"));
  // Mode 1 is scanned with its default type: no text. Line 2 is beyond the modes.
  EXPECT_TRUE(rowsAre(11, {blocks("   1   MODE 1", ""), blocks("", "")}));
}

TEST_F(ZoneDataScreenTest, ModeMovementAcrossPages) {
  struct Case {
    int modes;
    std::vector<int> keys;  // after F8 to the first mode page
    const char* page;
    std::pair<int, int> cursor;
  };
  // The cursor follows from the mode number: ten modes run down from row 11 with the field in
  // column 18, the next ten in column 58. Mode 56 is the 16th on page 4, so the sixth on the
  // right: row 16, column 58.
  const Case cases[] = {
      {20, {key::F3}, "PAGE 2 OF 2", {20, 58}},  // mode 1 back to mode 20
      {56, {key::F3}, "PAGE 4 OF 4", {16, 58}},  // mode 1 back to mode 56
      {56, {key::F3, key::F4}, "PAGE 2 OF 4", {11, 18}},
      {56, {key::F4}, "PAGE 2 OF 4", {12, 18}},
      {56, {key::F8, key::F3}, "PAGE 2 OF 4", {20, 58}},  // line 1 of page 3 to mode 20
      {56, {key::F3, key::F3}, "PAGE 4 OF 4", {15, 58}},
      {40, {key::F8, key::F3, key::F4}, "PAGE 3 OF 3", {11, 18}},  // mode 20 on to mode 21
  };
  for (const Case& c : cases) {
    useCodeplugMadeWith({});
    useModesWithFrequencies(c.modes);
    newScript();
    press({key::F8});
    keys(c.keys);
    runToWait();
    EXPECT_TRUE(showsAt(3, 1, c.page)) << c.modes << " " << c.page;
    EXPECT_EQ(cursor(), c.cursor) << c.modes << " " << c.page;
  }
}

TEST_F(ZoneDataScreenTest, PageMovement) {
  struct Case {
    std::vector<int> keys;
    const char* page;
    const char* prompt;
  };
  // Both page keys go round in a circle: F8 four times on four pages is back at page 1. F6 goes to
  // the zone letter even when the zone page was left in another field, here the name.
  const Case cases[] = {
      {{key::F8}, "PAGE 2 OF 4", kInZonePrompt},
      {{key::F8, key::F8, key::F8}, "PAGE 4 OF 4", kInZonePrompt},
      {{key::F8, key::F8, key::F8, key::F8}, "PAGE 1 OF 4", zonePrompt(1)},
      {{key::F7, key::F7}, "PAGE 3 OF 4", kInZonePrompt},
      {{key::F8, key::F7}, "PAGE 1 OF 4", zonePrompt(1)},
      {{key::Tab, key::F8, key::F6}, "PAGE 1 OF 4", zonePrompt(1)},  // SELECT ZONE
  };
  for (const Case& c : cases) {
    useCodeplugMadeWith({});
    useModesWithFrequencies(56);
    newScript();
    keys(c.keys);
    runToWait();
    EXPECT_TRUE(showsAt(3, 1, c.page)) << c.page;
    EXPECT_EQ(promptLine(1), c.prompt) << c.page;
  }
}

TEST_F(ZoneDataScreenTest, ANewPageOfModesShowsItsLinesAndKeepsTheField) {
  useCodeplugMadeWith(scanOptions(false, true, false));
  useModesWithFrequencies(25);
  press({key::F8, key::Tab, key::F8});  // SCAN TYPE of mode 1, then page 3
  runToWait();
  // Modes 21 to 25 fill rows 11 to 15, so row 16 must be wiped of what page 2 showed there. The
  // cursor stays in the SCAN TYPE column, 24, instead of going back to 18.
  EXPECT_TRUE(showsAt(11, 1, " 21   MODE 21 "));
  EXPECT_TRUE(showsAt(16, 1, std::string(38, ' ')));
  EXPECT_EQ(cursor(), std::make_pair(11, 24));
  EXPECT_EQ(promptLine(1), kScanTypePrompt);
}

TEST_F(ZoneDataScreenTest, AZoneLetterBeyondTheZonesIsRefused) {
  // With two zones B is the last letter, so C is refused and the field stays open.
  session().image.internal[InternalMap::kZoneCount] = 2;
  type("C");
  press({key::Tab});
  runToWait();
  EXPECT_EQ(errorLine(), "Invalid zone.");
  EXPECT_EQ(promptLine(1), zonePrompt(1));

  working().zone(2).setName({'N', 'O', 'R', 'T', 'H', ' ', ' ', ' '});
  newScript();
  type("b");
  press({key::Enter});
  runToWait();
  EXPECT_TRUE(showsAt(7, 32, "B"));
  EXPECT_TRUE(showsAt(8, 32, "NORTH   "));
  EXPECT_EQ(promptLine(1), zonePrompt(2));
}

TEST_F(ZoneDataScreenTest, PreviousAndNextZoneWrap) {
  press({key::F3});
  runToWait();
  EXPECT_TRUE(showsAt(8, 32, "ZONE H  "));
  newScript();
  // Starts at zone A again: back to H, on to A, then to B.
  press({key::F3, key::F4, key::F4});
  runToWait();
  EXPECT_TRUE(showsAt(8, 32, "ZONE B  "));
}

// The zone page's fields in the order Tab and Shift-Tab take them.
TEST_F(ZoneDataScreenTest, ZonePageFieldOrder) {
  struct Case {
    bool OPT01, OPT09, OPT11;
    std::vector<int> forward;  // the fields Tab reaches from field 1, back to 1
    std::vector<int> backward;
  };
  const Case cases[] = {
      {false, false, false, {2, 3, 1}, {3, 2, 1}},
      {false, true, false, {2, 3, 4, 6, 1}, {6, 4, 3, 2, 1}},
      {false, true, true, {2, 3, 4, 5, 6, 1}, {6, 5, 4, 3, 2, 1}},
      {true, false, false, {2, 1}, {2, 1}},
      {true, true, true, {2, 6, 1}, {6, 2, 1}},
  };
  for (const Case& c : cases) {
    const OptionSet o = scanOptions(c.OPT01, c.OPT09, c.OPT11);
    for (const bool forward : {true, false}) {
      const std::vector<int>& order = forward ? c.forward : c.backward;
      for (size_t n = 1; n <= order.size(); ++n) {
        // Each length of the key sequence gets a run of its own from field 1, so the fields on the
        // way are checked and not just the last.
        useCodeplugMadeWith(o);
        newScript();
        for (size_t i = 0; i < n; ++i) press({forward ? key::Tab : key::ShiftTab});
        runToWait();
        EXPECT_EQ(promptLine(1), zonePrompt(order[n - 1]))
            << c.OPT01 << c.OPT09 << c.OPT11 << (forward ? " Tab x" : " Shift-Tab x") << n;
      }
    }
  }
}

TEST_F(ZoneDataScreenTest, WithOnlyTheLetterAndNameThePageShowsNothingElse) {
  useCodeplugMadeWith(scanOptions(true, true, false));
  runToWait();
  // OPT01 empties rows 10 to 12, but the scan line keeps row 13 and does not move up.
  EXPECT_TRUE(
      rowsAre(7, {"               ZONE............ A", "               ZONE NAME....... ZONE A", "",
                  "", "", "", "               DISABLE OPERATOR SELECTABLE SCAN...... NO"}));
}

TEST_F(ZoneDataScreenTest, OmittingTheScanListOmitsThePriorities) {
  useCodeplugMadeWith(scanOptions(false, true, true));
  const uint8_t flagsB = zoneA().bytes[ZoneEntry::kFlagsB];
  // The low four bits hold the scan list and priority permissions, and a set bit permits. They
  // must be set at first, so that omitting the scan list has something to clear.
  ASSERT_EQ(flagsB & 0x0F, 0x07);
  press({key::Tab, key::Tab, key::Tab});  // field 4
  type("Y");
  press({key::Tab});
  // N for the priorities is refused while the scan list is omitted: the value stays YES and the
  // field stays open.
  retype("N", key::Tab);
  runToWait();
  EXPECT_TRUE(showsAt(11, 54, "YES"));
  EXPECT_TRUE(showsAt(12, 54, "YES"));
  EXPECT_EQ(zoneA().bytes[ZoneEntry::kFlagsB], flagsB & 0xF0);
  EXPECT_EQ(errorLine(1), "Must enable user programming of scan");
  EXPECT_EQ(errorLine(2), "list first.");
  EXPECT_EQ(promptLine(1), zonePrompt(5));
}

TEST_F(ZoneDataScreenTest, PermissionFieldsSetTheirBits) {
  struct Case {
    int field;
    const char* typed;
    size_t byte;
    uint8_t before, after;
  };
  // The questions ask what to omit, so Y clears bits and N sets them. In kFlagsB bit 0x10 is the
  // mode list and 0x01 the scan list; for the priorities Y clears 0x0E (0x1F to 0x11) and N sets
  // 0x06 (0x11 to 0x17). In kFlagsA bit 0x01 permits operator selectable scan, and an emptied
  // field counts as NO.
  const Case cases[] = {
      {3, "Y", ZoneEntry::kFlagsB, 0x17, 0x07}, {3, "N", ZoneEntry::kFlagsB, 0x07, 0x17},
      {4, "N", ZoneEntry::kFlagsB, 0x10, 0x11}, {5, "Y", ZoneEntry::kFlagsB, 0x1F, 0x11},
      {5, "N", ZoneEntry::kFlagsB, 0x11, 0x17}, {6, "YES", ZoneEntry::kFlagsA, 0x49, 0x48},
      {6, "", ZoneEntry::kFlagsA, 0x48, 0x49},
  };
  for (const Case& c : cases) {
    useCodeplugMadeWith(scanOptions(false, true, true));
    zoneA().bytes[c.byte] = c.before;
    newScript();
    for (int f = 1; f < c.field; ++f) press({key::Tab});
    retype(c.typed, key::Tab);
    runToWait();
    EXPECT_EQ(zoneA().bytes[c.byte], c.after) << c.field << " " << c.typed;
    EXPECT_EQ(errorLine(), "") << c.field << " " << c.typed;
  }
}

TEST_F(ZoneDataScreenTest, BlankIsNoAnswerOnTheZonePage) {
  const uint8_t flagsB = zoneA().bytes[ZoneEntry::kFlagsB];
  press({key::Tab, key::Tab});
  // B blanks a mode's IN ZONE field but is no answer here, so the flags stay as they were.
  retype("B", key::Tab);
  runToWait();
  EXPECT_EQ(errorLine(), "Must enter Y (YES) or N (NO).");
  EXPECT_EQ(promptLine(1), zonePrompt(3));
  EXPECT_EQ(zoneA().bytes[ZoneEntry::kFlagsB], flagsB);
}

TEST_F(ZoneDataScreenTest, InZoneTakesYesAndNoAndIgnoresOtherLetters) {
  struct Case {
    const char* typed;
    bool before, after;
  };
  // E and S leave a mode in the zone and O leaves one out; Y puts it in, while B, an emptied field
  // and NO take it out.
  const Case cases[] = {
      {"E", true, true},  {"S", true, true}, {"O", false, false}, {"Y", false, true},
      {"B", true, false}, {"", true, false}, {"NO", true, false},
  };
  for (const Case& c : cases) {
    useCodeplugMadeWith({});
    useModesWithFrequencies(2);
    uint8_t& byte = zoneA().modeByte(1);
    byte = static_cast<uint8_t>(c.before ? ZoneEntry::kInZone : 0);
    newScript();
    press({key::F8});
    retype(c.typed, key::Tab);
    runToWait();
    EXPECT_EQ(zoneA().hasMode(1), c.after) << c.typed;
    EXPECT_EQ(errorLine(), "") << c.typed;
    EXPECT_TRUE(showsAt(11, 18, c.after ? "YES" : "   ")) << c.typed;
    EXPECT_EQ(cursor(), std::make_pair(12, 18)) << c.typed;  // on to mode 2
  }
}

TEST_F(ZoneDataScreenTest, AModeWithoutFrequenciesCannotJoinAZone) {
  press({key::F8});
  type("Y");
  press({key::Tab});
  runToWait();
  EXPECT_EQ(errorLine(1), "This mode has BLANK RX and TX");
  EXPECT_EQ(errorLine(2), "frequencies.  Cannot add it to zone.");
  EXPECT_FALSE(zoneA().hasMode(1));
  EXPECT_EQ(cursor(), std::make_pair(11, 18));
}

TEST_F(ZoneDataScreenTest, WithoutOperatorSelectableScanTabMovesToTheNextMode) {
  useModesWithFrequencies(3);
  // There is no SCAN TYPE column here, so each Tab is a whole mode: two of them lead from mode 1
  // to mode 3.
  press({key::F8, key::Tab, key::Tab});
  runToWait();
  EXPECT_EQ(cursor(), std::make_pair(13, 18));
  EXPECT_TRUE(rowsAre(8, {blocks(" MODE  MODE       IN", "MODE  MODE       IN")}));
  newScript();
  press({key::F8, key::ShiftTab});  // mode 1 back to the last mode
  runToWait();
  EXPECT_EQ(cursor(), std::make_pair(13, 18));
  EXPECT_EQ(promptLine(1), kInZonePrompt);
}

TEST_F(ZoneDataScreenTest, WithOperatorSelectableScanTabGoesThroughScanType) {
  useCodeplugMadeWith(scanOptions(false, true, false));
  useModesWithFrequencies(3);
  struct Case {
    std::vector<int> keys;
    std::pair<int, int> cursor;
    const char* prompt;
  };
  const Case cases[] = {
      {{key::Tab}, {11, 24}, kScanTypePrompt},
      {{key::Tab, key::Tab}, {12, 18}, kInZonePrompt},
      {{key::ShiftTab}, {13, 24}, kScanTypePrompt},  // mode 1 back to mode 3
      {{key::Tab, key::ShiftTab}, {11, 18}, kInZonePrompt},
  };
  for (const Case& c : cases) {
    newScript();
    press({key::F8});
    keys(c.keys);
    runToWait();
    EXPECT_EQ(cursor(), c.cursor);
    EXPECT_EQ(promptLine(1), c.prompt);
  }
}

TEST_F(ZoneDataScreenTest, ScanTypesAndPriorities) {
  useCodeplugMadeWith(scanOptions(false, true, true));
  useModesWithFrequencies(3);
  working().modeCode(2).setRxCode(0x840B);  // 1A: R is its default
  press({key::F8, key::Tab});
  // Typing a scan type also puts the mode in the zone: mode 1 gets YES, and its byte holds
  // kInZone, kExplicitScanType and priority 1. The kPriority1 byte keeps the number of the mode,
  // which is 1 here as well.
  type("X1");
  press({key::Tab, key::Tab});  // IN ZONE of mode 2, then its SCAN TYPE
  // A digit alone asks for a priority without naming a type. Priority 1 belongs to mode 1 by now,
  // so mode 2 stays empty.
  type("1");
  press({key::Tab});
  runToWait();
  EXPECT_EQ(errorLine(), "Priority 1 is already assigned.");
  EXPECT_TRUE(
      rowsAre(11, {blocks("   1   MODE 1     YES    X1", ""), blocks("   2   MODE 2", "")}));
  EXPECT_EQ(zoneA().bytes[ZoneEntry::kPriority1], 1);
  EXPECT_EQ(zoneA().modeByte(1), ZoneEntry::kInZone | ZoneEntry::kExplicitScanType | 1);

  newScript();
  press({key::F8, key::Tab});
  // Mode 1 receives with carrier squelch, so there is no code that R could scan for.
  retype("R2", key::Tab);
  runToWait();
  EXPECT_EQ(errorLine(1), "This mode has RX CT/DCS = CSQ.");
  EXPECT_EQ(errorLine(2), "Cannot scan it for CT/DCS.");
}

TEST_F(ZoneDataScreenTest, SelectModeAsksForANumberAndGoesToItsPage) {
  useModesWithFrequencies(56);
  press({key::F8, key::F2});
  // 57 is one past the last mode: it beeps and leaves the number field open, so 45 can be typed
  // straight away. Mode 45 is the fifth on page 4, hence row 15.
  type("57");
  press({key::Enter});
  type("45");
  press({key::Enter});
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 4 OF 4"));
  EXPECT_EQ(cursor(), std::make_pair(15, 18));
  EXPECT_TRUE(showsAt(6, 58, std::string(13, ' ')));
  EXPECT_EQ(beepCount(), 1);  // the refusal of 57

  newScript();
  press({key::F8, key::F4, key::F2});
  type("0");
  press({key::Enter});
  runToWait();
  EXPECT_EQ(cursor(), std::make_pair(12, 18));  // mode 2 stays
}

TEST_F(ZoneDataScreenTest, KeysTheScreenDoesNotTakeBeep) {
  useModesWithFrequencies(2);
  // The five keys before F8 are refused on the zone page and F5 again on the mode page, which
  // makes six. F6 must stay before F8, as mode pages take it.
  press({key::F6, key::F5, key::F9, key::Up, key::Down, key::F8, key::F5});
  runToWait();
  EXPECT_EQ(beepCount(), 6);
  EXPECT_EQ(promptLine(1), kInZonePrompt);
}

TEST_F(ZoneDataScreenTest, F10AndEscLeave) {
  // F10 goes first, since it must find the flag still false and Esc sets it.
  press({key::F8, key::F10});
  runToEnd();
  EXPECT_FALSE(program.returnToMainMenu);
  newScript();
  press({key::Tab, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
}

TEST_F(ZoneDataScreenTest, ACodeplugWithoutModesHasOnlyTheZonePage) {
  setModeCount(session().image, 0);
  // With no modes there is no page to turn to, so both page keys beep.
  press({key::F8, key::F7});
  runToWait();
  EXPECT_TRUE(showsAt(3, 1, "PAGE 1 OF 1"));
  EXPECT_EQ(beepCount(), 2);
}

class ZoneDataHelpTest : public ZoneDataScreenTest {
 protected:
  ZoneDataHelpTest() { putTopicHelp("zones.hlp"); }
};

TEST_F(ZoneDataHelpTest, HelpTopicsAreTheFieldsAndOnAModePageTheFieldPlusFour) {
  useCodeplugMadeWith(scanOptions(false, true, false));
  struct Case {
    std::vector<int> keys;
    const char* topic;
  };
  // Topic numbers run on across the pages: the zone page's fields go by their own numbers, then IN
  // ZONE is 7 and SCAN TYPE is 8.
  const Case cases[] = {
      {{key::Tab, key::F1}, "TOPIC 2"},
      {{key::F8, key::F1}, "TOPIC 7"},
      {{key::F8, key::Tab, key::F1}, "TOPIC 8"},
  };
  for (const Case& c : cases) {
    newScript();
    keys(c.keys);
    runToWait();
    EXPECT_TRUE(showsAt(4, 1, "ZONE DATA HELP"));
    EXPECT_TRUE(showsAt(6, 1, c.topic)) << c.topic;
  }
  newScript();
  // F10 in the help returns to the mode page and its field, while Esc below goes straight through
  // to the main menu.
  press({key::F8, key::F1, key::F10});
  runToWait();
  EXPECT_TRUE(showsAt(6, 12, "ZONE...A"));
  EXPECT_EQ(promptLine(1), kInZonePrompt);
  newScript();
  press({key::F1, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
}

}  // namespace
}  // namespace qtr
