#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/memory_file_system.h"

namespace qtr {
namespace {

const std::vector<uint8_t> kNew = {'n', 'e', 'w', ' ', 'b', 'y', 't', 'e', 's'};

std::string text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(AtomicWrite, ReplacesTheFileOnlyWhenEveryByteIsOnTheDisk) {
  for (long k = 0; k <= static_cast<long>(kNew.size()); ++k) {
    test::MemoryFileSystem fs;
    fs.put("MEMORY", "old");
    fs.failWritesAfter = k;
    const int err = writeFileAtomically(fs, "MEMORY", "MEMORY.new", kNew);
    const bool whole = k == static_cast<long>(kNew.size());
    EXPECT_EQ(err, whole ? 0 : ENOSPC) << k;
    EXPECT_EQ(fs.get("MEMORY"), whole ? text(kNew) : "old") << k;
    EXPECT_EQ(fs.files.size(), 1u) << k;  // no temporary file left
  }
}

TEST(AtomicWrite, FailedCloseKeepsTheOldFile) {
  test::MemoryFileSystem fs;
  fs.put("MEMORY", "old");
  fs.failCloseWith = EIO;
  EXPECT_EQ(writeFileAtomically(fs, "MEMORY", "MEMORY.new", kNew), EIO);
  EXPECT_EQ(fs.get("MEMORY"), "old");
  EXPECT_EQ(fs.files.size(), 1u);
}

TEST(AtomicWrite, TemporaryFileOfAnUnfinishedWriteIsReplaced) {
  test::MemoryFileSystem fs;
  fs.put("MEMORY.new", "half");
  EXPECT_EQ(writeFileAtomically(fs, "MEMORY", "MEMORY.new", kNew), 0);
  EXPECT_EQ(fs.get("MEMORY"), text(kNew));
  EXPECT_EQ(fs.files.size(), 1u);
}

TEST(AtomicWrite, FolderInTheWayOfTheTemporaryFileIsLeftAlone) {
  test::MemoryFileSystem fs;
  fs.put("MEMORY", "old");
  fs.folders.insert("MEMORY.new");
  EXPECT_NE(writeFileAtomically(fs, "MEMORY", "MEMORY.new", kNew), 0);
  EXPECT_EQ(fs.get("MEMORY"), "old");
  EXPECT_TRUE(fs.folders.count("MEMORY.new"));
}

TEST(AtomicWrite, ReadOnlyFolderGivesItsErrorAndWritesNothing) {
  test::MemoryFileSystem fs;
  fs.readOnlyFolders.insert(".");
  EXPECT_EQ(writeFileAtomically(fs, "MEMORY", "MEMORY.new", kNew), EROFS);
  EXPECT_TRUE(fs.files.empty());
}

}  // namespace
}  // namespace qtr
