/*
 * Checks how a model is told from the bytes of an image, which bytes a new codeplug gets, and
 * which changes of model or range are accepted. The choice sits in the session's model field: a
 * test sets it, then calls createOrChange with the model and range that held before, and a refused
 * change puts those back. Results are read from the image, the working copy and the returned
 * outcome. Where an image is loaded again, finishEditing runs on the session first.
 */
#include "codeplug/model_table.h"

#include <gtest/gtest.h>

#include <string>

#include "base/identity.h"
#include "codeplug/create_codeplug.h"
#include "codeplug/session.h"
#include "rules/synth_word.h"
#include "support/codeplug_peek.h"
#include "support/new_codeplug.h"

namespace qtr {
namespace {

using testing::featureRows;
using testing::loadImage;
using testing::newCodeplug;
using testing::slotRow;

// The byte holds a model code and a range code: 0x12 is code 0x10 with range code 2. The range
// code is read by band, so 1 means range 1 in 0x11 but range 3 in 0x21. The memory class tells
// analog models apart, 0x11 in class0 being model 1 and 0x12 in class1 model 2. A digital model
// does not depend on it in this way: 0x1A in class0 is model 5, which newCodeplug builds in
// class1.
TEST(ModelTable, IdentifyModelFromCodeClassAndDigitalFlag) {
  struct Case {
    uint8_t modelRange, digitalByte;
    MemoryClass memoryClass;
    int model, range;
    bool digital;
  } cases[] = {
      {0x11, 0x00, MemoryClass::class0, 1, 1, false},
      {0x12, 0x00, MemoryClass::class1, 2, 2, false},
      {0x1A, 0x80, MemoryClass::class0, 5, 2, true},  // bit 3 (fast lock) is no part of the key
      {0x21, 0x00, MemoryClass::class0, 3, 3, false},
      {0x23, 0x9F, MemoryClass::class1, 6, 4, true},
      {0x63, 0x80, MemoryClass::class1, 99, 99, true},  // bit 6 is inside both masks
      {0x91, 0x00, MemoryClass::class0, 7, 1, false},
      {0x92, 0x00, MemoryClass::class1, 8, 2, false},
      {0xA3, 0x00, MemoryClass::class0, 9, 4, false},
      {0xA1, 0x00, MemoryClass::class1, 10, 3, false},
      {0x91, 0x80, MemoryClass::class0, 11, 1, true},
      {0xA3, 0x80, MemoryClass::class1, 12, 4, true},
      {0x31, 0x00, MemoryClass::class1, 99, 99, false},  // unknown code, key 0x31
      {0x13, 0x00, MemoryClass::class1, 2, 99, false},   // VHF with range code 3
      {0x22, 0x80, MemoryClass::class1, 6, 99, true},    // UHF with range code 2
      {0x00, 0x00, MemoryClass::class0, 99, 99, false},
  };
  for (const Case& c : cases) {
    CodeplugSession s;
    s.image.internal[InternalMap::kModelRange] = c.modelRange;
    s.image.internal[InternalMap::kDigitalEncryption] = c.digitalByte;
    s.memoryClass = c.memoryClass;
    s.model = identifyModel(s.image, s.memoryClass);
    // Model and range can fail separately. For 0x13 the model code is known and gives model 2,
    // while only the range becomes 99; an unknown code such as 0x31 makes both 99.
    EXPECT_EQ(s.model.model, c.model) << std::hex << int(c.modelRange);
    EXPECT_EQ(s.model.range, c.range) << std::hex << int(c.modelRange);
    EXPECT_EQ(s.model.digital, c.digital) << std::hex << int(c.modelRange);
  }
}

TEST(ModelTable, RangeOfAModelAndRangeByteIgnoresTheModelAndSynthesizerBits) {
  const struct {
    uint8_t byte;
    int range;
  } cases[] = {{0x11, 1},
               {0x9A, 2},
               {0xA1, 3},
               {0x2B, 4},
               {0x13, kInvalidSelection},
               {0x00, kInvalidSelection},
               {0x31, kInvalidSelection}};
  // For 0x9A, dropping bits 7 and 3 leaves 0x12, which is range 2. Bits 4 and 5 must still count,
  // since they tell the bands apart.
  for (const auto& c : cases) EXPECT_EQ(rangeOfModelRangeByte(c.byte), c.range) << int{c.byte};
}

TEST(ModelTable, TextsOfModelsAndRanges) {
  EXPECT_EQ(modelNumberText(0), "");
  // The invalid texts are padded to the width of the real ones, 14 characters for a model and 11
  // for a range. 0 means nothing chosen yet and gives an empty text.
  EXPECT_EQ(modelNumberText(99), "INVALID       ");
  EXPECT_EQ(modelNumberText(1), "QTR-DVS056-A00");
  EXPECT_EQ(modelNumberText(12), "QTR-TUX128-A00");
  EXPECT_EQ(modelNumberText(13), "INVALID       ");
  EXPECT_EQ(ModelTable[0].description, " 56 MODE,  8 ZONE VHF DASH MOUNT");
  EXPECT_EQ(rangeText(0), "");
  EXPECT_EQ(rangeText(2), "146-174 MHz");
  EXPECT_EQ(rangeText(4), "440-470 MHz");
  EXPECT_EQ(rangeText(99), "INVALID    ");
  for (int m = 1; m <= 12; ++m) {
    const bool vhf = m == 1 || m == 2 || m == 5 || m == 7 || m == 8 || m == 11;
    // Ranges 1 and 2 belong to VHF, 3 and 4 to UHF, so each model fits exactly two ranges.
    EXPECT_EQ(rangeFitsModel(m, 1), vhf) << m;
    EXPECT_EQ(rangeFitsModel(m, 2), vhf) << m;
    EXPECT_EQ(rangeFitsModel(m, 3), !vhf) << m;
    EXPECT_EQ(rangeFitsModel(m, 4), !vhf) << m;
    EXPECT_EQ(ModelTable[m - 1].digital, m == 5 || m == 6 || m == 11 || m == 12) << m;
  }
  // Starts from nonzero values so that the zeros can come only from the call.
  ModelSelection sel{7, 2, true};
  resetModelSelection(sel);
  EXPECT_EQ(sel.model, 0);
  EXPECT_EQ(sel.range, 0);
}

TEST(CreateCodeplug, DigitalVhfModelWithUpperRange) {
  auto s = newCodeplug(5, 2);
  const auto& in = s->image.internal;
  ASSERT_TRUE(s->haveCodeplug);
  EXPECT_EQ(s->memoryClass, MemoryClass::class1);
  // Model code 0x10 with range code 2; being digital is stored apart from it, as 0x80 in byte
  // 0x9F.
  EXPECT_EQ(in[0x13], 0x12);
  EXPECT_EQ(in[0x9F], 0x80);
  EXPECT_EQ(s->model.model, 5);
  EXPECT_EQ(s->model.range, 2);
  EXPECT_TRUE(s->model.digital);
  EXPECT_EQ(in[InternalMap::kZoneCount], 24);
  for (int z = 1; z <= 24; ++z) {
    // The length is given because the name fills a fixed field of 8 characters, padded with
    // blanks.
    const std::string name(s->working.zone(z).name().data(), 8);
    EXPECT_EQ(name, std::string("ZONE ") + char('A' + z - 1) + "  ");
  }
  EXPECT_EQ(in[InternalMap::kModeCount], 1);
  EXPECT_EQ(in[InternalMap::kModeCountCopy], 1);
  const ModeEntry& mode = s->working.mode(1);
  EXPECT_TRUE(mode.isBlank());
  EXPECT_EQ(std::string(mode.name().data(), 8), "MODE 1  ");
  // 60 seconds in 4 units makes 15 seconds a unit.
  EXPECT_EQ(mode.timerUnits(), 4);  // 60 seconds
  // This length holds for one mode; each further mode adds a byte to the zone record.
  EXPECT_EQ(s->working.zoneRecordLength, 17);
  EXPECT_EQ(s->working.modeRecordLength, 23);
  EXPECT_EQ(in[InternalMap::kZoneRecordLength], 17);
  EXPECT_EQ(in[InternalMap::kModeRecordLength], 23);
  EXPECT_EQ(readWord(s->working.header.data(), 0), 0x5FFF);
  // Both words are absolute addresses in the internal EEPROM, whose 512 bytes end at 0xB7FF and so
  // start at 0xB600: 0xB600 + 0x16E is the feature list, 0xB600 + 0xC0 the control table.
  EXPECT_EQ(readWord(s->working.header.data(), 0x10), 0xB76E);
  EXPECT_EQ(readWord(s->working.header.data(), 0x12), 0xB6C0);
  EXPECT_EQ(s->options, OptionSet{});
}

TEST(CreateCodeplug, UhfTrunkModelInClassZero) {
  auto s = newCodeplug(9, 4);
  const auto& in = s->image.internal;
  // Code 0xA0 with range code 3, which in the UHF band stands for range 4.
  EXPECT_EQ(in[0x13], 0xA3);
  EXPECT_EQ(in[0x9F], 0x00);
  EXPECT_EQ(s->memoryClass, MemoryClass::class0);
  EXPECT_EQ(in[InternalMap::kZoneCount], 8);
  // Both record lengths depend on the memory class: 16 and 19 here, 17 and 23 in class1.
  EXPECT_EQ(s->working.zoneRecordLength, 16);
  EXPECT_EQ(s->working.modeRecordLength, 19);
  EXPECT_EQ(readWord(s->working.header.data(), 0), 0x47FF);
}

TEST(CreateCodeplug, InternalImageTablesAndDefaults) {
  auto s = newCodeplug(2, 1);
  const auto& in = s->image.internal;
  // The bytes the internal map gives a value for a new codeplug.
  const std::pair<int, int> expected[] = {
      {0x00, 0xB7}, {0x01, 0xFF}, {0x05, 0xA0}, {0x06, 0x0C}, {0x07, 0x01}, {0x08, 1},
      {0x09, 23},   {0x0A, 0x19}, {0x0B, 0x04}, {0x0C, 0x1F}, {0x0D, 0x14}, {0x0E, 0x01},
      {0x0F, 1},    {0x10, 0x80}, {0x11, 0x07}, {0x13, 0x11}, {0x14, 0xC0}, {0x15, 0xA0},
      {0x19, 24},   {0x1A, 17},   {0x1F, 0x02}, {0x28, 0xC0}, {0x2B, 0x0C}, {0x2C, 0x59},
      {0x2D, 0x0A}, {0x80, 0x28}, {0x81, 0x32}, {0x82, 0x3D}, {0x83, 0x96}, {0x84, 0x28},
      {0x85, 0x1B}, {0x86, 0x03}, {0x87, 0x01}, {0x88, 0xC2}, {0x8A, 0x3F}, {0x8B, 0x03},
      {0x8C, 0xD0}, {0x8D, 0x01}, {0x8E, 0xF4}, {0x90, 0x7D}, {0x91, 0x01}, {0x92, 0xF4},
      {0x9C, 0x40}, {0x9E, 0x07}, {0xA1, 0x31}};
  // Positions without an entry expect zero, so a stray write anywhere below the control table at
  // 0xC0 fails as well.
  std::array<uint8_t, 0xC0> want{};
  for (auto [at, value] : expected) want[at] = static_cast<uint8_t>(value);
  // Bytes 2 and 3 hold the stored checksum, which depends on the rest of the image and is not a
  // default.
  for (int at = 0; at < 0xC0; ++at)
    if (at != 2 && at != 3) {
      EXPECT_EQ(in[at], want[at]) << std::hex << at;
    }
  // revision word: the third number of the program's version
  EXPECT_EQ(readWord(in.data(), 0xA2), kSoftwareVersion[2]);

  // Slot 10 expects 0, after which the rows run one behind the slots: slot 11 holds row 10 and
  // slot 22 row 21. Slots 23 to 27 and 29 expect 0 again, and slot 28 holds row 22.
  const int slots[29] = {1,  2,  3,  4,  5,  6,  7,  8, 9, 0, 10, 11, 12, 13, 14,
                         15, 16, 17, 18, 19, 20, 21, 0, 0, 0, 0,  0,  22, 0};
  for (int k = 1; k <= 29; ++k) EXPECT_EQ(slotRow(s->image, k), slots[k - 1]) << "slot " << k;
  EXPECT_EQ(featureRows(s->image), (std::vector<int>{1, 2, 3}));
  // The three features take 3 * 5 = 15 bytes; the rest must be zero up to the serial number at
  // 0x1F6, or the list would seem to go on.
  for (size_t i = 0x16E + 15; i < 0x1F6; ++i) EXPECT_EQ(in[i], 0) << i;
}

TEST(CreateCodeplug, EncodesDecodesAndDerivesTheDefaults) {
  auto s = newCodeplug(11, 1);
  // Has to come before computeChecksums: finishing may still change the image, and sums taken
  // earlier would no longer fit.
  finishEditing(*s);
  ASSERT_FALSE(s->imageProblem);
  EXPECT_TRUE(s->working.zone(1).hasMode(1));  // the zone fix-up puts mode 1 into zone A
  computeChecksums(s->image, s->memoryClass);
  auto loaded = loadImage(s->image);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->model.model, 11);
  EXPECT_EQ(loaded->model.range, 1);
  EXPECT_EQ(loaded->options, OptionSet{});
  // Checked on the loaded image, so this also shows that loading left the summed bytes as they
  // were.
  EXPECT_FALSE(verifyChecksums(loaded->image, loaded->memoryClass));
}

TEST(CreateCodeplug, NothingWithoutModelOrRange) {
  struct Case {
    int model, range;
    const char* message;
  } cases[] = {{0, 0, "Model number not entered-can't create"},
               {0, 2, "Model number not entered-can't create"},
               {7, 0, "Freq. range not entered - can't create"}};
  for (const Case& c : cases) {
    CodeplugSession s;
    s.model.model = c.model;
    s.model.range = c.range;
    // The zeros say that no model or range held before. With both missing, the model is reported
    // first.
    const CreateOutcome out = createOrChange(s, 0, 0);
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->line1, c.message);
    EXPECT_FALSE(out.retry);
    EXPECT_FALSE(out.created);
    EXPECT_FALSE(s.haveCodeplug);
    // A refused creation must leave the image as empty as a new one.
    EXPECT_EQ(s.image.internal, CodeplugImage{}.internal);
  }
}

TEST(ChangeModel, UnknownModelCodeRefusesEveryModel) {
  auto created = newCodeplug(2, 1);
  created->image.internal[InternalMap::kModelRange] = 0x31;  // model code 0x30
  // The byte is changed only in the image; loading it again is what turns the unknown code into
  // model 99.
  finishEditing(*created);
  auto s = loadImage(created->image);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->model.model, 99);
  EXPECT_EQ(modelNumberText(s->model.model), "INVALID       ");
  const CodeplugImage before = s->image;
  for (int m = 1; m <= 24; ++m) {
    // choosing a model clears the range; a range of its band may follow
    s->model.model = (m - 1) % 12 + 1;
    // The first 12 rounds leave the range empty, the next 12 give one that fits: round 15 is model
    // 3 with range 3. The answer is the same in both halves, so the model change is refused before
    // a missing range is noticed.
    s->model.range = m <= 12 ? 0 : (rangeFitsModel(m - 12, 1) ? 1 : 3);
    const CreateOutcome out = createOrChange(*s, 99, 99);
    ASSERT_TRUE(out.message) << m;
    EXPECT_EQ(out.message->line1, "Model number change not allowed.");
    EXPECT_TRUE(out.retry);
    // The refusal has put back the 99 passed in as the earlier model, so the next round starts
    // from the same state.
    EXPECT_EQ(s->model.model, 99);
    EXPECT_EQ(s->model.range, 99);
    EXPECT_EQ(s->image.internal, before.internal);
  }
}

TEST(ChangeModel, ModelChangeRefusedRangeChangeRefusedAbove2) {
  auto s = newCodeplug(4, 3);
  // Model 2 with range 1 is a valid pair, so the refusal is about changing the model and not about
  // a bad combination.
  s->model.model = 2;
  s->model.range = 1;
  CreateOutcome out = createOrChange(*s, 4, 3);
  EXPECT_EQ(out.message->line1, "Model number change not allowed.");
  EXPECT_EQ(s->model.model, 4);
  EXPECT_EQ(s->model.range, 3);

  s->model.range = 4;  // UHF never changes its range
  out = createOrChange(*s, 4, 3);
  EXPECT_EQ(out.message->line1, "Frequency range change not allowed.");
  EXPECT_TRUE(out.retry);
  EXPECT_EQ(s->model.range, 3);
  EXPECT_EQ(s->image.internal[0x13], 0x21);

  // Code 0x20 is still known, so the model stays 4 and only the range is lost. Even choosing a
  // proper UHF range is then refused, and 99 comes back.
  s->image.internal[0x13] = 0x24;  // unknown key: range 99
  s->model = identifyModel(s->image, s->memoryClass);
  ASSERT_EQ(s->model.range, 99);
  s->model.range = 3;
  out = createOrChange(*s, 4, 99);
  EXPECT_EQ(out.message->line1, "Frequency range change not allowed.");
  EXPECT_EQ(s->model.range, 99);

  // the same model again, its range cleared: the codeplug's range comes back
  s->image.internal[0x13] = 0x21;
  // A missing range gives a message but no retry, unlike a refused change.
  s->model.range = 0;
  out = createOrChange(*s, 4, 3);
  EXPECT_EQ(out.message->line1, "Freq. range not entered - can't create");
  EXPECT_FALSE(out.retry);
  EXPECT_EQ(s->model.model, 4);
  EXPECT_EQ(s->model.range, 3);

  // leaving with nothing changed is no change at all
  auto t = newCodeplug(8, 2);
  // The image is kept to show that an unchanged choice is not taken as a reason to build the
  // codeplug anew.
  const CodeplugImage before = t->image;
  out = createOrChange(*t, 8, 2);
  EXPECT_FALSE(out.message);
  EXPECT_FALSE(out.retry);
  EXPECT_EQ(t->image.internal, before.internal);
}

TEST(ChangeModel, VhfRangeChangeRecodesVcoBitsAndBack) {
  auto s = newCodeplug(2, 1);
  WorkingCodeplug& w = s->working;
  // mode 1 on 156.550 MHz both ways, mode 2 transmit only, mode 3 blank
  for (int m = 2; m <= 3; ++m) {
    // Modes are added one at a time, with the count in the image raised after each, so both sides
    // agree before the next one.
    addMode(w, s->image, s->options, m);
    setModeCount(s->image, m);
  }
  w.mode(1).setRxWord(encodeSynthWord(156.55, Direction::receive, 1).word);
  w.mode(1).setTxWord(encodeSynthWord(156.55, Direction::transmit, 1).word);
  w.mode(2).setTxWord(encodeSynthWord(150.0, Direction::transmit, 1).word);
  ASSERT_EQ(w.mode(1).rxWord(), (SynthWord{0x77, 0x6A, 0xC2}));
  w.mode(1).bytes[0] |= 0x08;  // the low-filter bit stays as it is
  // Copied by value after the filter bit is set, so the way back is compared with that bit
  // included.
  const std::array<ModeEntry, 3> range1{w.mode(1), w.mode(2), w.mode(3)};

  s->model.range = 2;
  const CreateOutcome out = createOrChange(*s, 2, 1);
  EXPECT_FALSE(out.message);
  EXPECT_EQ(s->image.internal[0x13], 0x12);
  EXPECT_EQ(s->model.range, 2);
  // With the filter bit the first byte was 0x7F; 0x7F & 0x3B = 0x3B, and 0x3B | 0xC4 = 0xFF.
  // Without that bit it would be 0xF7. The other two bytes carry no range bits and stay.
  EXPECT_EQ(w.mode(1).rxWord(), (SynthWord{0xFF, 0x6A, 0xC2}));  // 0x77 & 0x3B | 0xC4, filter bit
  EXPECT_EQ(w.mode(1).txWord(), encodeSynthWord(156.55, Direction::transmit, 2).word);
  EXPECT_NE(w.mode(1).txWord(), range1[0].txWord());
  // A blank word has to be passed over; setting range bits in it would make an unused receive side
  // look programmed.
  EXPECT_EQ(w.mode(2).rxWord(), kBlankSynthWord);
  EXPECT_EQ(w.mode(2).txWord(), encodeSynthWord(150.0, Direction::transmit, 2).word);
  EXPECT_TRUE(w.mode(3).isBlank());

  s->model.range = 1;
  // The earlier range is now 2. The bytes of all three modes must return exactly, so the recoding
  // may lose nothing.
  createOrChange(*s, 2, 2);
  EXPECT_EQ(s->image.internal[0x13], 0x11);
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(w.mode(m).bytes, range1[m - 1].bytes) << m;
}

TEST(ChangeModel, RevisionIsTheProgramsThirdVersionNumber) {
  // The test of the internal image reads word 0xA2 against the same version number, so the
  // constant and the stored word cannot drift apart unnoticed.
  EXPECT_EQ(kNewCodeplugRevision, kSoftwareVersion[2]);
}

}  // namespace
}  // namespace qtr
