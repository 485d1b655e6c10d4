#include "codeplug/encode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "codeplug/session.h"
#include "support/codeplug_builder.h"

namespace qtr {
namespace {

using testing::buildCodeplug;
using testing::CodeplugShape;

// A class-1 codeplug of n modes, no zones in use beyond zone A, no lists.
CodeplugSession plain(int modes, int selectableCodes = 0, int selectableTones = 0) {
  CodeplugSession s;
  CodeplugShape shape;
  shape.modes = modes;
  shape.zones = 1;
  shape.selectableCodes = selectableCodes;
  shape.selectableTones = selectableTones;
  buildCodeplug(s, shape);
  for (int m = 1; m <= modes; ++m) {
    s.working.modeCode(m) = CodePair{};
    s.working.modeTone(m) = ToneEntry{};
    s.working.mode(m).bytes[ModeEntry::kToneIndex] = 0;
  }
  return s;
}

const uint8_t* modeRecord(const CodeplugSession& s, int m) {
  const size_t block = readWord(s.image.external.data(), ExternalHeader::kModeBlock) - 0x4000;
  return s.image.external.data() + block + (m - 1) * s.working.modeRecordLength;
}
size_t blockAt(const CodeplugSession& s, size_t headerOffset) {
  return readWord(s.image.external.data(), headerOffset) - 0x4000u;
}

TEST(EncodeImage, CodePairsMergeInOrderOfFirstModeAndSelectableMatch) {
  CodeplugSession s = plain(5, 3);
  s.working.modeCode(1) = CodePair{{0x00, 0x23, 0x00, 0x25}};
  s.working.modeCode(2) = s.working.selectableCodes[2];  // equals selectable entry 3
  s.working.modeCode(3) = CodePair{{0x00, 0x26, 0x00, 0x26}};
  s.working.modeCode(4) = CodePair{{0x00, 0x23, 0x00, 0x25}};  // as mode 1
  // mode 5: carrier squelch
  ASSERT_FALSE(encodeImage(s.image, s.working, s.memoryClass));
  EXPECT_EQ(s.image.internal[0x1B], 5);  // 3 selectable + 2 distinct
  const int expected[] = {4, 3, 5, 4, 0};
  for (int m = 1; m <= 5; ++m) EXPECT_EQ(modeRecord(s, m)[6], expected[m - 1]) << m;
  const size_t codes = blockAt(s, ExternalHeader::kCodeBlock);
  EXPECT_EQ(codes, 22u + 5 * 23);
  EXPECT_EQ(readWord(s.image.external.data(), codes + 3 * 4), 0x0023);
  EXPECT_EQ(readWord(s.image.external.data(), codes + 4 * 4), 0x0026);
  // Names after the whole table.
  EXPECT_EQ(0,
            std::memcmp(s.image.external.data() + codes + 5 * 4, "CODE 1  CODE 2  CODE 3  ", 24));
  EXPECT_EQ(blockAt(s, ExternalHeader::kToneBlock), codes + 5 * 4 + 3 * 8);
  // The working copy keeps its own bytes 6.
  EXPECT_EQ(s.working.mode(1).bytes[6], 0);
}

TEST(EncodeImage, TonesMergeByAllThreeBytesAndKeepTheSelectableBit) {
  CodeplugSession s = plain(5, 0, 1);
  s.working.selectableTones[0] = ToneEntry{{0x03, 0xE8, 29}};
  s.working.modeTone(1) = ToneEntry{{0x00, 0x00, 29}};  // no tone despite the duration
  s.working.mode(1).bytes[7] = 0x85;                    // old index dropped, bit 7 kept
  s.working.modeTone(2) = ToneEntry{{0x05, 0xDC, 29}};
  s.working.modeTone(3) = ToneEntry{{0x05, 0xDC, 30}};  // differs only in duration
  s.working.modeTone(4) = ToneEntry{{0x03, 0xE8, 29}};  // the selectable entry
  s.working.mode(4).bytes[7] = 0x80;
  s.working.modeTone(5) = ToneEntry{{0x05, 0xDC, 29}};
  ASSERT_FALSE(encodeImage(s.image, s.working, s.memoryClass));
  EXPECT_EQ(s.image.internal[0x1D], 3);
  const uint8_t expected[] = {0x80, 2, 3, 0x81, 2};
  for (int m = 1; m <= 5; ++m) EXPECT_EQ(modeRecord(s, m)[7], expected[m - 1]) << m;
  const size_t tones = blockAt(s, ExternalHeader::kToneBlock);
  EXPECT_EQ(s.image.external[tones + 1 * 3 + 2], 29);
  EXPECT_EQ(s.image.external[tones + 3 * 3 - 1], 30);
  EXPECT_EQ(0, std::memcmp(s.image.external.data() + tones + 9, "TONE 1  ", 8));
  EXPECT_EQ(blockAt(s, ExternalHeader::kZoneBlock), tones + 3 * 3 + 8);
}

TEST(EncodeImage, EmptyCodeBlockAndBlockOrder) {
  CodeplugSession s = plain(3);
  ASSERT_FALSE(encodeImage(s.image, s.working, s.memoryClass));
  const size_t codes = blockAt(s, ExternalHeader::kCodeBlock);
  EXPECT_EQ(blockAt(s, ExternalHeader::kModeBlock), 22u);
  EXPECT_EQ(codes, 22u + 3 * 23);
  EXPECT_EQ(blockAt(s, ExternalHeader::kToneBlock), codes);
  EXPECT_EQ(blockAt(s, ExternalHeader::kZoneBlock), codes);
  EXPECT_EQ(s.image.internal[0x1B], 0);
  EXPECT_EQ(s.image.internal[0x1D], 0);
  EXPECT_EQ(s.image.internal[0x09], 23);
  EXPECT_EQ(s.image.internal[0x1A], 16 + 3);
  // The header copy goes out with the new addresses.
  EXPECT_EQ(readWord(s.image.external.data(), 0), 0x5FFF);
  EXPECT_EQ(readWord(s.image.external.data(), 0x10), 0xB76E);
  EXPECT_EQ(s.image.external[0x0C], 0x5A);
}

TEST(EncodeImage, DualLayoutAlwaysWritesTwoTonesAndLeavesIndexes) {
  CodeplugSession s = plain(3);
  s.image.internal[0x93] |= 0x20;
  s.working.mode(2).bytes[7] = 0x07;
  ASSERT_FALSE(encodeImage(s.image, s.working, s.memoryClass));
  EXPECT_EQ(s.image.internal[0x1D], 2);
  EXPECT_EQ(modeRecord(s, 2)[7], 0x07);
  EXPECT_EQ(blockAt(s, ExternalHeader::kZoneBlock), blockAt(s, ExternalHeader::kToneBlock) + 6);
}

TEST(EncodeImage, DualLayoutZoneBlockFollowsTheCountedToneBlock) {
  // An image from elsewhere with the dual layout and a selectable count:
  // the tone block keeps the length its counts give, the names stay zero.
  CodeplugSession s = plain(2, 0, 2);
  s.image.internal[0x93] |= 0x20;
  ASSERT_FALSE(encodeImage(s.image, s.working, s.memoryClass));
  const size_t tones = blockAt(s, ExternalHeader::kToneBlock);
  EXPECT_EQ(blockAt(s, ExternalHeader::kZoneBlock), tones + 2 * 3 + 2 * 8);
  EXPECT_TRUE(std::all_of(s.image.external.begin() + tones + 6,
                          s.image.external.begin() + tones + 6 + 16,
                          [](uint8_t b) { return b == 0; }));
}

TEST(EncodeImage, ProblemsAreReported) {
  // Class 0 with every count at its class maximum does not fit 2048 bytes.
  CodeplugSession big;
  CodeplugShape shape;
  shape.memoryClass = MemoryClass::class0;
  shape.modes = 56;
  shape.zones = 8;
  shape.selectableCodes = 16;
  shape.selectableTones = 10;
  shape.allDistinct = true;
  buildCodeplug(big, shape);
  MaybeMessage m = encodeImage(big.image, big.working, big.memoryClass);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->line1, "Codeplug too large for radio EEPROM.");
  // The same content fits class 1.
  EXPECT_FALSE(encodeImage(big.image, big.working, MemoryClass::class1));

  // 32 selectable tones and 100 distinct per-mode tones: indexes above 127.
  CodeplugSession tones;
  shape = CodeplugShape{};
  shape.modes = 100;
  shape.zones = 2;
  shape.selectableTones = 32;
  shape.allDistinct = true;
  buildCodeplug(tones, shape);
  m = encodeImage(tones.image, tones.working, tones.memoryClass);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->line1, "Too many singletone tones (max 127).");
  EXPECT_EQ(modeRecord(tones, 95)[7] & 0x7F, 127);
  EXPECT_EQ(modeRecord(tones, 96)[7] & 0x7F, 0);  // not an index into the wrong tone
  for (const char* text : {kCodeplugTooLarge, kTooManyTones, kInvalidCounts})
    EXPECT_LE(std::string(text).size(), 38u);

  // Counts beyond the working copy: nothing is written.
  CodeplugSession bad = plain(2);
  bad.working.zoneRecordLength = 145;
  const auto before = bad.image.external;
  m = encodeImage(bad.image, bad.working, bad.memoryClass);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->line1, "Invalid counts in internal EEPROM.");
  EXPECT_EQ(bad.image.external, before);
}

TEST(FinishEditing, ModeOneGoesIntoZoneAWhenNoModeIsInAnyZone) {
  CodeplugSession s = plain(3);
  s.image.internal[0x19] = 2;
  for (int z = 1; z <= 2; ++z)
    for (int m = 1; m <= 3; ++m) s.working.zone(z).modeByte(m) &= 0x7F;
  s.working.zone(3).modeByte(2) = 0x80;  // beyond the zone count: does not count
  s.image.external[8000] = 0x77;         // cleared before encoding
  finishEditing(s);
  EXPECT_FALSE(s.imageProblem);
  EXPECT_EQ(s.working.zone(1).modeByte(1) & 0x80, 0x80);
  EXPECT_EQ(s.image.external[8000], 0);
  const size_t zones = blockAt(s, ExternalHeader::kZoneBlock);
  EXPECT_EQ(s.image.external[zones + 15] & 0x80, 0x80);

  // A mode in some zone: nothing changes.
  CodeplugSession t = plain(3);
  t.image.internal[0x19] = 2;
  for (int m = 1; m <= 3; ++m) t.working.zone(1).modeByte(m) = 0;
  t.working.zone(2).modeByte(3) = 0x80;
  finishEditing(t);
  EXPECT_EQ(t.working.zone(1).modeByte(1), 0);

  // Without a codeplug the image is not touched.
  CodeplugSession none = plain(3);
  none.haveCodeplug = false;
  none.image.external[8000] = 0x77;
  finishEditing(none);
  EXPECT_EQ(none.image.external[8000], 0x77);
}

// Encoding right after decoding an image written by the program gives it
// back byte for byte; encoding twice gives the same image.
TEST(EncodeImage, RoundTripOverGeneratedCodeplugs) {
  struct Case {
    MemoryClass mc;
    int modes, zones, codes, tones;
    bool dual;
  } cases[] = {
      {MemoryClass::class1, 128, 24, 32, 32, false}, {MemoryClass::class1, 90, 24, 5, 0, false},
      {MemoryClass::class1, 40, 24, 0, 0, true},     {MemoryClass::class1, 1, 1, 0, 0, false},
      {MemoryClass::class0, 56, 8, 16, 10, false},   {MemoryClass::class0, 20, 8, 0, 3, false},
      {MemoryClass::class0, 30, 8, 4, 0, true},      {MemoryClass::class1, 0, 24, 0, 0, false},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(::testing::Message() << c.modes << " modes, seed " << seed);
      CodeplugSession s;
      CodeplugShape shape;
      shape.memoryClass = c.mc;
      shape.modes = c.modes;
      shape.zones = c.zones;
      shape.selectableCodes = c.codes;
      shape.selectableTones = c.tones;
      shape.dualTones = c.dual;
      shape.seed = seed;
      buildCodeplug(s, shape);
      finishEditing(s);
      ASSERT_FALSE(s.imageProblem) << s.imageProblem->line1;
      const CodeplugImage first = s.image;
      const WorkingCodeplug generated = s.working;

      finishEditing(s);  // the same working copy again
      EXPECT_EQ(s.image.external, first.external);
      EXPECT_EQ(s.image.internal, first.internal);

      WorkingCodeplug decoded;
      ASSERT_FALSE(decodeImage(s.image, decoded));
      s.working = decoded;
      finishEditing(s);
      EXPECT_EQ(s.image.external, first.external);
      EXPECT_EQ(s.image.internal, first.internal);
      // Everything after the zone block is zero.
      const size_t end = blockAt(s, ExternalHeader::kZoneBlock) +
                         size_t{s.image.internal[0x19]} * s.image.internal[0x1A];
      for (size_t i = end; i < kExternalBufferSize; ++i) ASSERT_EQ(s.image.external[i], 0) << i;
      // The decoded copy has what the generated one had.
      if (!c.dual) {
        for (int m = 1; m <= c.modes; ++m)
          EXPECT_EQ(decoded.modeTone(m).isEmpty(), generated.modeTone(m).isEmpty()) << m;
      }
    }
  }
}

TEST(EncodeImage, ImageFromElsewhereComesBackMergedAndCompacted) {
  CodeplugSession s = plain(2, 0, 0);
  s.working.modeCode(1) = CodePair{{0, 0x23, 0, 0x23}};
  s.working.modeCode(2) = CodePair{{0, 0x23, 0, 0x23}};
  finishEditing(s);
  // Give mode 2 a duplicate entry of its own and an unreferenced third one.
  CodeplugImage other = s.image;
  const size_t codes = readWord(other.external.data(), 4) - 0x4000u;
  const size_t modes = 22;
  std::copy_n(other.external.begin() + codes, 4, other.external.begin() + codes + 4);
  other.external[modes + 23 + 6] = 2;
  other.internal[0x1B] = 3;
  WorkingCodeplug w;
  ASSERT_FALSE(decodeImage(other, w));
  s.working = w;
  s.image = other;
  finishEditing(s);
  EXPECT_EQ(s.image.internal[0x1B], 1);
  EXPECT_EQ(s.image.external[modes + 23 + 6], 1);
}

}  // namespace
}  // namespace qtr
