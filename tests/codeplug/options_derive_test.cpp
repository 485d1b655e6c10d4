#include <gtest/gtest.h>

#include "codeplug/options.h"
#include "codeplug/session.h"
#include "codeplug/templates.h"
#include "support/codeplug_peek.h"
#include "support/new_codeplug.h"

namespace qtr {
namespace {

using testing::featureRows;
using testing::hasFeature;
using testing::loadImage;
using testing::newCodeplug;
using testing::slotRow;

TEST(OptionConversions, TimerAndDurationUnits) {
  EXPECT_EQ(durationUnitsFromMs(1015), 29);
  EXPECT_EQ(durationUnitsFromMs(3010), 86);
  EXPECT_EQ(msFromDurationUnits(86), 3010);
  EXPECT_EQ(msFromDurationUnits(29), 1015);
  // every duration of the OPTIONS screen's cycle survives the round trip
  for (uint16_t ms : {245, 490, 1015, 1505, 1995, 2485, 3010, 3500, 3990, 5005})
    EXPECT_EQ(msFromDurationUnits(durationUnitsFromMs(ms)), ms);
  for (uint16_t s : {0, 30, 60, 90, 120, 150, 180, 210})
    EXPECT_EQ(secondsFromTimerUnits(timerUnitsFromSeconds(s)), s);
  EXPECT_EQ(timerUnitsFromSeconds(60), 4);
}

TEST(ResetOptions, Defaults) {
  OptionSet o;
  o.OPT09 = o.OPT31 = true;
  o.timeOutTimer = 0;
  o.singletoneDuration = 245;
  resetOptions(o);
  EXPECT_EQ(o, OptionSet{});
  EXPECT_EQ(o.timeOutTimer, 60);
  EXPECT_EQ(o.singletoneDuration, 1015);
  EXPECT_FALSE(o.OPT01 || o.OPT09 || o.OPT31);
}

TEST(DeriveOptions, InternalBitsOneByOne) {
  struct Case {
    size_t offset;
    uint8_t value;
    OptionSet want;  // from a new codeplug's defaults
  };
  auto with = [](auto set) {
    OptionSet o;
    set(o);
    return o;
  };
  const Case cases[] = {
      {0x9C, 0x04, with([](OptionSet& o) { o.OPT01 = true; })},  // bit 2 does not count
      {0x9C, 0x00, with([](OptionSet& o) { o.OPT01 = true; })},
      {0x0C, 0x00, with([](OptionSet& o) { o.OPT02 = true; })},
      {0xA0, 0x40, with([](OptionSet& o) { o.OPT03 = true; })},
      {0x93, 0x02, with([](OptionSet& o) { o.OPT07 = true; })},
      {0x93, 0x08, with([](OptionSet& o) { o.OPT08 = true; })},
      {0x93, 0x01, with([](OptionSet& o) { o.OPT09 = true; })},
      {0x13, 0x1A, with([](OptionSet& o) { o.OPT04 = true; })},
      // two-level priority; the new zones have no spontaneous priority bit
      {0x9D, 0x04, with([](OptionSet& o) { o.OPT11 = o.OPT12 = true; })},
      {0xA0, 0x80, with([](OptionSet& o) { o.OPT18 = true; })},
      {0x93, 0x20, with([](OptionSet& o) { o.OPT17 = true; })},
      {0x51, 0x03, with([](OptionSet& o) { o.OPT20 = true; })},  // OPT20 wins over OPT21
      {0x51, 0x02, with([](OptionSet& o) { o.OPT21 = true; })},
      {0x93, 0x10, with([](OptionSet& o) { o.OPT23 = true; })},
      {0x48, 0x20, with([](OptionSet& o) { o.OPT30 = true; })},
      {0x49, 0x80, with([](OptionSet& o) { o.OPT31 = true; })},
      // encryption type, bits 0-4 of 0x9F; bit 7 (digital) does not count
      {0x9F, 0x10, with([](OptionSet& o) { o.OPT25 = true; })},
      {0x9F, 0x04, with([](OptionSet& o) { o.OPT26 = true; })},
      {0x9F, 0x01, with([](OptionSet& o) { o.OPT27 = true; })},
      {0x9F, 0x08, with([](OptionSet& o) { o.OPT28 = true; })},
      {0x9F, 0x02, with([](OptionSet& o) { o.OPT29 = true; })},
      {0x9F, 0x18, OptionSet{}},
      {0x9F, 0x9F, OptionSet{}},
  };
  for (const Case& c : cases) {
    auto s = newCodeplug(2, 1);
    s->image.internal[c.offset] = c.value;
    if (c.offset == 0x9D) s->image.internal[0x13] |= 0x08;  // OPT11 sets the same bit as OPT04
    deriveOptions(*s);
    EXPECT_EQ(s->options, c.want) << std::hex << c.offset << " " << int(c.value);
  }
}

TEST(DeriveOptions, ZonesModesAndLists) {
  auto s = newCodeplug(8, 2);
  WorkingCodeplug& w = s->working;
  w.zone(3).bytes[ZoneEntry::kPriority2] = 0xFF;
  w.mode(1).bytes[ModeEntry::kTimerBusy] = 0xE6;  // 6 units: 90 s; the high bits do not count
  deriveOptions(*s);
  EXPECT_TRUE(s->options.OPT10);
  EXPECT_FALSE(s->options.OPT12);  // spontaneous priority only counts with OPT11
  EXPECT_EQ(s->options.timeOutTimer, 90);
  EXPECT_TRUE(s->options.OPT14);  // bit 6 of byte 8

  s->image.internal[0x9D] = 0x04;
  for (int z = 1; z <= 24; ++z) w.zone(z).bytes[ZoneEntry::kFlagsB] |= 0x20;
  deriveOptions(*s);
  EXPECT_FALSE(s->options.OPT12);
  w.zone(24).bytes[ZoneEntry::kFlagsB] &= 0xDF;
  s->image.internal[InternalMap::kSelectableCodeCount] = 2;
  s->image.internal[0x168] = 0x03;  // slot 29 from row 29: the emergency pushbutton
  s->image.internal[0x169] = 0x08;
  deriveOptions(*s);
  EXPECT_TRUE(s->options.OPT12);
  EXPECT_TRUE(s->options.OPT13);
  EXPECT_TRUE(s->options.OPT22);
}

TEST(DeriveOptions, SingletoneOptionsAndDuration) {
  struct Case {
    int toneTable, selectable;
    uint8_t dual;  // 0x93 bit 5
    bool opt15, opt16, opt17;
    uint16_t duration;
  } cases[] = {
      {3, 0, 0x00, true, false, false, 3010},  // per-mode tones, the last one's duration
      {3, 2, 0x00, false, true, false, 245},   // a selectable list: its duration
      {0, 0, 0x00, false, false, false, 1015},
      {2, 0, 0x20, false, false, true, 3010},
  };
  for (const Case& c : cases) {
    auto s = newCodeplug(2, 1);
    WorkingCodeplug& w = s->working;
    for (int m = 2; m <= 3; ++m) {
      addMode(w, s->image, s->options, m);
      setModeCount(s->image, m);
    }
    w.modeTone(1) = ToneEntry{{0x03, 0xE8, 29}};
    w.modeTone(2) = ToneEntry{{0x03, 0xE9, 86}};
    w.modeTone(3) = ToneEntry{{0x00, 0x00, 0}};  // no duration: does not count
    w.selectableTones[0] = ToneEntry{{0x04, 0x00, 7}};
    w.selectableTones[1] = ToneEntry{{0x04, 0x01, 0}};
    s->image.internal[InternalMap::kToneTableCount] = static_cast<uint8_t>(c.toneTable);
    s->image.internal[InternalMap::kSelectableToneCount] = static_cast<uint8_t>(c.selectable);
    s->image.internal[0x93] = c.dual;
    deriveOptions(*s);
    EXPECT_EQ(s->options.OPT15, c.opt15) << c.toneTable << c.selectable;
    EXPECT_EQ(s->options.OPT16, c.opt16) << c.toneTable << c.selectable;
    EXPECT_EQ(s->options.OPT17, c.opt17) << c.toneTable << c.selectable;
    EXPECT_EQ(s->options.singletoneDuration, c.duration) << c.toneTable << c.selectable;
  }
}

TEST(DeriveOptions, DualLayoutTonesAboveThePairAreEmptyAfterDecoding) {
  // A codeplug in the dual-singletone layout, loaded into a session whose
  // tone slots still hold the tones of an earlier codeplug.
  auto created = newCodeplug(2, 1);
  WorkingCodeplug& cw = created->working;
  for (int m = 2; m <= 4; ++m) {
    addMode(cw, created->image, created->options, m);
    setModeCount(created->image, m);
  }
  created->image.internal[0x93] |= 0x20;
  cw.modeTone(1) = ToneEntry{{0x03, 0xE8, 57}};
  cw.modeTone(2) = ToneEntry{{0x05, 0xDC, 57}};
  finishEditing(*created);
  EXPECT_TRUE(created->options.OPT17);
  EXPECT_EQ(created->options.singletoneDuration, 1995);

  auto s = newCodeplug(2, 1);
  for (ToneEntry& t : s->working.modeTones) t = ToneEntry{{0x01, 0x02, 100}};
  s->image = created->image;
  ASSERT_FALSE(decodeImage(s->image, s->working));
  deriveOptions(*s);
  EXPECT_TRUE(s->options.OPT17);
  EXPECT_EQ(s->options.singletoneDuration, 1995);
  for (int k = 3; k <= kMaxModes; ++k) EXPECT_EQ(s->working.modeTone(k), ToneEntry{}) << k;
}

TEST(DeriveOptions, Digital56ModeOperation) {
  auto s = newCodeplug(5, 1);
  EXPECT_FALSE(s->options.OPT24);
  s->memoryClass = MemoryClass::class0;
  deriveOptions(*s);
  EXPECT_TRUE(s->options.OPT24);
  s->model.digital = false;
  deriveOptions(*s);
  EXPECT_FALSE(s->options.OPT24);
}

TEST(DeriveOptions, BusyLockoutWithoutBusyModeLosesItsFeature) {
  auto s = newCodeplug(2, 1);
  addFeature(s->image, 13);
  s->options.OPT14 = true;
  deriveOptions(*s);
  EXPECT_FALSE(s->options.OPT14);
  EXPECT_EQ(featureRows(s->image), (std::vector<int>{1, 2, 3}));

  // with a busy mode the option and the feature stay
  addFeature(s->image, 13);
  s->working.mode(1).bytes[ModeEntry::kTimerBusy] |= ModeEntry::kBusyLockout;
  deriveOptions(*s);
  EXPECT_TRUE(s->options.OPT14);
  EXPECT_TRUE(hasFeature(s->image, 13));

  // an option that was off removes nothing
  s->working.mode(1).bytes[ModeEntry::kTimerBusy] = 4;
  s->options.OPT14 = false;
  deriveOptions(*s);
  EXPECT_TRUE(hasFeature(s->image, 13));
}

TEST(DeriveOptions, SingletoneFollowingModeSelectorWithoutTonesGivesBackItsSlots) {
  auto s = newCodeplug(2, 1);
  s->options.OPT15 = true;
  signallingSlotRule(s->image, s->options);
  singletoneFeatureRule(s->image, s->options);
  ASSERT_EQ(slotRow(s->image, 26), 26);
  ASSERT_TRUE(hasFeature(s->image, 8));
  // no per-mode tone in the tone table
  deriveOptions(*s);
  EXPECT_FALSE(s->options.OPT15);
  EXPECT_EQ(slotRow(s->image, 26), 0);
  EXPECT_EQ(slotRow(s->image, 25), 0);
  EXPECT_EQ(s->image.internal[0x28] & 0x01, 0);
  EXPECT_FALSE(hasFeature(s->image, 8));

  // in the dual-singletone layout the option keeps its value
  s->options.OPT15 = true;
  s->image.internal[0x93] |= 0x20;
  deriveOptions(*s);
  EXPECT_TRUE(s->options.OPT15);
}

TEST(DeriveOptions, WithoutCodeplugNothingIsWritten) {
  CodeplugSession s;
  addFeature(s.image, 13);
  s.options.OPT14 = true;
  s.options.OPT15 = true;
  s.image.internal[InternalMap::kModeCount] = 0xFF;  // what a failed read may leave
  s.image.internal[InternalMap::kZoneCount] = 0xFF;
  s.image.internal[InternalMap::kSelectableToneCount] = 0xFF;
  const CodeplugImage before = s.image;
  deriveOptions(s);
  EXPECT_EQ(s.image.internal, before.internal);
  EXPECT_FALSE(s.options.OPT14);
  // the empty image: no front-panel programming bits, no alert tone byte
  CodeplugSession empty;
  finishEditing(empty);
  EXPECT_TRUE(empty.options.OPT01);
  EXPECT_TRUE(empty.options.OPT02);
  EXPECT_EQ(empty.options.timeOutTimer, 60);
  // the options that open the data screens of the menu are all off
  const OptionSet& o = empty.options;
  EXPECT_FALSE(o.OPT09 || o.OPT13 || o.OPT16 || o.OPT17 || o.OPT18 || o.OPT20 || o.OPT21);
}

}  // namespace
}  // namespace qtr
