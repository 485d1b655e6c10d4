/*
 * Checks the rules by which typed entries change a zone: a mode's scan type, its membership, its
 * priorities and what the user may program. The entries work on one byte per mode and on shared
 * priority bytes that hold a mode number, so a change for one mode can be refused because of
 * another. A refused entry must leave these bytes as they were. The tests set up modes, codes and
 * options first, enter text, then look at the raw bytes.
 */
#include "rules/zone_rules.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "rules/synth_word.h"

namespace qtr {
namespace {

constexpr const char* kPriority = "Priority requires option OPT11";
// The refusals for priorities 1 and 2 differ in their final period, and the tests compare the text
// exactly.
constexpr const char* kPriorityStop = "Priority requires option OPT11.";
constexpr const char* kPriority1Taken = "Priority 1 is already assigned.";
constexpr const char* kPriority2Taken = "Priority 2 is already assigned";
constexpr const char* kInvalid = "Invalid scan type entered.";

// Eight modes of a UHF radio with a zone. Mode 1 to 8 all have both
// frequencies; each test changes what it needs.
struct ZoneFixture : ::testing::Test {
  std::vector<ModeEntry> modes = std::vector<ModeEntry>(8);
  std::vector<CodePair> codes = std::vector<CodePair>(8);
  ZoneEntry zone;
  OptionSet options;

  ZoneFixture() {
    for (ModeEntry& m : modes) {
      m.setRxWord(encodeSynthWord(412.55, Direction::receive, 3).word);
      m.setTxWord(encodeSynthWord(412.55, Direction::transmit, 3).word);
      m.bytes[ModeEntry::kFlags] = 0x07;
    }
    options.OPT09 = true;
  }
  // Modes count from 1 and the vectors from 0. `m` must be 1 to 8, as nothing checks the index.
  ZoneMode mode(int m) { return ZoneMode{m, modes[m - 1], codes[m - 1]}; }
  void giveCode(int m, uint16_t rx) { codes[m - 1].setRxCode(rx); }
  EntryResult scan(const char* text, int m) { return enterScanType(text, mode(m), zone, options); }
  EntryResult inZone(const char* text, int m) {
    return setModeInZone(text, mode(m), zone, options);
  }
  // In a mode's byte 0x80 means in the zone, 0x40 an explicitly entered type and 0x20 a bit that
  // entries must keep. The low bits hold the type: 0 for L, 1 for X, 2 for T and 3 for R.
  uint8_t& byte(int m) { return zone.modeByte(m); }
  // The priority bytes lie next to each other, so `which` 1 to 3 is an offset from the first. A
  // byte holds the mode's number, or 0 when the priority is free.
  uint8_t& priority(int which) { return zone.bytes[ZoneEntry::kPriority1 + which - 1]; }
};

void expectRefused(const EntryResult& r, const char* line1, const char* line2 = "") {
  EXPECT_TRUE(r.error) << line1;
  EXPECT_FALSE(r.stored) << line1;
  ASSERT_TRUE(r.message) << line1;
  EXPECT_EQ(r.message->line1, line1);
  EXPECT_EQ(r.message->line2, line2);
  EXPECT_FALSE(r.message->warning);
}

TEST_F(ZoneFixture, PriorityNeedsTwoLevelPriorityOption) {
  // With a receive code, R and T can't be refused for lack of one, so a refusal here can only come
  // from the missing option.
  giveCode(3, 0x840B);
  struct Case {
    const char* text;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"1", kPriority},  {"X1", kPriority}, {"R2", kPriorityStop}, {"2", kPriorityStop},
      {"12", kPriority}, {"X", nullptr},    {"T", nullptr},        {"R", nullptr},
  };
  for (const Case& c : cases) {
    // Starting from 0 shows that an accepted scan type also puts the mode into the zone, while a
    // refused one leaves the byte at 0.
    byte(3) = 0;
    EntryResult r = scan(c.text, 3);
    if (c.message) {
      expectRefused(r, c.message);
      EXPECT_EQ(byte(3), 0) << c.text;
    } else {
      EXPECT_TRUE(r.stored) << c.text;
      EXPECT_FALSE(r.message) << c.text;
      EXPECT_EQ(scanTypeText(zone, 3), c.text);
      EXPECT_EQ(byte(3) & 0x80, 0x80);
    }
  }
  EXPECT_EQ(priority(1), 0);
  EXPECT_EQ(priority(2), 0);
}

TEST_F(ZoneFixture, APriorityHeldByAnotherModeIsRefused) {
  options.OPT11 = true;
  priority(1) = 7;
  expectRefused(scan("1", 5), kPriority1Taken);
  EXPECT_EQ(byte(5), 0);
  // The mode that already holds a priority may enter it again. The bare digit also gives it its
  // default type, X for a mode without a receive code.
  EXPECT_TRUE(scan("1", 7).stored);
  EXPECT_EQ(priority(1), 7);
  EXPECT_EQ(scanTypeText(zone, 7), "X1");

  expectRefused(scan("12", 5), kPriority1Taken);  // priority 1 is checked first
  priority(1) = 0;
  priority(2) = 4;
  expectRefused(scan("12", 5), kPriority2Taken);
  expectRefused(scan("X2", 5), kPriority2Taken);
  EXPECT_EQ(byte(5), 0);
  priority(2) = 0;
  // "12" needs both priorities free but takes only the first.
  EntryResult r = scan("12", 5);  // priority 1 only, once priority 2 is seen free
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(priority(1), 5);
  EXPECT_EQ(priority(2), 0);
  EXPECT_EQ(scanTypeText(zone, 5), "X1");
}

TEST_F(ZoneFixture, ModeSelectorPriorityBlocksPriorityOne) {
  options.OPT10 = true;
  options.OPT11 = true;
  // The value 0xFF is no mode's number, so priority 1 counts as taken for every mode, while
  // priority 2 can still be given.
  priority(1) = ZoneEntry::kFollowsModeSelector;
  for (int m : {1, 2, 8}) expectRefused(scan("1", m), kPriority1Taken);
  EXPECT_TRUE(scan("2", 1).stored);
  EXPECT_EQ(priority(2), 1);
  EXPECT_EQ(priority(1), 0xFF);
}

// The mode starts outside the zone. "X1" sets the zone bit, the explicit bit and type X around the
// kept bit, which gives 0xE1.
TEST_F(ZoneFixture, ScanTypeWithPriorityJoinsTheZone) {
  options.OPT11 = true;
  byte(2) = 0x20;  // kept bit only
  EntryResult r = scan("X1", 2);
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(byte(2), 0x80 | 0x40 | 0x20 | 0x01);
  EXPECT_EQ(priority(1), 2);
  EXPECT_EQ(scanTypeText(zone, 2), "X1");

  // Moving to priority 2 gives up priority 1.
  EXPECT_TRUE(scan("2", 2).stored);
  EXPECT_EQ(priority(1), 0);
  EXPECT_EQ(priority(2), 2);
  EXPECT_EQ(scanTypeText(zone, 2), "X2");  // the mode's default type, explicit
  EXPECT_EQ(byte(2), 0x80 | 0x40 | 0x20 | 0x01);
}

TEST_F(ZoneFixture, LClearsThePriorityNRestoresTheDefault) {
  options.OPT11 = true;
  // The setup entries use ASSERT because clearing a priority proves nothing if it was never set.
  ASSERT_TRUE(scan("X1", 4).stored);
  EXPECT_TRUE(scan("L", 4).stored);
  EXPECT_EQ(priority(1), 0);
  EXPECT_EQ(byte(4), 0x80);  // still in the zone, not scanned
  EXPECT_EQ(scanTypeText(zone, 4), "L");

  ASSERT_TRUE(scan("X1", 4).stored);
  EXPECT_TRUE(scan("N", 4).stored);
  EXPECT_EQ(priority(1), 0);
  EXPECT_EQ(byte(4), 0x80 | 0x01);  // default type, not explicit
  EXPECT_EQ(scanTypeText(zone, 4), "");
  EXPECT_TRUE(scan("", 4).stored);
  EXPECT_EQ(scanTypeText(zone, 4), "");
}

TEST_F(ZoneFixture, OnlyTheFirstPriorityHeldIsClearedByANewEntry) {
  options.OPT11 = true;
  // Two priority bytes name the same mode. The entry clears the first one it finds, so the mode
  // still shows the third.
  priority(1) = 6;
  priority(3) = 6;
  EXPECT_TRUE(scan("X", 6).stored);
  EXPECT_EQ(priority(1), 0);
  EXPECT_EQ(priority(3), 6);
  EXPECT_EQ(scanTypeText(zone, 6), "X3");
}

TEST_F(ZoneFixture, ScanningForCodesNeedsAReceiveCode) {
  expectRefused(scan("R", 1), "This mode has RX CT/DCS = CSQ.", "Cannot scan it for CT/DCS.");
  expectRefused(scan("T", 1), "This mode has RX CT/DCS = CSQ.", "Cannot scan it for CT/DCS.");
  EXPECT_TRUE(scan("X", 1).stored);
  // Operator selectable CT/DCS stands in for a receive code: mode 2 has none of its own, yet R is
  // accepted.
  modes[1].bytes[ModeEntry::kFlags] |= 0x80;  // operator selectable CT/DCS
  EXPECT_TRUE(scan("R", 2).stored);
  EXPECT_EQ(scanTypeText(zone, 2), "R");
}

TEST_F(ZoneFixture, ABlankReceiveFrequencyCannotBeScanned) {
  modes[2].setRxWord(kBlankSynthWord);
  for (const char* text : {"X", "1", "2"}) {
    options.OPT11 = true;
    expectRefused(scan(text, 3), "This mode has BLANK RX frequency.", "Cannot scan it.");
  }
  // L and N are accepted without a receive frequency, unlike an entry that asks for scanning.
  EXPECT_TRUE(scan("L", 3).stored);
  EXPECT_TRUE(scan("N", 3).stored);
}

TEST_F(ZoneFixture, OtherCharactersAreRefusedAndQuestionMarkKeepsTheValue) {
  byte(1) = 0x40;  // explicit with type 0: no entry gives this
  EXPECT_EQ(scanTypeText(zone, 1), "?");
  // "?" is what the field shows for a value it can't name, so confirming it unchanged must be
  // neither an error nor a write.
  EntryResult r = scan("?", 1);
  EXPECT_FALSE(r.error);
  EXPECT_FALSE(r.stored);
  EXPECT_FALSE(r.message);
  EXPECT_EQ(byte(1), 0x40);
  expectRefused(scan("Q", 1), kInvalid);
  expectRefused(scan("O", 1), kInvalid);
  EXPECT_EQ(byte(1), 0x40);
}

TEST_F(ZoneFixture, YesNeedsAFrequencyAndNoClearsPrioritiesUnderOperatorScan) {
  modes[0].setRxWord(kBlankSynthWord);
  modes[0].setTxWord(kBlankSynthWord);
  expectRefused(inZone("YES", 1), "This mode has BLANK RX and TX",
                "frequencies.  Cannot add it to zone.");
  EXPECT_EQ(byte(1), 0);

  modes[1].setRxWord(kBlankSynthWord);  // transmit only
  EXPECT_TRUE(inZone("Y", 2).stored);
  // A transmit-only mode joins with type 0, since its default can't be a type that scans.
  EXPECT_EQ(byte(2), 0x80);

  // Other characters change nothing and say nothing.
  EntryResult r = inZone("E", 2);
  EXPECT_FALSE(r.error);
  EXPECT_FALSE(r.stored);
  EXPECT_FALSE(r.message);

  giveCode(5, 0xF864);
  options.OPT11 = true;
  ASSERT_TRUE(scan("T1", 5).stored);
  byte(5) |= 0x20;
  // NO clears every priority that names the mode, here 1 and 3, whereas a new scan type clears
  // only the first.
  priority(3) = 5;
  EXPECT_TRUE(inZone("NO", 5).stored);
  EXPECT_EQ(priority(1), 0);
  EXPECT_EQ(priority(3), 0);
  // The explicit T is dropped: 0x20 is kept and the default for a mode with a receive code is 3,
  // which gives 0x23.
  EXPECT_EQ(byte(5), 0x20 | 0x03);  // out of the zone, back to its default R
}

TEST_F(ZoneFixture, NoWithoutOperatorScanOnlyTakesTheModeOut) {
  options.OPT09 = false;
  // Without OPT09 only the zone bit goes: 0xC2 becomes 0x42, and the explicit type and the
  // priority stay.
  byte(5) = 0x80 | 0x40 | 0x02;
  priority(1) = 5;
  EXPECT_TRUE(inZone("", 5).stored);
  EXPECT_EQ(byte(5), 0x40 | 0x02);
  EXPECT_EQ(priority(1), 5);
}

TEST_F(ZoneFixture, ScanTypesFollowAChangedReceiveCode) {
  std::vector<ZoneEntry> zones(3);
  giveCode(1, 0x840B);                        // 1A
  zones[0].modeByte(1) = 0x80 | 0x40 | 0x03;  // explicit R
  zones[1].modeByte(1) = 0x80 | 0x03;         // default R
  zones[2].modeByte(1) = 0x20 | 0x40 | 0x02;  // explicit T, kept bit
  giveCode(1, 0x0000);                        // to carrier squelch
  // The new code must be in place before this call, which works from the mode it is given. Without
  // a code R and T can't stand, so both become X in every zone, even where the mode is no member;
  // the explicit bit stays as it was.
  updateScanTypesForCode(mode(1), zones);
  EXPECT_EQ(zones[0].modeByte(1), 0x80 | 0x40 | 0x01);
  EXPECT_EQ(zones[1].modeByte(1), 0x80 | 0x01);
  EXPECT_EQ(zones[2].modeByte(1), 0x20 | 0x40 | 0x01);

  zones[1].modeByte(1) = 0x80 | 0x02;  // default T
  giveCode(1, 0x840B);                 // back to a code: only default X and T become R
  updateScanTypesForCode(mode(1), zones);
  // This X is marked explicit, so the returning code leaves it alone, while the default T in the
  // next zone becomes R.
  EXPECT_EQ(zones[0].modeByte(1), 0x80 | 0x40 | 0x01);
  EXPECT_EQ(zones[1].modeByte(1), 0x80 | 0x03);
  EXPECT_EQ(zones[2].modeByte(1), 0x20 | 0x40 | 0x01);

  // L stays L either way.
  zones[0].modeByte(1) = 0x80;
  updateScanTypesForCode(mode(1), zones);
  EXPECT_EQ(zones[0].modeByte(1), 0x80);
}

// The check alone never writes, whatever it answers; check and write
// together do what the one-step entry does.
TEST_F(ZoneFixture, ScanTypeCheckWritesNothingAndCheckThenWriteIsTheEntry) {
  options.OPT11 = true;
  giveCode(3, 0x840B);
  // Priority 2 belongs to another mode throughout, so "2" and "R2" are refused, while priority 1
  // is freed on each pass for "T1" and "1".
  priority(2) = 5;
  const char* texts[] = {"X", "T1", "R", "2", "1", "L", "N", "", "?", "Q", "R2"};
  for (const char* text : texts) {
    priority(1) = 0;
    byte(3) = 0x80 | 0x40 | 1;
    const ZoneEntry before = zone;
    const EntryResult checked = checkScanType(text, mode(3), zone, options);
    EXPECT_EQ(zone.bytes, before.bytes) << text;

    ZoneEntry stepwise = before;
    // writeScanType takes no options and returns nothing used here, so it is called only after a
    // check that answered stored. It works on a copy, which leaves `zone` for the one-step entry
    // to start from the same bytes.
    if (checked.stored) writeScanType(text, mode(3), stepwise);
    const EntryResult entered = enterScanType(text, mode(3), zone, options);
    EXPECT_EQ(entered.stored, checked.stored) << text;
    EXPECT_EQ(entered.error, checked.error) << text;
    EXPECT_EQ(zone.bytes, stepwise.bytes) << text;
  }
}

TEST_F(ZoneFixture, ScanTypeCheckAnswers) {
  options.OPT11 = true;
  giveCode(3, 0x840B);
  priority(1) = 4;
  struct Case {
    const char* text;
    int mode;
    bool error;
    bool stored;
  } cases[] = {
      {"R", 3, false, true},  {"R", 2, true, false}, {"1", 3, true, false}, {"2", 3, false, true},
      {"?", 3, false, false}, {"Q", 3, true, false}, {"L", 3, false, true}, {"", 3, false, true},
  };
  for (const Case& c : cases) {
    const EntryResult r = checkScanType(c.text, mode(c.mode), zone, options);
    EXPECT_EQ(r.error, c.error) << c.text << " mode " << c.mode;
    EXPECT_EQ(r.stored, c.stored) << c.text << " mode " << c.mode;
  }
  // The mode and code passed along are valid ones, so the refusal can only come from the number
  // 129.
  expectRefused(checkScanType("X", ZoneMode{129, modes[0], codes[0]}, zone, options),
                "Invalid mode number.");
}

// The zone page's permissions, bit by bit in zone flags B: bit 0 the scan
// list, bits 1-2 the priorities (bit 3 goes with them when they are locked
// out), bit 4 the mode list; bits 5 to 7 are never touched.
TEST(ZonePermissions, ScanListAndPriorities) {
  struct Case {
    uint8_t before;
    const char* step;  // "scan" or "prio", then the permission
    bool programmable;
    bool refusedEntry;
    uint8_t after;
  } cases[] = {
      {0xFF, "scan", false, false, 0xF0},  // omitting the scan list omits the priorities
      {0xE0, "scan", true, false, 0xE1},  {0xE1, "scan", true, false, 0xE1},
      {0xFF, "prio", false, false, 0xF1}, {0x01, "prio", true, false, 0x07},
      {0xE0, "prio", true, true, 0xE0},  // the scan list first
      {0xE8, "prio", true, true, 0xE8},   {0xE0, "prio", false, false, 0xE0},
  };
  for (const Case& c : cases) {
    ZoneEntry zone;
    zone.bytes[ZoneEntry::kFlagsB] = c.before;
    // A mixed bit pattern in the neighbouring flags byte shows up a write to the wrong byte.
    zone.bytes[ZoneEntry::kFlagsA] = 0x5A;
    // Setting the scan list permission returns no result to check, so `r` starts as an accepted
    // entry and only the priority step replaces it.
    EntryResult r = stored();
    if (std::string_view(c.step) == "scan")
      setScanListPermission(zone, c.programmable);
    else
      r = setPriorityPermission(zone, c.programmable);
    EXPECT_EQ(zone.bytes[ZoneEntry::kFlagsB], c.after) << c.step << " " << int{c.before};
    EXPECT_EQ(zone.bytes[ZoneEntry::kFlagsA], 0x5A);
    if (c.refusedEntry) {
      expectRefused(r, "Must enable user programming of scan", "list first.");
    } else {
      EXPECT_TRUE(r.stored) << c.step << " " << int{c.before};
    }
  }
}

}  // namespace
}  // namespace qtr
