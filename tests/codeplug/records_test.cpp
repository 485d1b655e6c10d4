/*
 * Pins down which bits the setters and getters of mode and zone records use. The cases give a flag
 * byte before and after a call; the rest of the record holds a filler pattern, and the whole
 * record is compared, so a stray write to a neighbouring byte fails as surely as a wrong bit. The
 * getter is then asked for the value just set.
 */
#include "codeplug/records.h"

#include <gtest/gtest.h>

namespace qtr {
namespace {

// Busy lockout is bit 6 of byte 8; the time-out timer and bits 5 and 7 stay.
TEST(ModeEntryBits, BusyLockoutSetsOnlyBitSix) {
  // Both directions are covered, along with calls that change nothing: 0xBF turned on gives 0xFF,
  // while 0x44 already has bit 6 and stays 0x44.
  struct Case {
    uint8_t before;
    bool on;
    uint8_t after;
  } cases[] = {{0x00, true, 0x40},  {0xBF, true, 0xFF}, {0xFF, false, 0xBF},
               {0x40, false, 0x00}, {0x44, true, 0x44}, {0xA4, false, 0xA4}};
  for (const Case& c : cases) {
    ModeEntry mode;
    mode.bytes.fill(0x5A);
    mode.bytes[ModeEntry::kTimerBusy] = c.before;
    ModeEntry expected = mode;
    expected.bytes[ModeEntry::kTimerBusy] = c.after;
    mode.setBusyLockout(c.on);
    EXPECT_EQ(mode.bytes, expected.bytes) << int{c.before} << " " << c.on;
    EXPECT_EQ(mode.busyLockout(), c.on);
  }
}

enum class Permission { modeList, scanList, priorities, operatorScan };

// Maps the enumerator to its setter so that the cases below can be plain data; a new enumerator
// needs a branch here and in permission().
void setPermission(ZoneEntry& zone, Permission p, bool on) {
  switch (p) {
    case Permission::modeList:
      return zone.setModeListProgrammable(on);
    case Permission::scanList:
      return zone.setScanListProgrammable(on);
    case Permission::priorities:
      return zone.setPrioritiesProgrammable(on);
    case Permission::operatorScan:
      return zone.setOperatorScan(on);
  }
}

bool permission(const ZoneEntry& zone, Permission p) {
  switch (p) {
    case Permission::modeList:
      return zone.modeListProgrammable();
    case Permission::scanList:
      return zone.scanListProgrammable();
    case Permission::priorities:
      return zone.prioritiesProgrammable();
    case Permission::operatorScan:
      return zone.operatorScan();
  }
  // Reached only when p holds none of the enumerators.
  return false;
}

// Each permission writes its own bits of zone flags A or B and nothing else.
TEST(ZoneEntryBits, EachPermissionWritesItsOwnBits) {
  // Turning off starts from 0xFF and turning on from 0x00, so each bit touched shows: 0xFF to 0xEF
  // is bit 4 alone, 0xFF to 0xF1 is bits 1 to 3.
  struct Case {
    Permission p;
    bool on;
    uint8_t flagsABefore, flagsBBefore;
    uint8_t flagsAAfter, flagsBAfter;
  } cases[] = {
      {Permission::modeList, false, 0xFF, 0xFF, 0xFF, 0xEF},
      {Permission::modeList, true, 0x00, 0x00, 0x00, 0x10},
      {Permission::scanList, false, 0xFF, 0xFF, 0xFF, 0xFE},
      {Permission::scanList, true, 0x00, 0x00, 0x00, 0x01},
      // locking the priorities out clears bit 3 with them; letting them in
      // sets bits 1 and 2
      {Permission::priorities, false, 0xFF, 0xFF, 0xFF, 0xF1},
      {Permission::priorities, true, 0x00, 0x00, 0x00, 0x06},
      {Permission::priorities, true, 0x00, 0x08, 0x00, 0x0E},
      {Permission::operatorScan, false, 0xFF, 0xFF, 0xFE, 0xFF},
      {Permission::operatorScan, true, 0x00, 0x00, 0x01, 0x00},
  };
  for (const Case& c : cases) {
    ZoneEntry zone;
    zone.bytes.fill(0xA5);
    zone.bytes[ZoneEntry::kFlagsA] = c.flagsABefore;
    zone.bytes[ZoneEntry::kFlagsB] = c.flagsBBefore;
    ZoneEntry expected = zone;
    expected.bytes[ZoneEntry::kFlagsA] = c.flagsAAfter;
    expected.bytes[ZoneEntry::kFlagsB] = c.flagsBAfter;
    setPermission(zone, c.p, c.on);
    EXPECT_EQ(zone.bytes, expected.bytes) << static_cast<int>(c.p) << " " << c.on;
    EXPECT_EQ(permission(zone, c.p), c.on) << static_cast<int>(c.p) << " " << c.on;
  }
}

// The priorities count as programmable while either of their bits is set.
TEST(ZoneEntryBits, PrioritiesReadFromEitherBit) {
  ZoneEntry zone;
  // 0xF9 has all bits set except 1 and 2, so it must still read as not programmable.
  const std::pair<uint8_t, bool> cases[] = {{0x00, false}, {0x02, true},  {0x04, true},
                                            {0x06, true},  {0x08, false}, {0xF9, false}};
  for (const auto& [flagsB, programmable] : cases) {
    zone.bytes[ZoneEntry::kFlagsB] = flagsB;
    EXPECT_EQ(zone.prioritiesProgrammable(), programmable) << int{flagsB};
  }
}

}  // namespace
}  // namespace qtr
