/*
 * Builds codeplug images byte by byte, checks that decodeImage turns them into the expected
 * working copy, and then checks the helpers that edit such a copy. The decoding tests share one
 * hand-made image and patch header or record bytes to reach a particular case, so its offsets must
 * stay in step with the expected values. The editing tests start from a working copy filled in
 * directly. Many tests first put stale or marker bytes into the target, because a fresh copy could
 * not show whether a field was cleared or merely left alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "codeplug/working_codeplug.h"
#include "rules/synth_word.h"

namespace qtr {
namespace {

// There is no bounds check: offset plus the number of bytes must stay within the external buffer.
void put(CodeplugImage& image, size_t offset, std::initializer_list<uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), image.external.begin() + offset);
}
// Copies without the terminating zero, so an eight-character name ends exactly where the next
// field or record begins.
void putText(CodeplugImage& image, size_t offset, const char* text) {
  std::memcpy(image.external.data() + offset, text, std::strlen(text));
}
// Takes the whole fixed-length field, so expected strings must include the padding blanks.
std::string text(const Name& name) {
  return std::string(name.begin(), name.end());
}

// Two modes, two zones, one selectable code, one selectable tone, the blocks
// stored in another order than the program writes them: zones at 22,
// codes at 56, tones at 72, modes at 86.
CodeplugImage handMadeImage(MemoryClass memoryClass) {
  const bool large = memoryClass == MemoryClass::class1;
  // A mode record is 11 data bytes plus 8 name bytes, 19 in all, and class 1 adds 4 more. A zone
  // record is 15 bytes plus one for each mode, and class 1 adds a trailing byte: 18 against 17 for
  // two modes.
  const size_t L = large ? 23 : 19;
  const size_t R = (large ? 16 : 15) + 2;
  CodeplugImage image;
  auto& in = image.internal;
  writeWord(in.data(), 0, 0xB7FF);
  in[0x08] = in[0x0F] = 2;
  in[0x09] = static_cast<uint8_t>(L);
  in[0x19] = 2;
  in[0x1A] = static_cast<uint8_t>(R);
  // The table counts include the selectable entries, which come first. Two codes of which one is
  // selectable leave entry 2 as a per-mode pair, and the tones are counted the same way.
  in[0x1B] = 2;  // T
  in[0x1C] = 1;  // S
  in[0x1D] = 2;  // U
  in[0x1E] = 1;  // V
  // The code block is 2 pairs of 4 bytes and one 8-byte name, 16 in all; the tone block is 2
  // entries of 3 bytes and one name, 14 in all. In class 1 R is 18, so the blocks start at 22, 58,
  // 74 and 88; the offsets quoted above are those of class 0.
  const size_t zones = 22, codes = 22 + 2 * R, tones = codes + 16, modes = tones + 14;
  writeWord(image.external.data(), 0, large ? 0x5FFF : 0x47FF);
  // Block addresses are stored with 0x4000 added, so a reader subtracts it to get an offset into
  // the buffer.
  writeWord(image.external.data(), 4, static_cast<uint16_t>(0x4000 + codes));
  writeWord(image.external.data(), 6, static_cast<uint16_t>(0x4000 + tones));
  writeWord(image.external.data(), 8, static_cast<uint16_t>(0x4000 + zones));
  writeWord(image.external.data(), 10, static_cast<uint16_t>(0x4000 + modes));
  // Mode 1: receive 156.550 MHz, code pair 2, operator selectable tone 2.
  put(image, modes, {0x77, 0x6A, 0xC2, 0xFF, 0xFF, 0xFF, 2, 0x82, 0x44, 0x07, 0x00});
  putText(image, modes + 11, "CH ONE  ");
  // Mode 2: blank receive, the selectable code, tone 1.
  put(image, modes + L, {0xFF, 0xFF, 0xFF, 0x34, 0x60, 0xD5, 1, 0x01, 0x04, 0xC7, 0x00});
  putText(image, modes + L + 11, "CH TWO  ");
  if (large) put(image, modes + L + 19, {0xA1, 0xA2, 0xA3, 0xA4});
  put(image, codes, {0x82, 0x9E, 0x82, 0x9E, 0x00, 0x23, 0x00, 0x23});
  putText(image, codes + 8, "SEL CODE");
  put(image, tones, {0x03, 0xE8, 29, 0x05, 0xDC, 30});
  putText(image, tones + 6, "SEL TONE");
  for (size_t z = 0; z < 2; ++z) {
    put(image, zones + z * R, {0x41, 0x10, 0x82, 0x00});
    putText(image, zones + z * R + 4, z == 0 ? "ZONE A  " : "ZONE B  ");
    // These are bytes 12 to 14 followed by one byte for each mode from 15 on, so modeByte(m) is
    // bytes[14 + m].
    put(image, zones + z * R + 12, {1, 0, 0, 0x80, 0xC3});
    if (large) image.external[zones + z * R + 17] = 0xEE;  // trailing byte
  }
  return image;
}

TEST(DecodeImage, HandMadeImagesOfBothClasses) {
  for (MemoryClass mc : {MemoryClass::class0, MemoryClass::class1}) {
    const bool large = mc == MemoryClass::class1;
    SCOPED_TRACE(large ? "class 1" : "class 0");
    const CodeplugImage image = handMadeImage(mc);
    WorkingCodeplug w;
    w.mode(1).bytes.fill(0x77);  // stale content must not survive
    w.mode(2).bytes.fill(0x77);
    w.zone(1).bytes.fill(0x77);
    // An empty result means success; a refusal carries a message.
    ASSERT_FALSE(decodeImage(image, w));
    EXPECT_EQ(w.modeRecordLength, large ? 23 : 19);
    EXPECT_EQ(w.zoneRecordLength, large ? 18 : 17);
    EXPECT_EQ(w.zoneBlock, 22);
    EXPECT_EQ(w.modeBlock, large ? 22 + 36 + 30 : 22 + 34 + 30);
    EXPECT_NEAR(w.rxFrequency(1), 156.550, 1e-9);
    EXPECT_EQ(w.rxFrequency(2), 0.0);
    EXPECT_EQ(text(w.mode(1).name()), "CH ONE  ");
    EXPECT_EQ(text(w.mode(2).name()), "CH TWO  ");
    // Bytes 19 to 22: what the class-1 record holds, zero in class 0.
    const std::array<uint8_t, 4> extra = {w.mode(2).bytes[19], w.mode(2).bytes[20],
                                          w.mode(2).bytes[21], w.mode(2).bytes[22]};
    EXPECT_EQ(extra, (large ? std::array<uint8_t, 4>{0xA1, 0xA2, 0xA3, 0xA4}
                            : std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(w.mode(1).bytes[19], 0);
    EXPECT_EQ(w.selectableCodes[0].rxCode(), 0x829E);
    EXPECT_EQ(text(w.selectableCodeNames[0]), "SEL CODE");
    // Indexes in a mode record count from 1, while the selectable arrays count from 0. Byte 6 of
    // mode 1 is 2, the second pair of the table.
    EXPECT_EQ(w.modeCode(1).rxCode(), 0x0023);       // per-mode pair 2
    EXPECT_EQ(w.modeCode(2), w.selectableCodes[0]);  // index 1 names the selectable entry
    // Byte 7 of mode 1 is 0x82: bit 7 is the selectable flag and the low seven bits give entry 2.
    EXPECT_EQ(w.modeTone(1), (ToneEntry{{0x05, 0xDC, 30}}));
    EXPECT_EQ(w.modeTone(2), (ToneEntry{{0x03, 0xE8, 29}}));
    EXPECT_EQ(w.selectableTones[0], (ToneEntry{{0x03, 0xE8, 29}}));
    EXPECT_EQ(text(w.selectableToneNames[0]), "SEL TONE");
    EXPECT_EQ(text(w.zone(2).name()), "ZONE B  ");
    EXPECT_EQ(w.zone(1).modeByte(1), 0x80);
    EXPECT_EQ(w.zone(1).modeByte(2), 0xC3);
    EXPECT_EQ(w.zone(1).modeByte(3), large ? 0xEE : 0);  // trailing byte, then cleared slot
    // The last byte of the longest zone record, 144 bytes, so the stale fill is gone to the very
    // end.
    EXPECT_EQ(w.zone(1).bytes[143], 0);
  }
}

TEST(DecodeImage, CodeIndexZeroIsCarrierSquelch) {
  CodeplugImage image = handMadeImage(MemoryClass::class0);
  const size_t modes = readWord(image.external.data(), 10) - 0x4000;
  image.external[modes + 6] = 0;
  WorkingCodeplug w;
  // A leftover code shows that index 0 clears the pair instead of skipping it.
  w.modeCode(1).setRxCode(0x1234);
  ASSERT_FALSE(decodeImage(image, w));
  EXPECT_TRUE(w.modeCode(1).isNone());
}

TEST(DecodeImage, DualSingletoneLayout) {
  CodeplugImage image = handMadeImage(MemoryClass::class1);
  // This bit selects the layout in which the tone table fills the mode tone slots in order: entry
  // 1 goes to slot 1 and entry 2 to slot 2, whatever byte 7 of a mode says.
  image.internal[0x93] |= 0x20;
  image.internal[0x1E] = 0;  // no selectable singletone in this layout
  const size_t modes = readWord(image.external.data(), 10) - 0x4000;
  image.external[modes + 7] = 0x05;  // a tone index is not looked at
  WorkingCodeplug w;
  w.modeTone(3) = ToneEntry{{0x09, 0x09, 9}};  // of an earlier codeplug
  w.selectableTones[0] = ToneEntry{{0x01, 0x01, 1}};
  ASSERT_FALSE(decodeImage(image, w));
  EXPECT_EQ(w.modeTone(1), (ToneEntry{{0x03, 0xE8, 29}}));
  EXPECT_EQ(w.modeTone(2), (ToneEntry{{0x05, 0xDC, 30}}));
  EXPECT_EQ(w.modeTone(3), ToneEntry{});  // cleared: no stale tone reaches the options
  EXPECT_EQ(w.selectableTones[0], (ToneEntry{{0x01, 0x01, 1}}));  // not read
  EXPECT_EQ(w.mode(1).bytes[7], 0x05);
}

TEST(DecodeImage, CountsThatCannotBeHeldAreRefused) {
  // The limits are tried at the last accepted and the first refused value: 128 modes, 24 zones, 32
  // selectable codes, 32 selectable tones and a zone record of 144 bytes. For the mode record
  // length 19 and 23 pass, while 20 and 0 do not. A tone table count of 255 passes here because a
  // mode looks up its tone by index, so the table does not have to fit the mode slots.
  struct Case {
    size_t offset;
    uint8_t value;
    bool refused;
  } cases[] = {
      {0x0F, 128, false}, {0x0F, 129, true}, {0x19, 24, false},  {0x19, 25, true},
      {0x1C, 32, false},  {0x1C, 33, true},  {0x1E, 32, false},  {0x1E, 33, true},
      {0x1A, 144, false}, {0x1A, 145, true}, {0x09, 19, false},  {0x09, 23, false},
      {0x09, 20, true},   {0x09, 0, true},   {0x1D, 255, false},
  };
  for (const Case& c : cases) {
    CodeplugImage image = handMadeImage(MemoryClass::class1);
    image.internal[c.offset] = c.value;
    WorkingCodeplug w;
    w.mode(1).bytes.fill(0x33);
    // Taken after the fill, so the comparison below proves that a refused image leaves the marker
    // bytes in place.
    const WorkingCodeplug before = w;
    const MaybeMessage m = decodeImage(image, w);
    EXPECT_EQ(m.has_value(), c.refused) << c.offset << " " << int(c.value);
    if (m) {
      EXPECT_EQ(m->line1, "Invalid counts in internal EEPROM.");
      EXPECT_LE(m->line1.size(), 38u);
      EXPECT_EQ(checkImageCounts(image)->line1, m->line1);
      EXPECT_EQ(w.mode(1).bytes, before.mode(1).bytes);  // nothing decoded
    }
  }
  // In the dual layout the tone table count fills mode tone slots.
  CodeplugImage dual = handMadeImage(MemoryClass::class1);
  dual.internal[0x93] |= 0x20;
  // There are 128 mode tone slots, so a 129th entry would have nowhere to go.
  dual.internal[0x1D] = 128;
  EXPECT_FALSE(checkImageCounts(dual));
  dual.internal[0x1D] = 129;
  EXPECT_TRUE(checkImageCounts(dual));
}

TEST(DecodeImage, IndexesAndAddressesBeyondTheBufferReadZero) {
  CodeplugImage image = handMadeImage(MemoryClass::class1);
  const size_t modes = readWord(image.external.data(), 10) - 0x4000;
  image.external[modes + 6] = 255;  // code pair index far beyond the table
  image.external[modes + 7] = 127;
  // Entry 255 starts 254 * 4 bytes into the block. The last two bytes of the buffer supply its
  // first half, and the other half reads as zero.
  writeWord(image.external.data(), 4, 0x4000 + 8190 - 254 * 4);  // entry 255 at 8190
  // 0x0000 - 0x4000 wraps to 0xC000 in 16 bits, far past the buffer, so entry 127 and the
  // selectable tone both come out empty.
  writeWord(image.external.data(), 6, 0x0000);                   // tone block "at" 0xC000
  image.external[8190] = 0xAB;
  image.external[8191] = 0xCD;
  WorkingCodeplug w;
  ASSERT_FALSE(decodeImage(image, w));
  EXPECT_EQ(w.modeCode(1), (CodePair{{0xAB, 0xCD, 0, 0}}));
  EXPECT_EQ(w.modeTone(1), ToneEntry{});
  EXPECT_EQ(w.selectableTones[0], ToneEntry{});
  // The zone block beyond the end: the records read as zero.
  writeWord(image.external.data(), 8, 0xFFFF);
  // Decoding into the same copy also shows that the zone content of the first pass is replaced by
  // zeros.
  ASSERT_FALSE(decodeImage(image, w));
  EXPECT_EQ(w.zone(2).bytes, ZoneEntry{}.bytes);
}

// Names are padded with blanks to eight characters, which "MODE 128" fills exactly. Zones take a
// letter, A for 1 up to X for 24, and the other kinds take their number.
TEST(DefaultName, Cases) {
  struct Case {
    NameKind kind;
    int n;
    const char* name;
  } cases[] = {
      {NameKind::mode, 1, "MODE 1  "},  {NameKind::mode, 128, "MODE 128"},
      {NameKind::zone, 1, "ZONE A  "},  {NameKind::zone, 24, "ZONE X  "},
      {NameKind::code, 32, "CODE 32 "}, {NameKind::tone, 10, "TONE 10 "},
  };
  for (const Case& c : cases) EXPECT_EQ(text(defaultName(c.kind, c.n)), c.name);
}

// A class-1 working copy with 4 modes and 2 zones whose trailing byte is 0xEE.
struct FourModes {
  CodeplugImage image;
  WorkingCodeplug w;
  FourModes() {
    image.internal[0x19] = 2;
    setModeCount(image, 4);
    // 15 fixed bytes, 4 mode bytes and the trailing byte. The trailing byte therefore sits in
    // modeByte(5), the very slot a fifth mode needs.
    w.zoneRecordLength = 20;
    for (int z = 1; z <= 2; ++z) {
      for (int m = 1; m <= 4; ++m) w.zone(z).modeByte(m) = 0x80;
      w.zone(z).modeByte(5) = 0xEE;
    }
  }
};

TEST(AddMode, NewModeAndZoneBytes) {
  // Without OPT09 the new zone byte is 0. With it the byte is 1, or 3 when OPT13 is set too. OPT13
  // also turns the flags from 0x07 into 0xC7, with or without OPT09, and the last row shows OPT16
  // setting bit 7 of the tone byte.
  struct Case {
    bool opt09, opt13, opt16;
    uint8_t zoneByte, flags, toneByte;
  } cases[] = {
      {false, false, false, 0, 0x07, 0x00},
      {true, false, false, 1, 0x07, 0x00},
      {true, true, false, 3, 0xC7, 0x00},
      {false, true, true, 0, 0xC7, 0x80},
  };
  for (const Case& c : cases) {
    FourModes f;
    OptionSet o;
    o.OPT09 = c.opt09;
    o.OPT13 = c.opt13;
    o.OPT16 = c.opt16;
    o.timeOutTimer = 60;
    // Slot 5 gets stale data in all its parts, since adding a mode must reset the record, code,
    // tone and frequency together.
    f.w.mode(5).bytes.fill(0x55);
    f.w.modeCode(5).setRxCode(0x1111);
    f.w.modeTone(5).setFrequency(1000);
    f.w.rxFrequency(5) = 450.0;
    ASSERT_TRUE(addMode(f.w, f.image, o, 5));
    const ModeEntry& mode = f.w.mode(5);
    EXPECT_TRUE(mode.isBlank());
    EXPECT_EQ(f.w.rxFrequency(5), 0.0);
    EXPECT_EQ(mode.bytes[7], c.toneByte);
    EXPECT_EQ(mode.bytes[8], 4);  // 60 s
    EXPECT_EQ(mode.bytes[9], c.flags);
    EXPECT_EQ(mode.bytes[10], 0);
    EXPECT_EQ(text(mode.name()), "MODE 5  ");
    EXPECT_EQ(mode.bytes[19], 0);
    EXPECT_TRUE(f.w.modeCode(5).isNone());
    EXPECT_TRUE(f.w.modeTone(5).isEmpty());
    EXPECT_EQ(f.w.zoneRecordLength, 21);
    for (int z = 1; z <= 2; ++z) {
      EXPECT_EQ(f.w.zone(z).bytes[19], c.zoneByte);
      EXPECT_EQ(f.w.zone(z).bytes[20], 0xEE);  // the trailing byte moved up
    }
    EXPECT_EQ(f.w.zone(3).bytes[20], 0);  // zones beyond the count untouched
  }
}

// With OPT17 slots 1 and 2 hold the tone pair of the whole codeplug and not the tones of modes 1
// and 2, so adding mode 2 must not empty its slot as it would in the other layout.
TEST(AddMode, DualSingletoneKeepsTheToneSlotAndLimitsHold) {
  FourModes f;
  OptionSet o;
  o.OPT17 = true;
  f.w.modeTone(2) = ToneEntry{{0x05, 0xDC, 29}};
  // Mode 2 of a codeplug being built: the dual pair in slot 2 stays.
  EXPECT_TRUE(addMode(f.w, f.image, o, 2));
  EXPECT_EQ(f.w.modeTone(2), (ToneEntry{{0x05, 0xDC, 29}}));
  const WorkingCodeplug before = f.w;
  EXPECT_FALSE(addMode(f.w, f.image, o, 0));
  EXPECT_FALSE(addMode(f.w, f.image, o, 129));
  // An unchanged length shows that the refused numbers, just outside 1 to 128, made no room for a
  // mode byte.
  EXPECT_EQ(f.w.zoneRecordLength, before.zoneRecordLength);
}

TEST(RemoveLastMode, ZoneBytesMoveDownAndPrioritiesClear) {
  FourModes f;
  ZoneEntry& zone = f.w.zone(1);
  // In bytes 2 and 3 bit 7 marks a mode reference and the low bits hold the number, so 0x84 means
  // mode 4 and 0x83 mode 3. Bytes 12 to 14 hold a plain mode number, where 0xFF names no mode and
  // has to survive.
  zone.bytes[2] = 0x84;  // user priority on mode 4: cleared
  zone.bytes[3] = 0x04;  // bit 7 clear: no mode reference, kept
  zone.bytes[12] = 4;
  zone.bytes[13] = 3;  // another mode: kept
  zone.bytes[14] = 4;
  f.w.zone(2).bytes[3] = 0x83;
  f.w.zone(2).bytes[12] = 0xFF;
  ASSERT_TRUE(removeLastMode(f.w, f.image, 4));
  EXPECT_EQ(f.w.zoneRecordLength, 19);
  // Mode 4 had byte 18; the trailing byte moves down from 19 onto it.
  EXPECT_EQ(zone.bytes[18], 0xEE);
  EXPECT_EQ(zone.bytes[2], 0);
  EXPECT_EQ(zone.bytes[3], 0x04);
  EXPECT_EQ(zone.bytes[12], 0);
  EXPECT_EQ(zone.bytes[13], 3);
  EXPECT_EQ(zone.bytes[14], 0);
  EXPECT_EQ(f.w.zone(2).bytes[3], 0x83);
  EXPECT_EQ(f.w.zone(2).bytes[12], 0xFF);
  EXPECT_EQ(f.w.zone(2).bytes[18], 0xEE);
}

TEST(InitZone, DefaultsByOption) {
  // OPT11 alone turns the second zone byte from 0x10 into 0x36, and OPT12 beside it brings that
  // down to 0x16. With OPT09 a mode that has a receive code gets 0x03 and one without gets 0x01.
  struct Case {
    const char* options;
    uint8_t a, b, p1, modeByte1, modeByte2;
  } cases[] = {
      {"", 0x00, 0x10, 0, 0, 0},
      {"09", 0x01, 0x11, 0, 0x03, 0x01},  // mode 1 has a receive code, mode 2 not
      {"11", 0x00, 0x36, 0, 0, 0},
      {"11 12", 0x00, 0x16, 0, 0, 0},
      {"01 09 11", 0x01, 0x20, 0, 0x03, 0x01},
      {"10", 0x00, 0x10, 0xFF, 0, 0},
      {"31", 0x08, 0x10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string opts = c.options;
    OptionSet o;
    // The options are found by plain substring search, so the blanks between them matter: "0109"
    // would also match "10".
    o.OPT01 = opts.find("01") != std::string::npos;
    o.OPT09 = opts.find("09") != std::string::npos;
    o.OPT10 = opts.find("10") != std::string::npos;
    o.OPT11 = opts.find("11") != std::string::npos;
    o.OPT12 = opts.find("12") != std::string::npos;
    o.OPT31 = opts.find("31") != std::string::npos;
    CodeplugImage image;
    setModeCount(image, 2);
    WorkingCodeplug w;
    w.modeCode(1).setRxCode(0x8000 + 1000);
    // The stale fill shows that the whole record is rewritten, including modeByte(3), which lies
    // past the two modes.
    w.zone(2).bytes.fill(0x99);
    ASSERT_TRUE(initZone(w, image, o, 2));
    const ZoneEntry& zone = w.zone(2);
    EXPECT_EQ(zone.bytes[0], c.a) << c.options;
    EXPECT_EQ(zone.bytes[1], c.b) << c.options;
    EXPECT_EQ(zone.bytes[12], c.p1) << c.options;
    EXPECT_EQ(zone.modeByte(1), c.modeByte1) << c.options;
    EXPECT_EQ(zone.modeByte(2), c.modeByte2) << c.options;
    EXPECT_EQ(zone.modeByte(3), 0) << c.options;
    EXPECT_EQ(text(zone.name()), "ZONE B  ");
  }
  // Zone 1's scan-without-hang-up bit is shared by a new zone.
  CodeplugImage image;
  WorkingCodeplug w;
  w.zone(1).bytes[0] = 0x41;
  ASSERT_TRUE(initZone(w, image, OptionSet{}, 5));
  // Only bit 0x40 comes over from zone 1, not its bit 0. Zone 1 does not inherit from itself: its
  // own 0x41 becomes 0x00 below.
  EXPECT_EQ(w.zone(5).bytes[0], 0x40);
  ASSERT_TRUE(initZone(w, image, OptionSet{}, 1));
  EXPECT_EQ(w.zone(1).bytes[0], 0x00);
  EXPECT_FALSE(initZone(w, image, OptionSet{}, 25));
}

TEST(InitSelectable, DefaultsAndDuration) {
  WorkingCodeplug w;
  w.selectableCodes[31].setRxCode(5);
  ASSERT_TRUE(initSelectableCode(w, 32));
  EXPECT_TRUE(w.selectableCodes[31].isNone());
  EXPECT_EQ(text(w.selectableCodeNames[31]), "CODE 32 ");
  // Durations are stored in units of 35 ms: 1015 / 35 = 29 and 5005 / 35 = 143. 65535 would give
  // 1872, so it is held at 255, the most a byte can store.
  struct Case {
    uint16_t ms;
    uint8_t units;
  } cases[] = {{1015, 29}, {3010, 86}, {245, 7}, {5005, 143}, {0, 0}, {65535, 255}};
  for (const Case& c : cases) {
    OptionSet o;
    o.singletoneDuration = c.ms;
    w.selectableTones[0] = ToneEntry{{0x12, 0x34, 0x56}};
    ASSERT_TRUE(initSelectableTone(w, o, 1));
    EXPECT_EQ(w.selectableTones[0], (ToneEntry{{0, 0, c.units}})) << c.ms;
  }
  EXPECT_EQ(text(w.selectableToneNames[0]), "TONE 1  ");
  EXPECT_FALSE(initSelectableCode(w, 33));
  EXPECT_FALSE(initSelectableTone(w, OptionSet{}, 0));
}

}  // namespace
}  // namespace qtr
