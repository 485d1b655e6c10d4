/*
 * Spoils one thing at a time in the encoded fleet codeplug and compares the text with which the
 * file is refused. A changed count or block address is followed by new checksums, so that a stale
 * checksum cannot be the reason for the refusal. The later tests set the more tolerant loadArchive
 * against checkArchive and look at haveCodeplug after a refused load.
 */
#include "transfer/archive_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/archive_codeplug.h"

namespace qtr {
namespace {

using testing::archiveBytes;
using testing::fleetCodeplug;

std::vector<uint8_t> soundFile() {
  auto s = fleetCodeplug();
  return archiveBytes(*s);
}

// The checksums recomputed after a change, as SAVE would have written them.
void computeChecksumsInFile(std::vector<uint8_t>& file) {
  CodeplugImage image;
  MemoryClass memoryClass = MemoryClass::class0;
  // A failed assertion returns from this helper alone, before the file is encoded again; the test
  // then goes on with the file as damaged.
  ASSERT_FALSE(decodeArchive(file, image, memoryClass));
  computeChecksums(image, memoryClass);
  file = encodeArchive(image, memoryClass);
}

// External image offset o in the file.
constexpr size_t external(size_t o) {
  // The external image follows the internal one directly, so external(0x30) is byte 512 + 48 = 560
  // of the file.
  return kInternalSize + o;
}

struct Damage {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* reason;  // nullptr: sound
};

TEST(ArchiveCheck, SoundFilesAndEveryKindOfDamage) {
  const Damage cases[] = {
      {"sound", [](auto&) {}, nullptr},
      {"bytes after the codeplug are ignored", [](auto& f) { f.push_back(0x55); }, nullptr},
      {"empty", [](auto& f) { f.clear(); }, "Archive file is incomplete."},
      {"internal size word", [](auto& f) { f[1] = 0xFE; }, "Unknown internal EEPROM size."},
      {"external size word", [](auto& f) { f[external(0)] = 0x3F; },
       "Unknown external EEPROM size."},
      {"truncated in the external image", [](auto& f) { f.resize(2000); },
       "Archive file is incomplete."},
      {"truncated in the trailer words", [](auto& f) { f.pop_back(); },
       "Archive file is incomplete."},
      {"internal checksum", [](auto& f) { f[0x40] ^= 0x01; }, "Bad check sum in internal EEPROM."},
      {"external checksum", [](auto& f) { f[external(0x30)] ^= 0x01; },
       "Bad check sum in external EEPROM."},
      {"counts the working copy cannot hold",
       [](auto& f) {
         f[InternalMap::kModeCount] = 200;
         computeChecksumsInFile(f);
       },
       "Invalid counts in internal EEPROM."},
      {"a block beyond the EEPROM",
       [](auto& f) {
         writeWord(f.data() + kInternalSize, ExternalHeader::kZoneBlock, 0x47F0);
         computeChecksumsInFile(f);
       },
       "Codeplug blocks lie beyond the external EEPROM."},
      {"a later version of the program", [](auto& f) { f[f.size() - 4] = 2; },
       "Archive file is INCOMPATIBLE with this Field Programming Tool version."},
  };
  for (const Damage& c : cases) {
    std::vector<uint8_t> file = soundFile();
    c.damage(file);
    // One session serves all the cases, so each check after the first starts with what the
    // previous one left.
    static CodeplugSession session;
    const MaybeMessage m = checkArchive(file, session);
    if (!c.reason) {
      EXPECT_FALSE(m) << c.what << ": " << m->line1;
      EXPECT_TRUE(session.haveCodeplug) << c.what;
      continue;
    }
    ASSERT_TRUE(m) << c.what;
    // A message may take two lines, while the expected text is a single string.
    EXPECT_EQ(m->line2.empty() ? m->line1 : m->line1 + " " + m->line2, c.reason) << c.what;
  }
}

TEST(ArchiveCheck, GetsLoadingAcceptsWhatOnlyTheCheckRefuses) {
  std::vector<uint8_t> file = soundFile();
  // The byte lost is the high byte of the second trailer word; decoding lets that pass, the check
  // does not.
  file.pop_back();
  static CodeplugSession session;
  EXPECT_FALSE(loadArchive(file, session));
  EXPECT_TRUE(session.haveCodeplug);
  EXPECT_TRUE(checkArchive(file, session));
}

TEST(ArchiveCheck, ARefusedFileLeavesNoCodeplug) {
  static CodeplugSession session;
  // The session must hold a codeplug first, otherwise haveCodeplug could be false whatever the
  // refused load did.
  ASSERT_FALSE(loadArchive(soundFile(), session));
  std::vector<uint8_t> bad = soundFile();
  bad[0x40] ^= 1;
  EXPECT_TRUE(loadArchive(bad, session));
  EXPECT_FALSE(session.haveCodeplug);
}

}  // namespace
}  // namespace qtr
