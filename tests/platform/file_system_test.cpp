/*
 * Checks that files are replaced whole or not at all, and that appended lines stay whole. The
 * atomic write tests run writeFileAtomically on a MemoryFileSystem whose switches make writes, the
 * close or the folder fail, then look at what is left under both names. The other tests use real
 * files through PosixFileSystem, each in a temporary folder that is removed at the end. The last
 * one forks several processes that write to one file.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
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
  // k is the number of bytes that can be written before the disk is full. kNew has 9 bytes, so k =
  // 0 to 8 must give ENOSPC and keep "old", and only k = 9 puts the new bytes in place.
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
  // Every write succeeds here and only the close reports the error, so the close must be checked
  // before the rename, or the old file would be lost.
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
  // Only failure is required, not a particular errno; what matters is that neither the old file
  // nor the folder is touched.
  EXPECT_NE(writeFileAtomically(fs, "MEMORY", "MEMORY.new", kNew), 0);
  EXPECT_EQ(fs.get("MEMORY"), "old");
  EXPECT_TRUE(fs.folders.count("MEMORY.new"));
}

TEST(AtomicWrite, ReadOnlyFolderGivesItsErrorAndWritesNothing) {
  test::MemoryFileSystem fs;
  // MEMORY has no folder in its path, so it belongs to the folder ".".
  fs.readOnlyFolders.insert(".");
  EXPECT_EQ(writeFileAtomically(fs, "MEMORY", "MEMORY.new", kNew), EROFS);
  EXPECT_TRUE(fs.files.empty());
}

TEST(PosixFileSystem, WhatAnOpenFileThatIsNoRegularFileReadsAs) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qtr-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "NOTES.TXT").string();
  std::ofstream(file) << "text";

  // All three paths open without error, so the refusal has to come from looking at the open
  // descriptor: a folder gives EISDIR, a device such as /dev/null gives EACCES.
  const struct {
    std::string path;
    int flags;
    int error;
  } cases[] = {
      {file, O_RDONLY, 0},
      {folder.string(), O_RDONLY | O_DIRECTORY, EISDIR},
      {"/dev/null", O_RDONLY, EACCES},
  };
  for (const auto& c : cases) {
    const int fd = ::open(c.path.c_str(), c.flags | O_CLOEXEC);
    ASSERT_GE(fd, 0) << c.path;
    EXPECT_EQ(regularFileError(fd), c.error) << c.path;
    ::close(fd);
  }
  // A failed fstat keeps its own errno.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // Nothing was opened since the close, so the number still names no open file.
  EXPECT_EQ(regularFileError(fd), EBADF);

  PosixFileSystem fs;
  std::vector<uint8_t> bytes;
  EXPECT_EQ(fs.readFile(file, bytes, 100), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "text");
  EXPECT_EQ(fs.readFile(folder.string(), bytes, 100), EISDIR);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

// The span only points into the string. A temporary passed in the same call lives until that call
// returns, but the span must not be kept longer.
std::span<const uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AppendFile, MakesTheFileOnceAndAddsToItsEnd) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qtr-append-" + std::to_string(::getpid()));
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "LOG").string();
  PosixFileSystem fs;
  // Appending does not create a missing file; the caller learns this from ENOENT and makes the
  // file with createFileWith.
  EXPECT_EQ(fs.appendToFile(path, bytesOf("x\n")), ENOENT);
  EXPECT_EQ(fs.createFileWith(path, bytesOf("header\n")), 0);
  EXPECT_EQ(fs.createFileWith(path, bytesOf("other\n")), EEXIST);
  EXPECT_EQ(fs.appendToFile(path, bytesOf("line\n")), 0);
  EXPECT_EQ(fileText(path), "header\nline\n");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  std::filesystem::remove_all(folder);
}

// Four programs adding lines to one file at once, and one of them making it:
// every line arrives whole, and the first line is the one the maker wrote.
TEST(AppendFile, LinesOfProgramsWritingAtOnceNeverMix) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qtr-appends-" + std::to_string(::getpid()));
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "LOG").string();
  constexpr int kWriters = 4, kLines = 300;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      PosixFileSystem fs;
      // Each writer repeats its own letter, w = 2 writes 200 times 'c', so a line mixed from two
      // writers shows by its characters.
      const std::string line = std::string(200, static_cast<char>('a' + w)) + "\n";
      for (int i = 0; i < kLines; ++i) {
        int err = fs.appendToFile(path, bytesOf(line));
        // Several writers can find the file missing at once. One wins createFileWith and writes
        // its first line together with the header; the others get EEXIST and append theirs, so no
        // line is lost or doubled.
        if (err == ENOENT) {
          err = fs.createFileWith(path, bytesOf("HEADER\n" + line));
          if (err == EEXIST) err = fs.appendToFile(path, bytesOf(line));
        }
        // _exit ends the child without running the parent's remaining tests or flushing its copied
        // output buffers.
        if (err != 0) ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  // All writers must have ended before the file is read, or the count would come out short.
  for (const pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "HEADER");
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    ASSERT_EQ(line.size(), 200u) << "line " << lines;
    EXPECT_EQ(line.find_first_not_of(line[0]), std::string::npos) << "line " << lines;
  }
  // 4 writers with 300 lines each make 1200; the header was read before the loop and is not
  // counted.
  EXPECT_EQ(lines, kWriters * kLines);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qtr
