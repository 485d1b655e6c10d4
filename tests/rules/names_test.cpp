/*
 * Checks that names are stored as exactly eight characters in modes, zones and bare name fields,
 * and that a blank name is refused with the old one kept.
 */
#include "rules/names.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

// The array parameter accepts only literals of eight characters plus the terminator, which is not
// copied; another length does not compile.
Name nameOf(const char (&text)[9]) {
  Name n;
  std::copy_n(text, 8, n.begin());
  return n;
}

TEST(Names, StoresEightCharactersAndRefusesBlankNames) {
  struct Case {
    const char* text;
    bool error;
    const char* stored;  // the name afterwards
  };
  // Short names are padded with spaces and long ones cut. Blankness is judged after the cut: the X
  // in the sixth row is the ninth character, so that name is refused.
  const Case cases[] = {
      {"DISPATCH", false, "DISPATCH"}, {"FIRE 2  ", false, "FIRE 2  "},
      {"POLICE", false, "POLICE  "},   {"TOOLONGNAME", false, "TOOLONGN"},
      {"        ", true, "MODE 1  "},  {"", true, "MODE 1  "},
      {"   ", true, "MODE 1  "},       {"        X", true, "MODE 1  "},
      {" A      ", false, " A      "},
  };
  for (const Case& c : cases) {
    ModeEntry mode;
    mode.setName(nameOf("MODE 1  "));
    EntryResult r = storeName(c.text, mode);
    EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
    EXPECT_EQ(r.stored, !c.error);
    if (c.error) {
      ASSERT_TRUE(r.message);
      EXPECT_EQ(r.message->line1, "Blank names are not allowed.");
    }
    EXPECT_EQ(loadName(mode), c.stored) << '"' << c.text << '"';
    EXPECT_EQ(mode.bytes[ModeEntry::kName - 1], 0);  // nothing written before the name
    EXPECT_EQ(mode.bytes[ModeEntry::kName + 8], 0);  // nor after it
  }
}

TEST(Names, ZoneAndListNames) {
  ZoneEntry zone;
  zone.setName(nameOf("ZONE A  "));
  EXPECT_EQ(loadName(zone), "ZONE A  ");
  EXPECT_TRUE(storeName("NORTH", zone).stored);
  EXPECT_EQ(loadName(zone), "NORTH   ");
  // A zone name must not spill into the priority field.
  EXPECT_EQ(zone.bytes[ZoneEntry::kPriority1], 0);

  Name code = nameOf("CODE 32 ");
  EXPECT_TRUE(storeName("        ", code).error);
  EXPECT_EQ(loadName(code), "CODE 32 ");
  EXPECT_EQ(loadName(code).size(), 8u);
}

}  // namespace
}  // namespace qtr
