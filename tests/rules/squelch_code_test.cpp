/*
 * Checks how typed squelch codes become 16-bit values and back, first one value at a time and then
 * for a receive and transmit pair. A tone is stored as 0x8000 plus its tenths of a hertz, a DCS
 * code as a table value, and 0x0000 means no code. The two tables are walked row by row, so a
 * typing error in a code or value shows up as a failed round trip, a duplicate or a break of the
 * rule. The pair tests then check that an entry changes only its own direction.
 */
#include "rules/squelch_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace qtr {
namespace {

constexpr const char* kInvalid = "Invalid CT or DCS code.";

struct ParseCase {
  const char* text;
  bool error;
  bool unchanged;
  SquelchCode value;
  const char* shown;  // text of the stored value, "" when nothing is stored
};

TEST(SquelchCode, ReadsCodesTonesAndDcsInTheirOrder) {
  const SquelchCode other = 0x8010;  // the other direction holds an odd tone
  // 103.5 Hz is 1035 tenths, 0x40B, hence 0x840B, which is shown by its table code 1A. 103.56
  // rounds to 1036, has no code and is shown as a number. DCS codes need their exact three digits:
  // "23" and "023.0" fall through to the tone reading and fail, being below 50 Hz.
  const ParseCase cases[] = {
      {"1A", false, false, 0x840B, "1A"},
      {"1a", false, false, 0x840B, "1A"},
      {"  1A", false, false, 0x840B, "1A"},
      {"103.5", false, false, 0x840B, "1A"},
      {"103.54", false, false, 0x840B, "1A"},
      {"103.56", false, false, 0x840C, "103.6"},
      {"67", false, false, 0x829E, "XZ"},
      {"023", false, false, 0xF864, "023"},
      {"306", false, false, 0xED31, "306"},
      {"754", false, false, 0xFD9B, "754"},
      {"23", true, false, 0, ""},
      {"023.0", true, false, 0, ""},
      {"112", false, false, 0x8460, "112.0"},
      {"50", false, false, 0x81F4, "50.0"},
      {"92.8", false, false, 0x83A0, "92.8"},
      {"250.3", false, false, 0x89C7, "M7"},
      {"M1", false, false, 0x87F3, "M1"},
      {"XZ9", false, false, 0x829E, "XZ"},
      {"250.35", true, false, 0, ""},
      {"49.9", true, false, 0, ""},
      {"ABC", true, false, 0, ""},
      {"0X64", true, false, 0, ""},
      {"CSQ", false, false, 0x0000, "CSQ"},
      {"C", false, false, 0x0000, "CSQ"},
      {"N", false, false, 0x0000, "CSQ"},
      {"B", false, false, 0x0000, "CSQ"},
      {"", false, false, 0x0000, "CSQ"},
      {"     ", false, false, 0x0000, "CSQ"},
      {"S", false, false, other, "?"},
      {"?", false, true, 0, ""},
  };
  for (const ParseCase& c : cases) {
    // Reading only returns a result; the second argument is the opposite direction's value, which
    // S copies.
    SquelchEntry e = readSquelchCode(c.text, other);
    EXPECT_EQ(e.error, c.error) << c.text;
    EXPECT_EQ(e.unchanged, c.unchanged) << c.text;
    if (c.error) {
      ASSERT_TRUE(e.message) << c.text;
      EXPECT_EQ(e.message->line1, kInvalid);
      EXPECT_EQ(e.message->line2, "");
      EXPECT_FALSE(e.message->warning);
    } else {
      EXPECT_FALSE(e.message) << c.text;
    }
    // The value means something only when there is something to store.
    if (!c.error && !c.unchanged) {
      EXPECT_EQ(e.value, c.value) << c.text;
      EXPECT_EQ(squelchCodeText(e.value), c.shown) << c.text;
    }
  }
}

TEST(SquelchCode, ShowsValuesThatNoEntryGivesAsQuestionMark) {
  struct Case {
    SquelchCode value;
    const char* shown;
  };
  // 0x81F3 is 49.9 Hz and 0x89C8 is 250.4 Hz, each one step outside the accepted tones. 0xFD31 is
  // what the rule gives for 306, but the table holds 0xED31, so it is not recognised.
  const Case cases[] = {
      {0x0000, "CSQ"}, {0x8010, "?"},     {0x81F3, "?"},    {0x81F4, "50.0"}, {0x89C7, "M7"},
      {0x89C8, "?"},   {0xBFFF, "?"},     {0xFD31, "?"},    {0x4000, "?"},    {0x0001, "?"},
      {0xED31, "306"}, {0x8460, "112.0"}, {0x83A0, "92.8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(squelchCodeText(c.value), c.shown) << std::hex << c.value;
  }
}

TEST(SquelchCode, EveryCtValueIsTheToneInTenthsAbove0x8000) {
  std::set<std::string> codes;
  for (const CtTone& row : CtToneTable) {
    // Rounding is needed because tenths such as 103.5 * 10 come from doubles that may lie just
    // below the whole number.
    EXPECT_EQ(row.value, 0x8000 + std::lround(row.hertz * 10.0)) << row.code;
    EXPECT_TRUE(codes.insert(row.code).second) << "duplicate " << row.code;
    // A row's code and its tone both read back as the row.
    EXPECT_EQ(readSquelchCode(row.code, 0).value, row.value) << row.code;
    // The tone is written with six decimals, so this takes the numeric path instead of the code
    // lookup.
    EXPECT_EQ(readSquelchCode(std::to_string(row.hertz), 0).value, row.value) << row.code;
    EXPECT_EQ(squelchCodeText(row.value), row.code);
  }
  EXPECT_EQ(CtToneTable.front().value, 0x829E);
  EXPECT_EQ(CtToneTable.back().value, 0x89C7);
}

// The stored DCS values follow the Golay (23,12) rule of DCS; a difference
// from the rule is a typing error unless the radio's table is known to
// differ there.
TEST(SquelchCode, DcsTableFollowsTheGolayRuleExceptWhereTheRadioDiffers) {
  // Mismatches are collected as text and compared as a whole, so a new one fails, and so does the
  // loss of the known one.
  std::vector<std::string> differing;
  std::set<std::string> codes;
  for (const DcsCode& row : DcsCodeTable) {
    auto c = dcsOctal(row.code);
    ASSERT_TRUE(c) << row.code;
    EXPECT_TRUE(codes.insert(row.code).second) << "duplicate " << row.code;
    SquelchCode rule = dcsValueByRule(*c);
    if (rule != row.value) {
      char line[64];
      std::snprintf(line, sizeof line, "%s table 0x%04X rule 0x%04X", row.code, row.value, rule);
      differing.push_back(line);
    }
    // DCS values also have the top bit set, so that bit alone must not mark a tone.
    EXPECT_FALSE(isCtTone(row.value)) << row.code;
    EXPECT_EQ(readSquelchCode(row.code, 0).value, row.value) << row.code;
    EXPECT_EQ(squelchCodeText(row.value), row.code);
  }
  EXPECT_EQ(differing, std::vector<std::string>{"306 table 0xED31 rule 0xFD31"});
  // The leading zero makes 023 an octal literal, the same reading that dcsOctal gives the text.
  EXPECT_EQ(dcsValueByRule(023), 0xF864);
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

CodePair pair(SquelchCode rx, SquelchCode tx) {
  CodePair p;
  p.setRxCode(rx);
  p.setTxCode(tx);
  return p;
}

TEST(SquelchCodePair, EachDirectionWritesItsOwnCodeAndSCopiesTheOther) {
  // The two codes differ, so a write to the wrong direction is noticed.
  CodePair p = pair(0x8010, 0xF864);  // an odd stored tone and 023
  EXPECT_EQ(squelchCodeText(p, Direction::receive), "?");
  EXPECT_EQ(squelchCodeText(p, Direction::transmit), "023");

  // S in the transmit field copies the receive code, whatever it holds.
  EntryResult r = parseSquelchCode("S", p, Direction::transmit);
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(p, pair(0x8010, 0x8010));

  // "?" keeps the odd value.
  r = parseSquelchCode("?", p, Direction::receive);
  EXPECT_FALSE(r.stored);
  EXPECT_FALSE(r.error);
  EXPECT_EQ(p, pair(0x8010, 0x8010));

  r = parseSquelchCode("1A", p, Direction::receive);
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(p, pair(0x840B, 0x8010));

  // A refusal stores nothing.
  r = parseSquelchCode("23", p, Direction::transmit);
  EXPECT_TRUE(r.error);
  EXPECT_FALSE(r.stored);
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->line1, kInvalid);
  EXPECT_EQ(p, pair(0x840B, 0x8010));

  // From the receive field, S copies the other way and brings back the odd tone in place of 1A.
  r = parseSquelchCode("S", p, Direction::receive);
  EXPECT_EQ(p, pair(0x8010, 0x8010));
  r = parseSquelchCode("CSQ", p, Direction::transmit);
  EXPECT_EQ(p, pair(0x8010, 0x0000));
  // The receive code takes the first two bytes and the transmit code the last two.
  EXPECT_EQ(p.bytes, (std::array<uint8_t, 4>{0x80, 0x10, 0x00, 0x00}));  // high byte first
}

}  // namespace
}  // namespace qtr
