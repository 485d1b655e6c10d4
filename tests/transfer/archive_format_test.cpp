/*
 * Checks the archive layout: 512 bytes of internal image, 2048 or 8192 of external image, 80 of
 * description and two trailer words. Most tests encode a sample image, then damage, shorten or
 * lengthen the bytes and decode them into an image whose earlier contents are known, which shows
 * both what the decoder wrote and what it left alone. decodeArchive returns a message on failure
 * and nothing on success. The memory class it sets starts out as the opposite of the right one, so
 * that a missing assignment shows.
 */
#include "transfer/archive_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qtr {
namespace {

// Builds an image in which misplaced bytes show: the two EEPROM images follow different patterns,
// and the two bytes of each trailer word differ.
CodeplugImage sampleImage(bool large) {
  CodeplugImage image;
  for (size_t i = 0; i < kInternalSize; ++i) image.internal[i] = static_cast<uint8_t>(i * 7 + 1);
  // The whole buffer is filled even for the small size, so the encoder has something beyond 2048
  // bytes that it must leave out.
  for (size_t i = 0; i < kExternalBufferSize; ++i)
    image.external[i] = static_cast<uint8_t>(i * 13 + 5);
  // The size words go in after the patterns, which would otherwise overwrite them. In the external
  // word 0x47FF stands for 2048 bytes and 0x5FFF for 8192.
  writeWord(image.internal.data(), 0, 0xB7FF);
  writeWord(image.external.data(), 0, large ? 0x5FFF : 0x47FF);
  std::memset(image.description.data(), 'X', kDescriptionSize);
  // The zero byte inside the text makes sure that all 80 bytes are stored, not just a string up to
  // its end.
  std::memcpy(image.description.data(), "FLEET 7\0junk", 12);
  image.trailerWords = {0x0102, 0xA0B0};
  return image;
}

TEST(ArchiveFormat, FileIsTheFieldsByteForByte) {
  for (const bool large : {false, true}) {
    const CodeplugImage image = sampleImage(large);
    const size_t e = large ? 8192 : 2048;
    const MemoryClass mc = large ? MemoryClass::class1 : MemoryClass::class0;
    const std::vector<uint8_t> bytes = encodeArchive(image, mc);
    ASSERT_EQ(bytes.size(), large ? kArchiveSizeLarge : kArchiveSizeSmall);
    // The size word 0xB7FF is stored high byte first, unlike the trailer words.
    EXPECT_EQ(bytes[0], 0xB7);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(0, std::memcmp(bytes.data(), image.internal.data(), 512));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 512, image.external.data(), e));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 512 + e, image.description.data(), 80));
    // Trailer words little-endian.
    EXPECT_EQ(bytes[592 + e], 0x02);
    EXPECT_EQ(bytes[593 + e], 0x01);
    EXPECT_EQ(bytes[594 + e], 0xB0);
    EXPECT_EQ(bytes[595 + e], 0xA0);

    CodeplugImage back;
    MemoryClass length = large ? MemoryClass::class0 : MemoryClass::class1;
    EXPECT_FALSE(decodeArchive(bytes, back, length));
    EXPECT_EQ(length, mc);
    EXPECT_EQ(back.internal, image.internal);
    EXPECT_TRUE(
        std::equal(back.external.begin(), back.external.begin() + e, image.external.begin()));
    EXPECT_EQ(back.description, image.description);
    EXPECT_EQ(back.trailerWords, image.trailerWords);
    // The sample has 5 at this place (2048 * 13 + 5, modulo 256), so a 0 shows that it did not
    // pass through the file.
    if (!large) {
      EXPECT_EQ(back.external[2048], 0);  // never read for a 2 KiB EEPROM
    }
  }
}

TEST(ArchiveFormat, SizeWordsAreCheckedBeforeThePartsTheySize) {
  const std::vector<uint8_t> good = encodeArchive(sampleImage(false), MemoryClass::class0);
  struct Case {
    size_t offset;
    uint8_t value;
    const char* message;
    size_t internalBytesRead;  // 2: only the size word; 512: the whole internal image
  };
  // Each case spoils one byte of a size word, high or low, so both bytes must be compared.
  const Case cases[] = {
      {0, 0xB6, "Unknown internal EEPROM size.", 2},
      {1, 0xFE, "Unknown internal EEPROM size.", 2},
      {512, 0x5F, "Unknown external EEPROM size.", 512},  // 0x5F00
      {513, 0xFE, "Unknown external EEPROM size.", 512},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    bytes[c.offset] = c.value;
    // With the old low byte 0xFF the word would become 0x5FFF, the valid large size, and the case
    // would no longer test an unknown one.
    if (c.offset == 512) bytes[513] = 0x00;
    CodeplugImage image;
    MemoryClass length = MemoryClass::class1;
    const MaybeMessage m = decodeArchive(bytes, image, length);
    ASSERT_TRUE(m) << c.offset;
    EXPECT_EQ(m->line1, c.message);
    EXPECT_EQ(length, MemoryClass::class1);  // the class is left as it was
    // Nothing beyond the size word that failed was read.
    if (c.internalBytesRead == 2) {
      // The file has 2 * 7 + 1 = 15 here, so 0 means the byte was not copied.
      EXPECT_EQ(image.internal[2], 0);
    } else {
      // The internal image is already in place when the external size word fails, so a refused
      // file can leave the image partly changed. A file that is too short, tested next, changes
      // nothing.
      EXPECT_EQ(image.internal[511], good[511]);
      EXPECT_EQ(image.external[2], 0);
    }
  }
}

TEST(ArchiveFormat, FileEndingInsideItsImagesIsIncompleteAndChangesNothing) {
  for (const bool large : {false, true}) {
    const MemoryClass mc = large ? MemoryClass::class1 : MemoryClass::class0;
    const size_t e = large ? 8192 : 2048;
    const std::vector<uint8_t> good = encodeArchive(sampleImage(large), mc);
    // The lengths lie around the borders: within and just after each size word, one byte short of
    // the internal image, exactly at its end, and one byte short of both images (2559 or 8703).
    for (const size_t length : {size_t{0}, size_t{1}, size_t{2}, size_t{300}, size_t{511},
                                size_t{512}, size_t{513}, size_t{514}, size_t{600}, 512 + e - 1}) {
      CodeplugImage image;
      // The file has other values at these places, 0x24 and 0x46, so even a partial copy would be
      // noticed.
      image.internal[5] = 0xAA;  // what the reset left
      image.external[5] = 0xBB;
      image.trailerWords = {1, 0};
      const CodeplugImage before = image;
      MemoryClass memoryClass = large ? MemoryClass::class0 : MemoryClass::class1;
      const MemoryClass classBefore = memoryClass;
      const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(length));
      const MaybeMessage m = decodeArchive(cut, image, memoryClass);
      ASSERT_TRUE(m) << length;
      EXPECT_EQ(m->line1, "Archive file is incomplete.") << length;
      EXPECT_EQ(image.internal, before.internal) << length;
      EXPECT_EQ(image.external, before.external) << length;
      EXPECT_EQ(image.trailerWords, before.trailerWords) << length;
      EXPECT_EQ(memoryClass, classBefore) << length;
    }
  }
}

// Once both images are complete, a short file is accepted. Bytes missing from the description or
// trailer keep the values the caller put there, so those must be set before decoding.
TEST(ArchiveFormat, FileEndingInTheDescriptionOrTrailerKeepsTheRestAsItWas) {
  const std::vector<uint8_t> good = encodeArchive(sampleImage(false), MemoryClass::class0);
  CodeplugImage image;
  image.description.fill(' ');
  image.description[78] = '\0';
  image.description[79] = '\0';
  image.trailerWords = {1, 0};
  MemoryClass length = MemoryClass::class1;
  // Ends one byte into the first trailer word.
  const std::vector<uint8_t> cut(good.begin(), good.begin() + 512 + 2048 + 80 + 1);
  EXPECT_FALSE(decodeArchive(cut, image, length));
  // The word was 0x0001. The file's single byte 0x02, the low half of 0x0102, replaces the 0x01
  // and gives 0x0002.
  EXPECT_EQ(image.trailerWords[0], 0x0002);  // low byte from the file, high byte kept
  EXPECT_EQ(image.trailerWords[1], 0);
  EXPECT_EQ(length, MemoryClass::class0);
  // Ends inside the description: the images are whole, the trailer kept.
  CodeplugImage second;
  second.description.fill('-');
  second.trailerWords = {1, 0};
  // Three bytes of the description remain, F, L and E; the dashes after them come from the fill
  // above.
  const std::vector<uint8_t> shorter(good.begin(), good.begin() + 512 + 2048 + 3);
  EXPECT_FALSE(decodeArchive(shorter, second, length));
  EXPECT_EQ(second.external[2047], good[512 + 2047]);
  EXPECT_EQ(std::string(second.description.data(), 5), "FLE--");
  EXPECT_EQ(second.trailerWords, (std::array<uint16_t, 2>{1, 0}));
  // A wrong size word is still named before the file's end is: the rest
  // of the image is never read.
  std::vector<uint8_t> badSize(good.begin(), good.begin() + 100);
  badSize[1] = 0xFE;
  CodeplugImage third;
  const MaybeMessage m = decodeArchive(badSize, third, length);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->line1, "Unknown internal EEPROM size.");
}

TEST(ArchiveFormat, BytesAfterTheLastFieldAreIgnored) {
  std::vector<uint8_t> bytes = encodeArchive(sampleImage(false), MemoryClass::class0);
  // The file is now 7644 bytes long, yet it still decodes as the small class: the size word
  // decides, not the file length.
  bytes.resize(bytes.size() + 5000, 0xEE);
  CodeplugImage image;
  MemoryClass length = MemoryClass::class1;
  EXPECT_FALSE(decodeArchive(bytes, image, length));
  EXPECT_EQ(image.trailerWords[1], 0xA0B0);
  // The surplus bytes must not run on into the unused part of the external buffer.
  EXPECT_EQ(image.external[2048], 0);
}

TEST(ArchiveFormat, Names) {
  EXPECT_EQ(archiveFullName('A', "FLEET_07"), "A:FLEET_07.qtr");
  EXPECT_EQ(archiveFullName('C', "ab9"), "C:AB9.qtr");
  // An empty name is not refused here. It gives 6 characters, one less than the shortest full name
  // such as C:A.qtr, so a caller can detect it by length.
  EXPECT_EQ(archiveFullName('C', ""), "C:.qtr");
  EXPECT_LT(archiveFullName('C', "").size(), kShortestFullName);
  EXPECT_EQ(archiveFullName('C', "A").size(), kShortestFullName);
  EXPECT_EQ(archiveNameOf("A:FLEET_07.qtr"), "A:FLEET_07");
  // A name without the extension comes back unchanged.
  EXPECT_EQ(archiveNameOf("A:FLEET"), "A:FLEET");

  // Accepted are one to eight letters, digits or underscores followed by the extension in any
  // case.
  for (const char* ok : {"A.qtr", "FLEET_07.QTR", "fleet_07.Qtr", "12345678.qtr", "_.qtr"})
    EXPECT_TRUE(isArchiveFileName(ok)) << ok;
  // Covers an empty name, nine characters, wrong or missing extensions, a hyphen, a space and a
  // byte outside ASCII, which must not pass as a letter.
  for (const char* bad : {".qtr", "123456789.qtr", "A.qt", "A.qtrx", "A-B.qtr", "A B.qtr", "A",
                          "A.txt", "A.qtr.bak", "A.$$$", "\xC4.qtr"})
    EXPECT_FALSE(isArchiveFileName(bad)) << bad;
}

}  // namespace
}  // namespace qtr
