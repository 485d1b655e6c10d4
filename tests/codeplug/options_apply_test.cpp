/*
 * Checks what applyOptionChanges does to a codeplug when options change, and whether the same
 * options are read back from it. A CodeplugSession holds both sides, the encoded image and the
 * working zones and modes, which the tests fill beforehand and inspect byte by byte. The order is
 * fixed: take the snapshot, edit the options, apply the difference, add any data an option needs,
 * then call finishEditing, which encodes the image and derives the options again. The slot and
 * feature rules are also called directly, and the last tests run whole option combinations through
 * encoding, loading and derivation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codeplug/options.h"
#include "codeplug/session.h"
#include "codeplug/templates.h"
#include "rules/synth_word.h"
#include "support/codeplug_peek.h"
#include "support/new_codeplug.h"

namespace qtr {
namespace {

using testing::featureRows;
using testing::hasFeature;
using testing::loadImage;
using testing::newCodeplug;
using testing::slotRow;

// One visit of the OPTIONS screen: the snapshot, the switches, the changes
// applied when the screen is left.
void visit(CodeplugSession& s, const std::function<void(OptionSet&)>& change) {
  // The snapshot must come before the edit: applying works on the options that differ from it, so
  // one taken later would show no difference.
  takeOptionSnapshot(s);
  change(s.options);
  applyOptionChanges(s);
}

// Modes 2 and 3 on frequencies of the range, mode 2 with a receive code.
void addTwoModes(CodeplugSession& s, FrequencyRange range) {
  WorkingCodeplug& w = s.working;
  // The base has to lie in the range given to encodeSynthWord. Mode 2 of range 1 gets 150.0 + 2 *
  // 0.025 = 150.05.
  const double f = range <= 2 ? 150.0 : (range == 3 ? 410.0 : 450.0);
  for (int m = 2; m <= 3; ++m) {
    addMode(w, s.image, s.options, m);
    setModeCount(s.image, m);
    w.mode(m).setRxWord(encodeSynthWord(f + m * 0.025, Direction::receive, range).word);
    w.mode(m).setTxWord(encodeSynthWord(f + m * 0.025, Direction::transmit, range).word);
    // Decoded back from the stored word, so that the working frequency agrees with the word even
    // if encoding rounds the input.
    w.rxFrequency(m) = decodeSynthWord(w.mode(m).rxWord(), Direction::receive);
  }
  // Mode 2 alone gets a code; mode 3 stays without one, which gives the scan tests one mode of
  // each kind.
  w.modeCode(2).setRxCode(0x847C);
  w.modeCode(2).setTxCode(0x847C);
}

TEST(ApplyOptions, OperatorSelectableScanOn) {
  auto s = newCodeplug(2, 1);
  addTwoModes(*s, 1);
  WorkingCodeplug& w = s->working;
  w.mode(3).bytes[ModeEntry::kFlags] |= 0x80;  // operator selectable CT/DCS: scans R
  // 0xE2 must become 0xA1: bit 6 (explicit) is cleared and the low bits go from 2 (T) to 1 (X),
  // the default for mode 1, which has no receive code.
  for (int z = 1; z <= 24; ++z) w.zone(z).modeByte(1) = 0xE2;  // in zone, explicit T, bit 5
  visit(*s, [](OptionSet& o) { o.OPT09 = true; });
  const auto& in = s->image.internal;
  EXPECT_EQ(in[0x93] & 0x01, 0x01);
  EXPECT_EQ(in[0x9C], 0x60);
  EXPECT_EQ(in[0x9D], 0x01);
  for (int z = 1; z <= 24; ++z) {
    const ZoneEntry& zone = w.zone(z);
    EXPECT_EQ(zone.bytes[0] & 0x09, 0x01) << z;
    EXPECT_EQ(zone.bytes[1] & 0x07, 0x01) << z;
    EXPECT_EQ(zone.modeByte(1), 0xA1) << z;  // bits 7 and 5 kept, default X
    EXPECT_EQ(zone.modeByte(2), 0x03) << z;  // a receive code: R
    // Mode 3 has no receive code of its own; its operator selectable flag alone makes R the
    // default.
    EXPECT_EQ(zone.modeByte(3), 0x03) << z;
  }
  EXPECT_EQ(slotRow(s->image, 23), 23);
  EXPECT_EQ(featureRows(s->image), (std::vector<int>{1, 2, 3, 4}));
  deriveOptions(*s);
  EXPECT_TRUE(s->options.OPT09);
}

TEST(ApplyOptions, OperatorSelectableScanOffRestoresTimingAndClearsPriorities) {
  auto s = newCodeplug(2, 1);
  addTwoModes(*s, 1);
  visit(*s, [](OptionSet& o) { o.OPT09 = true; });
  auto& in = s->image.internal;
  WorkingCodeplug& w = s->working;
  // Values unlike the defaults go into the timing words, the flags and the zone bytes, so that a
  // reset that skips one of them shows.
  writeWord(in.data(), 0x8D, 0x0100);
  writeWord(in.data(), 0x8F, 0x0200);
  writeWord(in.data(), 0x91, 0x0300);
  in[0x93] |= 0x40;  // scan without hang-up
  for (int z = 1; z <= 24; ++z) {
    auto& b = w.zone(z).bytes;
    b[0] |= 0x40;
    b[1] = 0xFF;
    b[2] = 0x82;
    b[3] = 0x83;
    b[12] = 2;
    b[13] = 3;
    b[14] = 1;
    // In the zone with an explicit R; without scan only the in-zone bit may remain, giving 0x80.
    w.zone(z).modeByte(2) = 0xC3;
  }
  visit(*s, [](OptionSet& o) { o.OPT09 = false; });
  EXPECT_EQ(readWord(in.data(), 0x8D), 0x01F4);
  EXPECT_EQ(readWord(in.data(), 0x8F), 0x007D);
  EXPECT_EQ(readWord(in.data(), 0x91), 0x01F4);
  EXPECT_EQ(in[0x93] & 0x41, 0);
  EXPECT_EQ(in[0x9C] & 0x30, 0);
  EXPECT_EQ(in[0x9D], 0);
  for (int z = 1; z <= 24; ++z) {
    const auto& b = w.zone(z).bytes;
    EXPECT_EQ(b[0], 0);
    // From 0xFF only bits 7 and 4 survive. Bit 7 is what protects byte 2 in the next check.
    EXPECT_EQ(b[1], 0x90);
    EXPECT_EQ(b[2], 0x82);  // bit 7 of byte 1 set: the first user priority stays
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[12] | b[13] | b[14], 0);
    EXPECT_EQ(w.zone(z).modeByte(2), 0x80);
  }
  EXPECT_EQ(slotRow(s->image, 23), 0);
  EXPECT_FALSE(hasFeature(s->image, 4));
  // with bit 7 of byte 1 clear every priority reference goes
  visit(*s, [](OptionSet& o) { o.OPT09 = true; });
  w.zone(1).bytes[1] = 0x11;
  w.zone(1).bytes[2] = 0x81;
  visit(*s, [](OptionSet& o) { o.OPT09 = false; });
  EXPECT_EQ(w.zone(1).bytes[2], 0);
}

// OPT04 and OPT11 use the same bits: both clear bit 0 of byte 0x11 and set bit 3 of byte 0x13.
// Switching OPT04 off while OPT11 is on must therefore leave them alone, or OPT11 would lose its
// setting.
TEST(ApplyOptions, FastLockOffUnderTwoLevelPriorityChangesNothing) {
  auto s = newCodeplug(2, 1);
  visit(*s, [](OptionSet& o) { o.OPT09 = o.OPT11 = true; });
  const CodeplugImage before = s->image;
  // The snapshot is made by hand, since one taken from the current options would have OPT04 off
  // and leave nothing to apply.
  s->optionSnapshot = s->options;
  s->optionSnapshot.OPT04 = true;
  applyOptionChanges(*s);  // OPT04 differs: now off, OPT11 on
  EXPECT_EQ(s->image.internal, before.internal);
  deriveOptions(*s);
  EXPECT_FALSE(s->options.OPT04);
  EXPECT_TRUE(s->options.OPT11);

  // Without OPT11 the same switch does restore the bits: 0x06 goes back to 0x07 and 0x19 back to
  // 0x11.
  auto t = newCodeplug(2, 1);
  visit(*t, [](OptionSet& o) { o.OPT04 = true; });
  EXPECT_EQ(t->image.internal[0x11], 0x06);
  EXPECT_EQ(t->image.internal[0x13], 0x19);
  visit(*t, [](OptionSet& o) { o.OPT04 = false; });
  EXPECT_EQ(t->image.internal[0x11], 0x07);
  EXPECT_EQ(t->image.internal[0x13], 0x11);
}

TEST(ApplyOptions, TwoLevelPriorityOnAndOff) {
  auto s = newCodeplug(2, 1);
  visit(*s, [](OptionSet& o) { o.OPT09 = o.OPT11 = o.OPT10 = true; });
  const auto& in = s->image.internal;
  EXPECT_EQ(in[0x9D], 0x04);
  EXPECT_EQ(in[0x11] & 0x01, 0);
  EXPECT_EQ(in[0x13] & 0x08, 0x08);
  EXPECT_EQ(slotRow(s->image, 24), 24);
  EXPECT_TRUE(hasFeature(s->image, 5) && hasFeature(s->image, 6));
  for (int z = 1; z <= 24; ++z) {
    EXPECT_EQ(s->working.zone(z).bytes[1], 0x37);
    EXPECT_EQ(s->working.zone(z).bytes[12], 0xFF);
  }
  // A priority reference stored while the option was on; it must be cleared together with the 0xFF
  // in byte 12.
  s->working.zone(2).bytes[13] = 3;
  visit(*s, [](OptionSet& o) { o.OPT10 = o.OPT11 = false; });
  // OPT09 stays on, so this byte falls back to the scan value 0x01 and not to 0.
  EXPECT_EQ(in[0x9D], 0x01);
  EXPECT_EQ(in[0x11], 0x07);
  EXPECT_EQ(in[0x13] & 0x08, 0);
  EXPECT_EQ(slotRow(s->image, 24), 0);
  EXPECT_FALSE(hasFeature(s->image, 5) || hasFeature(s->image, 6));
  for (int z = 1; z <= 24; ++z) {
    EXPECT_EQ(s->working.zone(z).bytes[1], 0x11);
    EXPECT_EQ(s->working.zone(z).bytes[12] | s->working.zone(z).bytes[13], 0);
  }
}

TEST(ApplyOptions, FrontPanelProgramming) {
  auto s = newCodeplug(2, 1);
  visit(*s, [](OptionSet& o) { o.OPT09 = o.OPT11 = true; });
  // OPT01 works the other way round: switching it on takes away feature 3, the bits at 0x9C and
  // the low zone bits, and switching it off puts them back.
  visit(*s, [](OptionSet& o) { o.OPT01 = true; });
  const auto& in = s->image.internal;
  EXPECT_EQ(in[0x9C], 0x00);
  EXPECT_FALSE(hasFeature(s->image, 3));
  for (int z = 1; z <= 24; ++z) EXPECT_EQ(s->working.zone(z).bytes[1] & 0x1F, 0);
  visit(*s, [](OptionSet& o) { o.OPT16 = true; });  // a selectable list keeps feature 3
  EXPECT_TRUE(hasFeature(s->image, 3));
  EXPECT_EQ(in[0x9C], 0x04);
  // Both options go in one visit: the end state must follow from OPT01 being off, even though
  // OPT16, which had kept feature 3, goes at the same time.
  visit(*s, [](OptionSet& o) {
    o.OPT16 = false;
    o.OPT01 = false;
  });
  EXPECT_EQ(in[0x9C], 0x60);
  EXPECT_TRUE(hasFeature(s->image, 3));
  for (int z = 1; z <= 24; ++z) EXPECT_EQ(s->working.zone(z).bytes[1] & 0x17, 0x17);
}

TEST(ApplyOptions, NothingWithoutCodeplug) {
  // A session that was never given a codeplug has an image equal to a default one, and applying
  // options must keep it so.
  CodeplugSession s;
  visit(s, [](OptionSet& o) {
    o.OPT09 = o.OPT20 = o.OPT02 = true;
    o.timeOutTimer = 0;
  });
  EXPECT_EQ(s.image.internal, CodeplugImage{}.internal);
}

TEST(ApplyOptions, AniOnAndOff) {
  auto s = newCodeplug(2, 1);
  auto& in = s->image.internal;
  for (int i = 0x50; i <= 0x5F; ++i) in[i] = 0xAA;
  // Bits 5 to 7 must survive while the low five are replaced: 0xEB becomes 0xE0 | 0x14 = 0xF4, and
  // in the second half 0xFF becomes 0xE0.
  in[0xA4] = 0xEB;
  visit(*s, [](OptionSet& o) { o.OPT21 = true; });
  EXPECT_EQ(in[0x50], 0x05);
  EXPECT_EQ(in[0x51], 0x0A);
  EXPECT_EQ(in[0x58], 0x20);
  for (int i : {0x52, 0x57, 0x59, 0x5F}) EXPECT_EQ(in[i], 0) << i;
  EXPECT_EQ(in[0xA4], 0xF4);
  for (int i = 0x50; i <= 0x5F; ++i) in[i] = 0xAA;
  in[0xA4] = 0xFF;
  visit(*s, [](OptionSet& o) { o.OPT21 = false; });
  for (int i = 0x50; i <= 0x5F; ++i) EXPECT_EQ(in[i], 0) << i;
  EXPECT_EQ(in[0xA4], 0xE0);
}

// OPT13 alone puts 28 in slot 29 and 27 in slot 27. Encryption needs slot 29 for 30, so the pair
// moves to slots 25 and 26. The singletone options put 26 in slot 26, so OPT13, encryption and a
// singletone option would compete for it, which is the combination the compatibility rules refuse.
TEST(ApplyOptions, SignallingSlotRuleBranches) {
  struct Case {
    const char* name;
    std::function<void(OptionSet&)> set;
    int slot26, slot25, slot29, slot27;
    uint8_t b28, b29, b2A, b2B;
    // The last case starts from 0xFF to show which bits are cleared: 0xFF becomes 0xF2 or 0x7F
    // depending on the byte.
    uint8_t start = 0x72;
  };
  const Case cases[] = {
      {"OPT13 with encryption", [](OptionSet& o) { o.OPT13 = o.OPT25 = true; }, 27, 28, 30, 0, 0x72,
       0x72, 0x73, 0xF2},
      {"OPT15", [](OptionSet& o) { o.OPT15 = true; }, 26, 0, 0, 0, 0x73, 0x72, 0x72, 0x72},
      {"OPT16 with OPT13", [](OptionSet& o) { o.OPT16 = o.OPT13 = true; }, 26, 0, 28, 27, 0x73,
       0x72, 0x7E, 0x72},
      {"OPT17", [](OptionSet& o) { o.OPT17 = true; }, 26, 25, 0, 0, 0x73, 0xF2, 0x72, 0x72},
      {"OPT18 with encryption", [](OptionSet& o) { o.OPT18 = o.OPT28 = true; }, 26, 25, 30, 0, 0x73,
       0xF2, 0x72, 0x72},
      {"encryption with OPT30", [](OptionSet& o) { o.OPT25 = o.OPT30 = true; }, 0, 0, 30, 31, 0x72,
       0x72, 0x72, 0x72},
      {"OPT13", [](OptionSet& o) { o.OPT13 = true; }, 0, 0, 28, 27, 0x72, 0x72, 0x7E, 0x72},
      {"OPT22", [](OptionSet& o) { o.OPT22 = true; }, 0, 0, 29, 0, 0x72, 0x72, 0x72, 0x72},
      {"nothing", [](OptionSet&) {}, 0, 0, 0, 0, 0xF2, 0x7F, 0xF2, 0x7F, 0xFF},
  };
  for (const Case& c : cases) {
    CodeplugImage image;
    // The slots start with a stale entry, which the rule must replace or remove; no case expects
    // the 9 to remain.
    for (int slot : {25, 26, 27, 29}) assignControlSlot(image, 9, slot);
    for (int at = 0x28; at <= 0x2B; ++at) image.internal[at] = c.start;
    OptionSet o;
    c.set(o);
    // The rule gets an image and an OptionSet, without a session or snapshot, so it decides from
    // the options as they stand and not from a change.
    signallingSlotRule(image, o);
    EXPECT_EQ(slotRow(image, 26), c.slot26) << c.name;
    EXPECT_EQ(slotRow(image, 25), c.slot25) << c.name;
    EXPECT_EQ(slotRow(image, 29), c.slot29) << c.name;
    EXPECT_EQ(slotRow(image, 27), c.slot27) << c.name;
    EXPECT_EQ(image.internal[0x28], c.b28) << c.name;
    EXPECT_EQ(image.internal[0x29], c.b29) << c.name;
    EXPECT_EQ(image.internal[0x2A], c.b2A) << c.name;
    EXPECT_EQ(image.internal[0x2B], c.b2B) << c.name;
  }
}

TEST(ApplyOptions, FeatureRules) {
  struct Case {
    std::function<void(OptionSet&)> set;
    std::vector<int> features;  // after rows 1 and 2 of a new codeplug
  };
  const Case cases[] = {
      {[](OptionSet&) {}, {1, 2, 3}},
      {[](OptionSet& o) { o.OPT01 = true; }, {1, 2}},
      {[](OptionSet& o) { o.OPT01 = o.OPT16 = true; }, {1, 2, 3, 8}},
      {[](OptionSet& o) { o.OPT11 = true; }, {1, 2, 3, 5, 6}},
      {[](OptionSet& o) { o.OPT18 = true; }, {1, 2, 3, 8}},
  };
  for (const Case& c : cases) {
    auto s = newCodeplug(2, 1);
    // Both rows must also go when no option needs them, as the first case expects {1, 2, 3}.
    addFeature(s->image, 5);  // rows the rules must not duplicate
    addFeature(s->image, 8);
    OptionSet o;
    c.set(o);
    frontPanelProgrammingRule(s->image, o);
    priorityFeatureRule(s->image, o);
    singletoneFeatureRule(s->image, o);
    std::vector<int> rows = featureRows(s->image);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.features);
  }
}

TEST(ApplyOptions, OperatorSelectableCodeOnAndOff) {
  auto s = newCodeplug(2, 1);
  addTwoModes(*s, 1);
  visit(*s, [](OptionSet& o) { o.OPT09 = true; });
  WorkingCodeplug& w = s->working;
  w.zone(1).modeByte(1) = 0x81;  // default X
  w.zone(1).modeByte(3) = 0xC1;  // explicit X
  visit(*s, [](OptionSet& o) { o.OPT13 = true; });
  EXPECT_EQ(s->image.internal[InternalMap::kSelectableCodeCount], 1);
  EXPECT_EQ(std::string(w.selectableCodeNames[0].data(), 8), "CODE 1  ");
  for (int m = 1; m <= 3; ++m) {
    EXPECT_TRUE(w.modeCode(m).isNone()) << m;
    EXPECT_EQ(w.mode(m).flags() & 0xC0, 0xC0) << m;
  }
  EXPECT_EQ(w.zone(1).modeByte(1), 0x83);  // the default follows: R
  EXPECT_EQ(w.zone(1).modeByte(3), 0xC1);  // an explicit X stays
  w.zone(1).modeByte(3) = 0xC3;            // explicit R
  // Without codes no mode can be scanned with R: the default 0x83 returns to 0x81, and the
  // explicit 0xC3 becomes 0xC1, losing R but keeping its explicit bit.
  visit(*s, [](OptionSet& o) { o.OPT13 = false; });
  EXPECT_EQ(s->image.internal[InternalMap::kSelectableCodeCount], 0);
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(w.mode(m).flags() & 0xC0, 0) << m;
  EXPECT_EQ(w.zone(1).modeByte(1), 0x81);
  EXPECT_EQ(w.zone(1).modeByte(3), 0xC1);  // no code: R cannot be scanned
}

TEST(ApplyOptions, TimerBusyLockoutAndSelectableSingletone) {
  auto s = newCodeplug(2, 1);
  addTwoModes(*s, 1);
  WorkingCodeplug& w = s->working;
  w.mode(2).bytes[8] |= 0xA0;  // kept bits
  visit(*s, [](OptionSet& o) {
    o.timeOutTimer = 150;
    o.OPT14 = true;
    o.OPT16 = true;
  });
  // 150 s puts 0x0A in the low bits: 0xA0 | 0x0A = 0xAA here, and plain 0x0A in mode 1.
  EXPECT_EQ(w.mode(2).bytes[8], 0xAA);
  EXPECT_EQ(w.mode(1).bytes[8], 0x0A);
  EXPECT_TRUE(hasFeature(s->image, 13));
  EXPECT_EQ(s->image.internal[InternalMap::kSelectableToneCount], 1);
  // The first list entry has no tone yet and the standard duration, 1015 / 35 = 29 units.
  EXPECT_EQ(w.selectableTones[0], (ToneEntry{{0, 0, 29}}));
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(w.mode(m).bytes[7] & 0x80, 0x80) << m;
  w.mode(3).bytes[8] |= 0x40;
  visit(*s, [](OptionSet& o) {
    o.OPT14 = false;
    o.OPT16 = false;
  });
  EXPECT_FALSE(hasFeature(s->image, 13));
  for (int m = 1; m <= 3; ++m) {
    EXPECT_EQ(w.mode(m).bytes[8] & 0x40, 0) << m;
    EXPECT_EQ(w.mode(m).bytes[7] & 0x80, 0) << m;
  }
  EXPECT_EQ(s->image.internal[InternalMap::kSelectableToneCount], 0);
}

TEST(ApplyOptions, DualSingletoneLayoutAndDuration) {
  auto s = newCodeplug(2, 1);
  addTwoModes(*s, 1);
  WorkingCodeplug& w = s->working;
  visit(*s, [](OptionSet& o) { o.OPT15 = true; });
  // A tone in a mode slot that the dual layout must not carry over, as the loop over the upper
  // slots shows.
  w.modeTone(3) = ToneEntry{{0x03, 0xE8, 29}};
  visit(*s, [](OptionSet& o) {
    o.OPT15 = false;
    o.OPT17 = true;
    // 3010 / 35 = 86, the duration byte expected in the mode slots and the selectable tones.
    o.singletoneDuration = 3010;
  });
  const auto& in = s->image.internal;
  EXPECT_EQ(in[0x93] & 0x20, 0x20);
  EXPECT_EQ(in[0xA0] & 0x80, 0);
  EXPECT_TRUE(hasFeature(s->image, 7) && hasFeature(s->image, 8));
  EXPECT_EQ(w.modeTone(1), (ToneEntry{{0, 0, 86}}));
  EXPECT_EQ(w.modeTone(2), (ToneEntry{{0, 0, 86}}));
  // the slots above the pair hold no tone, only the pair's duration
  for (int k = 3; k <= kMaxModes; ++k) EXPECT_EQ(w.modeTone(k), (ToneEntry{{0, 0, 86}})) << k;
  for (const ToneEntry& t : w.selectableTones) EXPECT_EQ(t.duration(), 86);
  EXPECT_EQ(slotRow(s->image, 25), 25);
  visit(*s, [](OptionSet& o) {
    o.OPT17 = false;
    o.singletoneDuration = 1015;
  });
  EXPECT_EQ(in[0x93] & 0x20, 0);
  EXPECT_FALSE(hasFeature(s->image, 7) || hasFeature(s->image, 8));
  EXPECT_EQ(slotRow(s->image, 25), 0);
  EXPECT_EQ(slotRow(s->image, 26), 0);
}

TEST(ApplyOptions, DualSingletoneKeepsNoToneOfAnEarlierCodeplug) {
  // The tone slots still hold the tones of the codeplug worked on before;
  // in the dual-singletone layout new modes keep their slot as it is.
  auto s = std::make_unique<CodeplugSession>();
  // The leftover 100 units would read as 3500 ms if derivation took the duration from a stale
  // slot; the final check wants 1015.
  for (ToneEntry& t : s->working.modeTones) t = ToneEntry{{0x01, 0x02, 100}};
  s->model = {7, 1, false};
  createOrChange(*s, 0, 0);
  visit(*s, [](OptionSet& o) { o.OPT17 = true; });
  for (int m = 2; m <= 5; ++m) {
    addMode(s->working, s->image, s->options, m);
    setModeCount(s->image, m);
  }
  finishEditing(*s);
  EXPECT_TRUE(s->options.OPT17);
  EXPECT_EQ(s->options.singletoneDuration, 1015);
}

TEST(ApplyOptions, FiftySixModesOnDigitalCodeplugAndBack) {
  auto s = newCodeplug(5, 2);
  WorkingCodeplug& w = s->working;
  for (int m = 2; m <= 30; ++m) {
    addMode(w, s->image, s->options, m);
    setModeCount(s->image, m);
  }
  visit(*s, [](OptionSet& o) { o.OPT13 = o.OPT16 = true; });
  auto& in = s->image.internal;
  // Both counts are set above what the 56-mode layout takes, so that they have to be cut to 16 and
  // 10.
  in[InternalMap::kSelectableCodeCount] = 20;
  in[InternalMap::kSelectableToneCount] = 12;
  for (int z = 1; z <= 24; ++z) w.zone(z).modeByte(31) = 0x5A;  // trailing byte
  // 46 is 15 fixed bytes, 30 mode bytes and one trailing byte; with OPT24 the trailing byte is
  // gone and the record is 45 long.
  ASSERT_EQ(w.zoneRecordLength, 46);

  visit(*s, [](OptionSet& o) { o.OPT24 = true; });
  EXPECT_EQ(s->memoryClass, MemoryClass::class0);
  EXPECT_EQ(readWord(w.header.data(), 0), 0x47FF);
  EXPECT_EQ(in[InternalMap::kZoneCount], 8);
  EXPECT_EQ(w.zoneRecordLength, 45);
  EXPECT_EQ(w.modeRecordLength, 19);
  EXPECT_EQ(in[InternalMap::kModeCount], 30);
  EXPECT_EQ(in[InternalMap::kSelectableCodeCount], 16);
  EXPECT_EQ(in[InternalMap::kSelectableToneCount], 10);
  finishEditing(*s);
  ASSERT_FALSE(s->imageProblem);
  EXPECT_TRUE(s->options.OPT24);
  EXPECT_EQ(in[InternalMap::kZoneRecordLength], 45);
  EXPECT_EQ(in[InternalMap::kModeRecordLength], 19);
  // The way back works on a session loaded from the encoded image, so it starts from what the
  // image holds and not from leftovers in the first session.
  auto loaded = loadImage(s->image);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->model.model, 5);
  EXPECT_TRUE(loaded->options.OPT24);

  visit(*loaded, [](OptionSet& o) { o.OPT24 = false; });
  WorkingCodeplug& lw = loaded->working;
  EXPECT_EQ(loaded->memoryClass, MemoryClass::class1);
  EXPECT_EQ(readWord(lw.header.data(), 0), 0x5FFF);
  EXPECT_EQ(loaded->image.internal[InternalMap::kZoneCount], 24);
  EXPECT_EQ(lw.zoneRecordLength, 46);
  EXPECT_EQ(lw.modeRecordLength, 23);
  for (int z = 9; z <= 24; ++z) {
    // Zones 9 to 24 did not exist with OPT24, so they must look as initZone makes them in an empty
    // WorkingCodeplug. Zone 9, for example, is named "ZONE I".
    WorkingCodeplug fresh;
    initZone(fresh, loaded->image, loaded->options, z);
    EXPECT_EQ(lw.zone(z).bytes, fresh.zone(z).bytes) << z;
    EXPECT_EQ(std::string(lw.zone(z).name().data(), 8),
              std::string("ZONE ") + char('A' + z - 1) + "  ");
    EXPECT_EQ(lw.zone(z).modeByte(31), 0) << z;  // a new trailing byte
  }
  for (int m = 1; m <= 30; ++m)
    for (int i = 19; i < 23; ++i) EXPECT_EQ(lw.mode(m).bytes[i], 0) << m;
  finishEditing(*loaded);
  ASSERT_FALSE(loaded->imageProblem);
  EXPECT_FALSE(loaded->options.OPT24);
}

TEST(ApplyOptions, FiftySixModesDropsModesAbove56) {
  auto s = newCodeplug(6, 4);
  for (int m = 2; m <= 58; ++m) {
    addMode(s->working, s->image, s->options, m);
    setModeCount(s->image, m);
  }
  // Points at a mode that OPT24 removes; left in place, the zone would refer to a mode that no
  // longer exists.
  s->working.zone(3).bytes[ZoneEntry::kPriority1] = 58;
  visit(*s, [](OptionSet& o) { o.OPT24 = true; });
  EXPECT_EQ(s->image.internal[InternalMap::kModeCount], 56);
  EXPECT_EQ(s->image.internal[InternalMap::kModeCountCopy], 56);
  EXPECT_EQ(s->working.zoneRecordLength, 15 + 56);
  EXPECT_EQ(s->working.zone(3).bytes[ZoneEntry::kPriority1], 0);
}

TEST(ApplyOptions, EncryptionBytes) {
  struct Case {
    std::function<void(OptionSet&)> set;
    // The type is one bit among the low five of byte 0x9F, a different one for each encryption
    // option, so OPT26 gives 0xE0 | 0x04 = 0xE4.
    uint8_t b48, b4B, b4D, type;
  } cases[] = {
      {[](OptionSet& o) { o.OPT25 = true; }, 0xC5, 0x00, 0x00, 0x10},
      {[](OptionSet& o) { o.OPT26 = true; }, 0xC5, 0x08, 0x0C, 0x04},
      {[](OptionSet& o) { o.OPT27 = true; }, 0xC5, 0x08, 0x0C, 0x01},
      {[](OptionSet& o) { o.OPT28 = true; }, 0xCD, 0x00, 0x00, 0x08},
      {[](OptionSet& o) { o.OPT29 = true; }, 0xCD, 0x08, 0x0C, 0x02},
  };
  for (const Case& c : cases) {
    auto s = newCodeplug(12, 3);
    auto& in = s->image.internal;
    for (int i = 0x48; i <= 0x4F; ++i) in[i] = 0xFF;
    in[0x9F] |= 0x60;  // bits 5-7 are kept
    visit(*s, c.set);
    EXPECT_EQ(in[0x48], c.b48);
    EXPECT_EQ(in[0x4B], c.b4B);
    EXPECT_EQ(in[0x4D], c.b4D);
    for (int i : {0x49, 0x4A, 0x4C, 0x4E, 0x4F}) EXPECT_EQ(in[i], 0) << i;
    EXPECT_EQ(in[0x9F], 0xE0 | c.type);
    EXPECT_TRUE(hasFeature(s->image, 10) && hasFeature(s->image, 11));
    EXPECT_EQ(slotRow(s->image, 29), 30);
    visit(*s, [](OptionSet& o) { o = OptionSet{}; });
    EXPECT_EQ(in[0x48], 0);
    EXPECT_EQ(in[0x9F], 0xE0);
    EXPECT_FALSE(hasFeature(s->image, 10) || hasFeature(s->image, 11));
  }
}

TEST(ApplyOptions, ProperCodeDetectStaysOnThroughAnEncryptionChange) {
  auto s = newCodeplug(11, 1);
  visit(*s, [](OptionSet& o) { o.OPT09 = o.OPT26 = o.OPT31 = true; });
  // one visit: OPT31 off, another encryption type, OPT31 on again
  visit(*s, [](OptionSet& o) {
    // OPT31 ends the visit as it began, so no difference is seen for it, yet the encryption change
    // rewrites bytes 0x48 to 0x4F, where its bit at 0x49 lies. Applying must put that bit back.
    o.OPT31 = false;
    o.OPT26 = false;
    o.OPT27 = true;
    o.OPT31 = true;
  });
  EXPECT_EQ(s->image.internal[0x49] & 0x80, 0x80);
  for (int z = 1; z <= 24; ++z) EXPECT_EQ(s->working.zone(z).bytes[0] & 0x08, 0x08) << z;
  finishEditing(*s);
  EXPECT_TRUE(s->options.OPT31);
  EXPECT_TRUE(s->options.OPT27);
  // and so does dual code select
  visit(*s, [](OptionSet& o) {
    o.OPT31 = o.OPT27 = false;
    o.OPT25 = o.OPT30 = o.OPT31 = true;
  });
  // The low five bits hold the encryption type. OPT30 needs OPT25, so a set with OPT26 in its
  // place is written straight into the image.
  s->image.internal[0x9F] = (s->image.internal[0x9F] & 0xE0) | 0x04;  // an image of OPT26 ...
  deriveOptions(*s);
  ASSERT_TRUE(s->options.OPT26 && s->options.OPT30);
  visit(*s, [](OptionSet& o) {
    o.OPT26 = false;
    o.OPT25 = true;
  });  // ... made OPT25
  finishEditing(*s);
  EXPECT_TRUE(s->options.OPT25 && s->options.OPT30 && s->options.OPT31);
  EXPECT_TRUE(hasFeature(s->image, 12));
  EXPECT_EQ(slotRow(s->image, 27), 31);
}

// Derive after apply: every combination below is one the OPTIONS screen
// allows. Applied to a new codeplug (with the data the option needs), then
// encoded, decoded and derived, it comes back as it was applied.
struct Combination {
  const char* name;
  bool digital;
  std::function<void(OptionSet&)> set;
  // Runs after the options are applied and before finishEditing, because OPT14 and OPT15 are
  // dropped at derivation when no mode uses them. The default does nothing.
  std::function<void(CodeplugSession&)> data = [](CodeplugSession&) {};
};

void singletoneOnMode2(CodeplugSession& s) {
  s.working.modeTone(2).setFrequency(1500);  // as the MODE DATA screen types it
}
void busyMode3(CodeplugSession& s) {
  s.working.mode(3).bytes[8] |= ModeEntry::kBusyLockout;
}

const std::vector<Combination>& combinations() {
  // Static, because the loops and checkRoundTrip keep references and pointers to the elements
  // after this function has returned.
  static const std::vector<Combination> all = {
      {"none", false, [](OptionSet&) {}},
      {"general", false,
       [](OptionSet& o) {
         o.OPT01 = o.OPT02 = o.OPT03 = o.OPT07 = o.OPT08 = true;
         o.timeOutTimer = 0;
       }},
      {"fast lock", false,
       [](OptionSet& o) {
         o.OPT04 = true;
         o.timeOutTimer = 210;
       }},
      {"scan", false,
       [](OptionSet& o) {
         o.OPT09 = true;
         o.timeOutTimer = 30;
       }},
      {"priorities", false, [](OptionSet& o) { o.OPT09 = o.OPT11 = o.OPT10 = o.OPT12 = true; }},
      {"priority, no front panel", false, [](OptionSet& o) { o.OPT01 = o.OPT09 = o.OPT11 = true; }},
      {"selectable code", false, [](OptionSet& o) { o.OPT09 = o.OPT13 = true; }},
      {"busy lockout", false, [](OptionSet& o) { o.OPT14 = true; }, busyMode3},
      {"singletone", false,
       [](OptionSet& o) {
         o.OPT15 = true;
         o.singletoneDuration = 3010;
       },
       singletoneOnMode2},
      {"selectable singletone", false,
       [](OptionSet& o) {
         o.OPT16 = o.OPT13 = o.OPT01 = true;
         o.singletoneDuration = 245;
       }},
      {"dual singletone", false,
       [](OptionSet& o) {
         o.OPT17 = true;
         o.singletoneDuration = 1995;
       }},
      {"ANI-1200", false, [](OptionSet& o) { o.OPT20 = o.OPT22 = o.OPT23 = true; }},
      {"ANI-600", false,
       [](OptionSet& o) {
         o.OPT21 = o.OPT23 = true;
         o.OPT09 = true;
       }},
      {"railroad", true,
       [](OptionSet& o) {
         o.OPT18 = true;
         o.singletoneDuration = 5005;
       }},
      {"56 modes", true, [](OptionSet& o) { o.OPT24 = true; }},
      {"VSA", true, [](OptionSet& o) { o.OPT25 = o.OPT30 = o.OPT31 = o.OPT09 = true; }},
      {"VSA-EX", true, [](OptionSet& o) { o.OPT26 = o.OPT13 = true; }},
      {"DES", true, [](OptionSet& o) { o.OPT28 = o.OPT16 = true; }},
      {"DES-EX", true,
       [](OptionSet& o) { o.OPT29 = o.OPT24 = o.OPT31 = o.OPT09 = o.OPT11 = true; }},
      {"VSB-EX", true,
       [](OptionSet& o) {
         o.OPT27 = o.OPT15 = o.OPT21 = true;
         o.singletoneDuration = 490;
       },
       singletoneOnMode2},
      {"railroad VSA", true, [](OptionSet& o) { o.OPT18 = o.OPT25 = o.OPT31 = o.OPT14 = true; },
       busyMode3},
  };
  return all;
}

// Applies `to` (after `from`, when given) and checks the options that come
// back from the codeplug, in the same session and loaded afresh.
void checkRoundTrip(int model, const Combination* from, const Combination& to) {
  const std::string what = std::string(from ? from->name : "new") + " -> " + to.name;
  auto s = newCodeplug(model, model == 8 ? 2 : 4);
  addTwoModes(*s, model == 8 ? 2 : 4);
  if (from) {
    visit(*s, from->set);
    from->data(*s);
    finishEditing(*s);
  }
  takeOptionSnapshot(*s);
  // Starts from a default set and not from the current options, so whatever the first combination
  // had on and the second lacks is switched off in this one apply.
  OptionSet want;
  to.set(want);
  s->options = want;
  applyOptionChanges(*s);
  to.data(*s);
  finishEditing(*s);
  // A failed ASSERT returns from this helper only, so the callers' loops go on with the next
  // combination.
  ASSERT_FALSE(s->imageProblem) << what;
  EXPECT_EQ(s->options, want) << what;
  // Checksums must be computed after finishEditing has written the image, or the check on the
  // loaded copy would find them out of date.
  computeChecksums(s->image, s->memoryClass);
  auto loaded = loadImage(s->image);
  ASSERT_TRUE(loaded) << what;
  EXPECT_FALSE(verifyChecksums(loaded->image, loaded->memoryClass)) << what;
  EXPECT_EQ(loaded->model.model, model) << what;
  EXPECT_EQ(loaded->options, want) << what;
}

TEST(DeriveAfterApply, EveryCombinationComesBack) {
  for (const Combination& c : combinations()) checkRoundTrip(c.digital ? 12 : 8, nullptr, c);
  // Repeats the list on model 12, leaving out dual singletone because OPT17 is incompatible with a
  // digital model.
  for (const Combination& c : combinations())
    if (c.name != std::string("dual singletone")) checkRoundTrip(12, nullptr, c);
}

TEST(DeriveAfterApply, FromOneCombinationToAnother) {
  for (const Combination& from : combinations())
    for (const Combination& to : combinations()) {
      const bool dual =
          from.name == std::string("dual singletone") || to.name == std::string("dual singletone");
      if (dual && (from.digital || to.digital)) continue;  // OPT17 is for analogue models only
      // Pairs with dual singletone that get here are analogue on both sides and use model 8; the
      // rest use model 12, which takes either kind.
      checkRoundTrip(from.digital || to.digital || !dual ? 12 : 8, &from, to);
    }
}

TEST(DeriveAfterApply, OptionsDroppedWithoutTheirData) {
  // Singletone to follow the mode selector with no tone in any mode, and
  // busy mode lockout with no busy mode, do not survive the next
  // derivation, and give back what they added.
  auto s = newCodeplug(8, 2);
  addTwoModes(*s, 2);
  visit(*s, [](OptionSet& o) { o.OPT15 = o.OPT14 = true; });
  // Asserted before finishEditing to show the rows were really added; otherwise the later checks
  // for their absence would prove nothing.
  ASSERT_TRUE(hasFeature(s->image, 8) && hasFeature(s->image, 13));
  ASSERT_EQ(slotRow(s->image, 26), 26);
  finishEditing(*s);
  EXPECT_FALSE(s->options.OPT15);
  EXPECT_FALSE(s->options.OPT14);
  EXPECT_EQ(featureRows(s->image), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(slotRow(s->image, 26), 0);
  // Bit 0 is the one OPT15 sets at 0x28, turning 0x72 into 0x73.
  EXPECT_EQ(s->image.internal[0x28] & 0x01, 0);
  auto loaded = loadImage(s->image);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->options, OptionSet{});
}

}  // namespace
}  // namespace qtr
