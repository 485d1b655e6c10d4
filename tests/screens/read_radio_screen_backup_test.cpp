/*
 * Checks that reading a radio also leaves an archive of its memory in the BACKUP folder, and that
 * a copy that cannot be written does not spoil the read. Some tests go through the READ RADIO
 * screen, others call the backup functions directly. The simulated file store lets them look at
 * names and bytes and make writes fail, and the virtual clock decides the time in each name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "radio_fixture.h"
#include "screens/read_radio_screen.h"
#include "transfer/archive_format.h"
#include "transfer/radio_backup.h"

namespace qtr {
namespace {

class RadioBackupTest : public test::RadioFixture {
 protected:
  void SetUp() override {
    RadioSimSetup setup;
    setup.identByte = 0x23;
    setup.largeExternal = false;
    setup.serialNumber = "7Q4410ABCZ";
    connectRadio(setup, MemoryClass::class0);
  }
  // The script ends at the key wait after the read, hence the exception. The tests with failing
  // writes use this too, which proves that the codeplug is kept without its copy.
  void readOnF2() {
    press({key::F2});
    EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
    EXPECT_TRUE(program.session.haveCodeplug);
    EXPECT_TRUE(centredOn(12, "Reading is complete."));
  }
  std::vector<std::string> backups() const {
    std::vector<std::string> names;
    // Takes whatever lies in the folder, so a temporary file left behind would be counted as well.
    for (const auto& [path, bytes] : files.files)
      if (path.rfind("BACKUP/", 0) == 0) names.push_back(path);
    return names;
  }
  // The images of an archive file equal the radio's memory.
  void expectRadioMemory(const std::string& path) {
    const std::string& file = files.get(path);
    // Must come before the comparisons, which would run past the end of a shorter file. The
    // internal image comes first, the external one directly after it.
    ASSERT_EQ(file.size(), kArchiveSizeSmall);
    EXPECT_TRUE(std::equal(radio.internal.begin(), radio.internal.end(),
                           reinterpret_cast<const uint8_t*>(file.data())));
    EXPECT_TRUE(std::equal(radio.external.begin(), radio.external.end(),
                           reinterpret_cast<const uint8_t*>(file.data()) + kInternalSize));
  }
};

TEST_F(RadioBackupTest, EveryReadLeavesACopyOfTheRadioNamedBySerialNumberAndTime) {
  readOnF2();
  // The fixture's wall clock starts at 14:30:05; the read takes its time.
  ASSERT_EQ(backups().size(), 1u);
  EXPECT_TRUE(std::regex_match(backups()[0],
                               std::regex(R"(BACKUP/7Q4410ABCZ-20261222-1430[0-5][0-9]\.qtr)")))
      << backups()[0];
  expectRadioMemory(backups()[0]);
  EXPECT_EQ(errorLine(), std::string(38, ' '));
  EXPECT_EQ(beepCount(), 0);

  // A second read of the same radio keeps the first copy.
  readOnF2();
  // The clock has moved on by a whole read, so the time alone gives the second copy another name.
  ASSERT_EQ(backups().size(), 2u);
  for (const std::string& path : backups()) expectRadioMemory(path);
}

TEST_F(RadioBackupTest, TwoReadsInOneSecondKeepBothCopies) {
  // The clock stands still between the two calls, so both ask for the same name and the second has
  // to take the suffix -2. A false result means the copy was written.
  ASSERT_FALSE(writeRadioBackup(files, clock, program.session.image, MemoryClass::class0));
  ASSERT_FALSE(writeRadioBackup(files, clock, program.session.image, MemoryClass::class0));
  const std::string stem = "BACKUP/" + backupFileName(program.session.image, clock.localTime());
  EXPECT_TRUE(files.has(stem));
  EXPECT_TRUE(files.has(archiveNameOf(stem) + "-2.qtr"));
  // The temporary name is made from the bare file name, without the seven characters of "BACKUP/".
  EXPECT_FALSE(files.has("BACKUP/" + archiveTempName(stem.substr(7))));
}

TEST_F(RadioBackupTest, AWorkingFolderNobodyMayWriteIsToldAndTheReadStands) {
  files.readOnlyFolders.insert(".");
  readOnF2();
  EXPECT_TRUE(backups().empty());
  EXPECT_EQ(errorLine(), "Backup copy of radio data not written.");
  EXPECT_EQ(textAt(4, 41, 30), "Can't write on protected disk.");
}

TEST_F(RadioBackupTest, AFullDiskKeepsNoHalfCopy) {
  // The two images alone take 2560 bytes, so the write breaks off part of the way through.
  files.failWritesAfter = 100;
  readOnF2();
  EXPECT_TRUE(backups().empty());
  EXPECT_EQ(errorLine(), "Backup copy of radio data not written.");
}

TEST(RadioBackupName, SerialNumberAndTimeOrUnknown) {
  CodeplugImage image;
  const CivilTime t{2027, 1, 2, 3, 4, 5};
  EXPECT_EQ(backupFileName(image, t), "UNKNOWN-20270102-030405.qtr");
  std::copy_n("4471A00123", 10, image.internal.begin() + InternalMap::kSerialNumber);
  EXPECT_EQ(backupFileName(image, t), "4471A00123-20270102-030405.qtr");
  // Dots and slashes would turn the name into another path, so the whole serial number gives way
  // to UNKNOWN.
  std::copy_n("../../etc/", 10, image.internal.begin() + InternalMap::kSerialNumber);
  EXPECT_EQ(backupFileName(image, t), "UNKNOWN-20270102-030405.qtr");
}

}  // namespace
}  // namespace qtr
