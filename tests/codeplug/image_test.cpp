/*
 * Checks the raw EEPROM images byte by byte: size words, the two checksums, the feature list and
 * the control table. The tests build an image in memory, set a few bytes directly or through
 * imageWithZoneBlockAt, and compare the bytes or messages that come back. Order matters in the
 * checksum tests: computeChecksums has to run before a byte is altered, because a stored sum of
 * zero is accepted unchecked. The list tests read the list back with featureRows and also look at
 * the bytes around it, since a wrong move there would damage the serial number.
 */
#include "codeplug/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "codeplug/templates.h"

namespace qtr {
namespace {

// The fills start at 4 and 10, so the words written first survive and both stored checksums stay
// 0. The nonzero filler makes a sum over the wrong range come out different. The zone block
// address is absolute: offset 150 is stored as 0x4000 + 150 = 0x4096.
CodeplugImage imageWithZoneBlockAt(size_t zoneOffset) {
  CodeplugImage image;
  writeWord(image.internal.data(), 0, kInternalSizeValue);
  writeWord(image.external.data(), 0, 0x5FFF);
  writeWord(image.external.data(), ExternalHeader::kZoneBlock,
            static_cast<uint16_t>(zoneOffset + kExternalBase));
  for (size_t i = 4; i < kInternalSize; ++i) image.internal[i] = static_cast<uint8_t>(i * 7);
  for (size_t i = 10; i < 200; ++i) image.external[i] = static_cast<uint8_t>(i * 3);
  return image;
}

// The words are last addresses: 0x47FF is 0x4000 + 2047, the end of a 2048-byte EEPROM. For an
// unknown word the test expects class1 along with the message.
TEST(ImageChecks, SizeWords) {
  struct Case {
    uint16_t word;
    bool ok;
    MemoryClass found;
  } cases[] = {{0x47FF, true, MemoryClass::class0},
               {0x5FFF, true, MemoryClass::class1},
               {0x4800, false, MemoryClass::class1},
               {0x0000, false, MemoryClass::class1}};
  for (const Case& c : cases) {
    CodeplugImage image;
    writeWord(image.external.data(), 0, c.word);
    MemoryClass mc = MemoryClass::class1;
    const MaybeMessage m = checkExternalSize(image, mc);
    EXPECT_EQ(!m, c.ok) << c.word;
    EXPECT_EQ(mc, c.found) << c.word;
    if (m) {
      EXPECT_EQ(m->line1, "Unknown external EEPROM size.");
    }
  }
  CodeplugImage image;
  EXPECT_EQ(checkInternalSize(image)->line1, "Unknown internal EEPROM size.");
  writeWord(image.internal.data(), 0, 0xB7FF);
  EXPECT_FALSE(checkInternalSize(image));
}

TEST(ImageChecks, ChecksumSumsBigEndianWordsFromOffsetFour) {
  CodeplugImage image;
  image.internal[4] = 0x12;
  image.internal[5] = 0x34;
  image.internal[511] = 0x01;  // odd end offset: added unshifted
  image.internal[510] = 0xFF;
  // The total wraps at 16 bits: 0x1234 + 0xFF01 = 0x11135, kept as 0x1135.
  EXPECT_EQ(internalChecksum(image), static_cast<uint16_t>(0x1234 + 0xFF00 + 0x01));
  // The external sum ends before the zone block: offset 11 is its last byte.
  writeWord(image.external.data(), ExternalHeader::kZoneBlock, 0x400C);
  image.external[4] = 0x40;  // the header's own bytes count from offset 4
  image.external[11] = 0x05;
  image.external[12] = 0x77;  // zone block: not covered
  // Byte 4 gives 0x4000, the zone block address itself 0x400C and byte 11 gives 0x05, together
  // 0x8011. Covering byte 12 would add 0x7700.
  EXPECT_EQ(externalChecksum(image, MemoryClass::class1),
            static_cast<uint16_t>(0x4000 + 0x4000 + 0x0C + 0x05));
}

TEST(ImageChecks, ChecksumRules) {
  struct Case {
    const char* what;
    bool internalImage;
    size_t offset;
    const char* message;  // nullptr: still accepted
  } cases[] = {
      {"zone block byte", false, 150, nullptr},
      {"last byte before the zone block", false, 149, "Bad check sum in external EEPROM."},
      {"header byte at offset 4", false, 4, "Bad check sum in external EEPROM."},
      {"size word not covered", false, 1, nullptr},
      {"internal byte", true, 300, "Bad check sum in internal EEPROM."},
      {"internal last byte", true, 511, "Bad check sum in internal EEPROM."},
  };
  for (const Case& c : cases) {
    CodeplugImage image = imageWithZoneBlockAt(150);
    computeChecksums(image, MemoryClass::class1);
    // The untouched image has to pass first, so that a later message can come only from the
    // altered byte.
    EXPECT_FALSE(verifyChecksums(image, MemoryClass::class1)) << c.what;
    uint8_t* bytes = c.internalImage ? image.internal.data() : image.external.data();
    // XOR with a nonzero value changes the byte whatever the filler put there, and one changed
    // byte always changes a 16-bit sum. In the size word row 0x5FFF becomes 0x5FA5 and still
    // passes, as verifyChecksums does not judge the size.
    bytes[c.offset] ^= 0x5A;
    const MaybeMessage m = verifyChecksums(image, MemoryClass::class1);
    if (c.message) {
      ASSERT_TRUE(m) << c.what;
      EXPECT_EQ(m->line1, c.message) << c.what;
    } else {
      EXPECT_FALSE(m) << c.what;
    }
  }
}

TEST(ImageChecks, StoredZeroIsNotCheckedAndInternalComesFirst) {
  CodeplugImage image = imageWithZoneBlockAt(150);
  EXPECT_FALSE(verifyChecksums(image, MemoryClass::class1));  // both stored sums are 0
  writeWord(image.external.data(), ExternalHeader::kChecksum, 0x1111);
  EXPECT_EQ(verifyChecksums(image, MemoryClass::class1)->line1,
            "Bad check sum in external EEPROM.");
  // Now both stored sums are wrong, so the message shows which image is checked first.
  writeWord(image.internal.data(), InternalMap::kChecksum, 0x1111);
  EXPECT_EQ(verifyChecksums(image, MemoryClass::class1)->line1,
            "Bad check sum in internal EEPROM.");
}

TEST(ImageChecks, ExternalSumStaysInsideTheClassEeprom) {
  // A zone block address far beyond the EEPROM: only the EEPROM is summed.
  CodeplugImage image = imageWithZoneBlockAt(0x3FFF);
  // The stored address is 0x3FFF + 0x4000 = 0x7FFF, past the end of either EEPROM, so the memory
  // class has to limit the sum.
  const uint16_t before = externalChecksum(image, MemoryClass::class0);
  image.external[3000] = 0x99;  // beyond 2048 bytes
  EXPECT_EQ(externalChecksum(image, MemoryClass::class0), before);
  // In class1 byte 3000 lies inside the EEPROM; at an even offset it adds 0x9900.
  EXPECT_NE(externalChecksum(image, MemoryClass::class1), before);
  // A zone block address below offset 5 covers nothing.
  CodeplugImage low = imageWithZoneBlockAt(0);
  // An address below the external base must not wrap into a huge length when the base is taken
  // away; the filler from byte 10 on would then show up in the sum.
  writeWord(low.external.data(), ExternalHeader::kZoneBlock, 0x0000);
  EXPECT_EQ(externalChecksum(low, MemoryClass::class1), 0);
}

// The FeatureList as rows of the template.
std::vector<int> featureRows(const CodeplugImage& image) {
  std::vector<int> rows;
  for (int e = 0; e < InternalMap::kFeatureEntries; ++e) {
    const uint8_t* entry = image.internal.data() + InternalMap::kFeatureList + e * 5;
    // Byte 3 is the end mark: zero there ends the list even when other bytes of the entry are set.
    if (entry[3] == 0) break;
    // Row 0 stays when the five bytes equal none of the 13 template rows.
    int row = 0;
    for (int r = 1; r <= 13; ++r)
      if (std::equal(entry, entry + 5, FeatureTemplate[r - 1].begin())) row = r;
    rows.push_back(row);
  }
  return rows;
}

TEST(FeatureList, CreatedListAddAndRemove) {
  struct Case {
    std::vector<int> added;
    int removed;
    std::vector<int> left;
  } cases[] = {
      {{1, 2, 3}, 0, {1, 2, 3}},        // a created codeplug's list
      {{1, 2, 3}, 7, {1, 2, 3}},        // absent: nothing changes
      {{1, 8, 2, 8, 3}, 8, {1, 2, 3}},  // doubled: both go
      {{8, 8}, 8, {}},
      {{1, 2, 3, 13}, 13, {1, 2, 3}},  // the last entry
      {{4, 1, 2}, 4, {1, 2}},          // the first entry
  };
  for (const Case& c : cases) {
    CodeplugImage image;
    for (int row : c.added) EXPECT_TRUE(addFeature(image, row));
    const auto before = image.internal;
    removeFeature(image, c.removed);
    EXPECT_EQ(featureRows(image), c.left);
    // Everything after the list is zero, up to the serial number.
    const size_t end = InternalMap::kFeatureList + c.left.size() * 5;
    for (size_t i = end; i < InternalMap::kSerialNumber; ++i) EXPECT_EQ(image.internal[i], 0) << i;
    // Equal lengths mean nothing was removed, so the whole image has to be unchanged, not just the
    // list.
    if (c.left.size() == c.added.size()) {
      EXPECT_EQ(image.internal, before);
    }
  }
}

TEST(FeatureList, RemovingClearsTheTwoPlacesAfterTheLastMovedEntry) {
  // An image from elsewhere whose terminator holds other bytes than byte 3.
  CodeplugImage image;
  for (int row : {1, 2, 3}) addFeature(image, row);
  uint8_t* terminator = image.internal.data() + InternalMap::kFeatureList + 3 * 5;
  // Byte 3 stays zero, so the list still ends after three entries. Removing row 2 moves row 3 from
  // offset 10 to offset 5; offsets 10 to 19 must then be cleared, these stray bytes included.
  terminator[0] = 0x01;
  terminator[1] = 0x0A;
  removeFeature(image, 2);
  EXPECT_EQ(featureRows(image), (std::vector<int>{1, 3}));
  for (size_t i = InternalMap::kFeatureList + 10; i < InternalMap::kFeatureList + 20; ++i)
    EXPECT_EQ(image.internal[i], 0) << i;
}

TEST(FeatureList, FullListRefusesAndSerialNumberIsNeverTouched) {
  CodeplugImage image;
  for (size_t i = InternalMap::kSerialNumber; i < kInternalSize; ++i) image.internal[i] = 'S';
  // The loop ends only when addFeature returns false. 1 + added % 13 stays within rows 1 to 13, so
  // the refusal comes from the full list and not from the row number.
  int added = 0;
  while (addFeature(image, 1 + added % 13)) ++added;
  EXPECT_EQ(added, InternalMap::kFeatureEntries - 1);  // one zero entry always ends the list
  EXPECT_FALSE(addFeature(image, 0));
  EXPECT_FALSE(addFeature(image, 14));
  for (size_t i = InternalMap::kSerialNumber; i < kInternalSize; ++i)
    EXPECT_EQ(image.internal[i], 'S');
  // A list with no zero entry at all (an image from elsewhere).
  for (size_t i = InternalMap::kFeatureList; i < InternalMap::kSerialNumber; ++i)
    image.internal[i] = 0x01;
  removeFeature(image, 1);  // 01 01 is no row; nothing matches "01 0A"
  // The first entry now starts with 01 0A, so this call can find something to remove. With no end
  // mark to stop at, moving entries up must still end before the serial number.
  image.internal[InternalMap::kFeatureList + 1] = 0x0A;
  removeFeature(image, 1);
  for (size_t i = InternalMap::kSerialNumber; i < kInternalSize; ++i)
    EXPECT_EQ(image.internal[i], 'S');
}

TEST(ControlTable, SlotsGetTemplateRows) {
  CodeplugImage image;
  // The row comes first, the slot second. Slots are 6 bytes from 0xC0 on, so slot 29 starts at
  // 0xC0 + 28 * 6 = 0x168.
  EXPECT_TRUE(assignControlSlot(image, 29, 29));
  EXPECT_EQ(image.internal[0x168], 0x03);
  EXPECT_EQ(image.internal[0x169], 0x08);
  EXPECT_TRUE(assignControlSlot(image, 10, 1));
  EXPECT_EQ(image.internal[0xC0 + 5], 0x0C);
  const auto before = image.internal;
  // Row 32 and slots 30 and 0 lie outside the tables; a refused call must not change a byte.
  EXPECT_FALSE(assignControlSlot(image, 32, 1));
  EXPECT_FALSE(assignControlSlot(image, 0, 30));
  EXPECT_FALSE(assignControlSlot(image, 0, 0));
  EXPECT_EQ(image.internal, before);
}

}  // namespace
}  // namespace qtr
