/*
 * Exercises the setters of signalling values against signallingValues, which reads them back from
 * the image. Most setters work on the image alone and are run on a patterned one, where a
 * comparison byte by byte reveals writes outside the expected places. setNoHangUp takes a whole
 * session, because its bit is kept both in the image and in the zone records of the working copy,
 * and has a test of its own.
 */
#include "codeplug/signalling_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "codeplug/session.h"
#include "support/new_codeplug.h"

namespace qtr {
namespace {

using testing::newCodeplug;

// Every byte of the internal image but those at `changed` is as before.
void expectOnlyChanged(const CodeplugImage& before, const CodeplugImage& after,
                       const std::vector<size_t>& changed) {
  // The listed bytes may change but need not, so a setter that writes nothing passes here; the
  // read-back check has to catch that.
  for (size_t i = 0; i < before.internal.size(); ++i) {
    bool allowed = false;
    for (size_t at : changed) allowed = allowed || at == i;
    if (!allowed) {
      EXPECT_EQ(after.internal[i], before.internal[i]) << "internal byte " << i;
    }
  }
  EXPECT_EQ(after.external, before.external);
}

CodeplugImage filledImage() {
  CodeplugImage image;
  // The pattern mixes ones and zeros, so bits wrongly set and bits wrongly cleared both show.
  image.internal.fill(0xA5);
  return image;
}

TEST(SignallingWriters, EachValueReadsBackAndKeepsTheRestOfItsBytes) {
  const CodeplugImage before = filledImage();
  struct Case {
    const char* name;
    void (*write)(CodeplugImage&);
    bool (*check)(const SignallingValues&);
    std::vector<size_t> bytes;
  };
  const Case cases[] = {
      {"unit id",
       [](CodeplugImage& i) { setUnitId(i, 0x0102); },
       [](const SignallingValues& v) { return v.unitId == 0x0102; },
       {0x56, 0x57}},
      {"system delay",
       [](CodeplugImage& i) { setSystemDelay(i, 1500); },
       [](const SignallingValues& v) { return v.systemDelayMs == 1500; },
       {0x50}},
      {"no system delay",
       [](CodeplugImage& i) { setSystemDelay(i, 0); },
       [](const SignallingValues& v) { return v.systemDelayMs == 0; },
       {0x50}},
      {"repeater delay",
       [](CodeplugImage& i) { setRepeaterDelay(i, 125); },
       [](const SignallingValues& v) { return v.repeaterDelay == 125; },
       {0x8F, 0x90}},
      {"other delay",
       [](CodeplugImage& i) { setOtherDelay(i, 60000); },
       [](const SignallingValues& v) { return v.otherDelay == 60000; },
       {InternalMap::kScanResumeDelay, InternalMap::kScanResumeDelay + 1,
        InternalMap::kScanTimingWord, InternalMap::kScanTimingWord + 1}},
      {"proper detect",
       [](CodeplugImage& i) { setProperDetect(i, true); },
       [](const SignallingValues& v) { return v.properDetect; },
       {0x11}},
      {"no proper detect",
       [](CodeplugImage& i) { setProperDetect(i, false); },
       [](const SignallingValues& v) { return !v.properDetect; },
       {0x11}},
  };
  for (const Case& c : cases) {
    CodeplugImage image = before;
    c.write(image);
    EXPECT_TRUE(c.check(signallingValues(image))) << c.name;
    expectOnlyChanged(before, image, c.bytes);
  }
}

TEST(SignallingWriters, BitsWithinTheirBytes) {
  CodeplugImage image = filledImage();  // 0xA5: 1010 0101
  setSystemDelay(image, 300);
  // The delay is held in steps of 100 ms in the low 4 bits: 300 becomes 3, and 0xA5 turns into
  // 0xA3. The 1500 of the earlier cases becomes 15, the most these bits can hold.
  EXPECT_EQ(image.internal[kAniSystemDelay], 0xA3);  // the high 4 bits are other ANI data
  setProperDetect(image, true);
  // Clearing bits 2-4 of 0xA5 leaves 0xA1; adding 0x10 gives 0xB1, and adding 0x04 instead gives
  // 0xA5 again.
  EXPECT_EQ(image.internal[InternalMap::kDetectBits], 0xB1);  // bits 2-4 as 100
  setProperDetect(image, false);
  EXPECT_EQ(image.internal[InternalMap::kDetectBits], 0xA5);  // bits 2-4 as 001
  // The word still holds the fill here, so the 500 read below can only come from setOtherDelay.
  EXPECT_EQ(readWord(image.internal.data(), InternalMap::kScanTimingWord), 0xA5A5);
  setOtherDelay(image, 500);
  EXPECT_EQ(readWord(image.internal.data(), InternalMap::kScanTimingWord), 500);
}

// Scan without hang-up is bit 6 of byte 0x93 and the same bit in zone
// flags A of every zone in use; zones beyond the count are left alone.
TEST(SignallingWriters, NoHangUpInTheOptionByteAndEveryZoneInUse) {
  auto s = newCodeplug(2, 1);
  const int zones = zonesInUse(s->image);
  ASSERT_GE(zones, 2);
  // Lowering the count to 2 puts zone 3 out of use, while its record stays in the working copy to
  // be checked.
  s->image.internal[InternalMap::kZoneCount] = 2;
  // 0x09 has bit 6 clear and two other bits set: setting the flag must give 0x49, and clearing it
  // must bring 0x09 back.
  for (ZoneEntry& z : s->working.zones) z.bytes[ZoneEntry::kFlagsA] = 0x09;
  const uint8_t optionBits = s->image.internal[InternalMap::kOptionBits] & ~0x40;
  s->image.internal[InternalMap::kOptionBits] = optionBits;

  setNoHangUp(*s, true);
  EXPECT_TRUE(signallingValues(s->image).noHangUp);
  EXPECT_EQ(s->image.internal[InternalMap::kOptionBits], optionBits | 0x40);
  EXPECT_EQ(s->working.zone(1).bytes[ZoneEntry::kFlagsA], 0x49);
  EXPECT_EQ(s->working.zone(2).bytes[ZoneEntry::kFlagsA], 0x49);
  EXPECT_EQ(s->working.zone(3).bytes[ZoneEntry::kFlagsA], 0x09);

  setNoHangUp(*s, false);
  EXPECT_FALSE(signallingValues(s->image).noHangUp);
  EXPECT_EQ(s->image.internal[InternalMap::kOptionBits], optionBits);
  EXPECT_EQ(s->working.zone(1).bytes[ZoneEntry::kFlagsA], 0x09);
  EXPECT_EQ(s->working.zone(2).bytes[ZoneEntry::kFlagsA], 0x09);
}

}  // namespace
}  // namespace qtr
