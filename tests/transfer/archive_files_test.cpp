/*
 * Checks listing, reading, saving, renaming and deleting archives named by drive letter and file
 * name. Most tests use a memory file system whose folders, files and faults are set by hand; the
 * last two fork a child that works on real files in a temporary folder. Success is compared with
 * DiskError{}, a failure by its message text. Drive C is the current folder and the other drives
 * are subfolders named by their letter, so a drive without its folder counts as missing. Saves are
 * checked for two things above all: the old file survives a failure, and no temporary file stays
 * behind.
 */
#include "transfer/archive_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/memory_file_system.h"

namespace qtr {
namespace {

// Gives an empty string when the error has no message, so a call that wrongly succeeds also fails
// a comparison with an expected text.
std::string message(DiskError e) {
  const MaybeMessage m = diskErrorMessage(e);
  return m ? m->line1 : "";
}

// Byte i is seed + 31 * i modulo 256: bytesOf(3, 1) gives 1, 32, 63. Two different seeds below 256
// differ at every position, so old and new contents cannot be mistaken for each other, not even in
// part.
std::vector<uint8_t> bytesOf(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 31);
  return v;
}

TEST(ArchiveFiles, ListingShowsValidArchiveNamesSorted) {
  test::MemoryFileSystem fs;
  fs.folders.insert("A");
  fs.put("A/zulu.qtr", "x");
  fs.put("A/ALPHA.QTR", "x");
  fs.put("A/Mid_1.Qtr", "x");
  fs.put("A/NOTES.TXT", "x");
  fs.put("A/TOOLONGNAME.qtr", "x");
  fs.put("A/BAD-NAME.qtr", "x");
  fs.put("A/HALF.$$$", "x");
  fs.put("ROOT.qtr", "x");  // drive C, not A
  // A folder whose name would pass as an archive name; it must not be listed.
  fs.folders.insert("A/DIR.qtr");
  std::vector<std::string> names;
  EXPECT_EQ(listArchiveNames(fs, 'A', names), DiskError{});
  EXPECT_EQ(names, (std::vector<std::string>{"ALPHA", "MID_1", "ZULU"}));
  // The list still holds the names of drive A here; finding ROOT alone shows that a listing
  // replaces it and does not append.
  EXPECT_EQ(listArchiveNames(fs, 'C', names), DiskError{});
  EXPECT_EQ(names, (std::vector<std::string>{"ROOT"}));

  fs.folders.insert("B");
  fs.put("B/readme", "x");
  // Drive B exists and holds a file, but no archive. That counts as an empty disk, unlike drive D
  // below, which has no folder at all.
  EXPECT_EQ(message(listArchiveNames(fs, 'B', names)), "No files present on disk.");
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(message(listArchiveNames(fs, 'D', names)), "Disk not present or drive door open.");
}

TEST(ArchiveFiles, ExistingFileFoundWhateverTheCaseOfItsName) {
  test::MemoryFileSystem fs;
  fs.folders.insert("A");
  fs.put("A/FLEET.QTR", "dos");
  // The spelling on the disk wins over the one asked for. With no match, as in the next check, the
  // name is used as given.
  EXPECT_EQ(archivePath(fs, "A:FLEET.qtr"), "A/FLEET.QTR");
  EXPECT_EQ(archivePath(fs, "A:OTHER.qtr"), "A/OTHER.qtr");
  EXPECT_EQ(archivePath(fs, "C:X.qtr"), "X.qtr");
  EXPECT_EQ(archiveAttributes(fs, "A:FLEET.qtr"), DiskError{});
  EXPECT_EQ(message(archiveAttributes(fs, "A:OTHER.qtr")), "File not found.");
  // The missing drive is reported rather than the missing file.
  EXPECT_EQ(message(archiveAttributes(fs, "E:OTHER.qtr")), "Disk not present or drive door open.");
  std::vector<uint8_t> bytes;
  EXPECT_EQ(readArchiveFile(fs, "A:FLEET.qtr", bytes), DiskError{});
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "dos");
  // Saving over it writes the same file, not a second one.
  const std::vector<uint8_t> data = bytesOf(10, 1);
  EXPECT_EQ(writeArchiveFile(fs, "A:FLEET.qtr", data), DiskError{});
  EXPECT_EQ(fs.get("A/FLEET.QTR"), std::string(data.begin(), data.end()));
  EXPECT_FALSE(fs.has("A/FLEET.qtr"));
}

TEST(ArchiveFiles, ReadNeverTakesMoreThanTheLongestArchive) {
  test::MemoryFileSystem fs;
  fs.put("BIG.qtr", std::string(100000, 'x'));
  std::vector<uint8_t> bytes;
  EXPECT_EQ(readArchiveFile(fs, "C:BIG.qtr", bytes), DiskError{});
  // The longest archive is 512 + 8192 + 80 + 4 = 8788 bytes: both images, the description and two
  // trailer words. The rest of the 100000 is cut off without an error.
  EXPECT_EQ(bytes.size(), 8788u);
  fs.unreadable.insert("BIG.qtr");
  EXPECT_EQ(message(readArchiveFile(fs, "C:BIG.qtr", bytes)), "Access to file denied.");
}

// A write that fails after k bytes, for every k: the old file is unchanged,
// no temporary file is left and the failure is reported.
TEST(ArchiveFiles, FailedSaveNeverTouchesTheOldFile) {
  // 2644 bytes is the length of a small archive: 512 + 2048 + 80 + 4.
  const std::vector<uint8_t> oldBytes = bytesOf(2644, 3);
  const std::vector<uint8_t> newBytes = bytesOf(2644, 99);
  // The last round, k = 2644, lets every byte through and must succeed, which shows that the
  // failures before it came from the limit.
  for (long k = 0; k <= static_cast<long>(newBytes.size()); ++k) {
    // A new file system for each k, so that no file or fault carries over from the round before.
    test::MemoryFileSystem fs;
    fs.folders.insert("A");
    fs.put("A/FLEET.qtr", oldBytes);
    fs.failWritesAfter = k;
    const DiskError e = writeArchiveFile(fs, "A:FLEET.qtr", newBytes);
    if (k < static_cast<long>(newBytes.size())) {
      ASSERT_EQ(message(e), "Unknown error.") << k;
      ASSERT_EQ(fs.get("A/FLEET.qtr"), std::string(oldBytes.begin(), oldBytes.end())) << k;
    } else {
      ASSERT_EQ(e, DiskError{});
      ASSERT_EQ(fs.get("A/FLEET.qtr"), std::string(newBytes.begin(), newBytes.end()));
    }
    ASSERT_EQ(fs.files.size(), 1u) << k;  // no temporary file left
  }
}

TEST(ArchiveFiles, FailedCloseAndProtectedDiskKeepTheOldFile) {
  test::MemoryFileSystem fs;
  fs.put("FLEET.qtr", "old");
  // All bytes are accepted and the error comes at the close. The save must look at that result
  // before it replaces the old file.
  fs.failCloseWith = EIO;
  EXPECT_EQ(message(writeArchiveFile(fs, "C:FLEET.qtr", bytesOf(20, 1))), "Data error.");
  EXPECT_EQ(fs.get("FLEET.qtr"), "old");
  EXPECT_EQ(fs.files.size(), 1u);

  // Cleared so that the next failure can come from the read-only folder alone.
  fs.failCloseWith = 0;
  fs.readOnlyFolders.insert(".");
  EXPECT_EQ(message(writeArchiveFile(fs, "C:FLEET.qtr", bytesOf(20, 1))),
            "Can't write on protected disk.");
  EXPECT_EQ(fs.get("FLEET.qtr"), "old");
  EXPECT_EQ(message(writeArchiveFile(fs, "B:FLEET.qtr", bytesOf(20, 1))),
            "Disk not present or drive door open.");
}

TEST(ArchiveFiles, ProtectedFileIsNeitherWrittenOverNorDeleted) {
  test::MemoryFileSystem fs;
  fs.folders.insert("A");
  fs.put("A/fleet.QTR", "old");
  // On a POSIX system, renaming over a file or deleting it needs write permission for its folder,
  // not for the file. The file's own protection therefore has to be checked separately.
  fs.readOnlyFiles.insert("A/fleet.QTR");
  EXPECT_EQ(message(writeArchiveFile(fs, "A:FLEET.qtr", bytesOf(20, 1))), "Access to file denied.");
  EXPECT_EQ(message(removeArchiveFile(fs, "A:FLEET.qtr")), "Access to file denied.");
  EXPECT_EQ(fs.get("A/fleet.QTR"), "old");
  EXPECT_EQ(fs.files.size(), 1u);
  // File and folder are both protected now, and the folder's message takes precedence.
  fs.readOnlyFolders.insert("A");
  EXPECT_EQ(message(removeArchiveFile(fs, "A:FLEET.qtr")), "Can't write on protected disk.");
  // A file that may be written is replaced and deleted as before.
  fs.readOnlyFolders.clear();
  fs.readOnlyFiles.clear();
  EXPECT_EQ(writeArchiveFile(fs, "A:FLEET.qtr", bytesOf(20, 1)), DiskError{});
  EXPECT_EQ(removeArchiveFile(fs, "A:FLEET.qtr"), DiskError{});
  EXPECT_TRUE(fs.files.empty());
}

TEST(ArchiveFiles, LeftoverTemporaryFileIsReplaced) {
  test::MemoryFileSystem fs;
  // Stands for a save that was cut short before its rename. The next save must neither fail on
  // this file nor leave it behind.
  fs.put(archiveTempPath("C:FLEET.qtr"), "half");
  const std::vector<uint8_t> data = bytesOf(30, 7);
  EXPECT_EQ(writeArchiveFile(fs, "C:FLEET.qtr", data), DiskError{});
  EXPECT_EQ(fs.get("FLEET.qtr"), std::string(data.begin(), data.end()));
  EXPECT_EQ(fs.files.size(), 1u);
}

TEST(ArchiveFiles, RenameNeverReplacesAnExistingFile) {
  test::MemoryFileSystem fs;
  fs.put("ONE.qtr", "1");
  fs.put("TWO.QTR", "2");
  // The target differs from TWO.QTR in case alone. A plain rename on a case-sensitive system would
  // succeed and leave two archives of the same name.
  EXPECT_EQ(message(renameArchiveFile(fs, "C:ONE.qtr", "C:TWO.qtr")), "Access to file denied.");
  EXPECT_EQ(fs.get("TWO.QTR"), "2");
  EXPECT_EQ(fs.get("ONE.qtr"), "1");
  EXPECT_EQ(message(renameArchiveFile(fs, "C:NONE.qtr", "C:X.qtr")), "File not found.");
  EXPECT_EQ(renameArchiveFile(fs, "C:TWO.qtr", "C:THREE.qtr"), DiskError{});
  EXPECT_EQ(fs.get("THREE.qtr"), "2");
  EXPECT_FALSE(fs.has("TWO.QTR"));
  EXPECT_EQ(removeArchiveFile(fs, "C:three.qtr"), DiskError{});
  EXPECT_EQ(message(removeArchiveFile(fs, "C:THREE.qtr")), "File not found.");
  EXPECT_EQ(fs.files.size(), 1u);
}

// On the real file system a file or drive folder without write permission is protected,
// also for a user whom the system would let write anything.
TEST(ArchiveFiles, RealFileOrFolderWithoutWritePermissionIsProtected) {
  namespace fsys = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fsys::path dir = fsys::temp_directory_path() / ("qtr_protect_" + std::to_string(getpid()));
  fsys::remove_all(dir);
  fsys::create_directories(dir);
  { std::ofstream(dir / "FLEET.QTR") << "old"; }
  fsys::permissions(dir / "FLEET.QTR", fsys::perms::owner_read | fsys::perms::group_read);
  // Drive C is the current folder, and chdir acts on the whole process, so the child changes it
  // and the test runner keeps its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Status 3 tells a failed setup from a failed check, which gives 1. _exit leaves without
    // running the exit handlers copied from the test runner.
    if (chdir(dir.c_str()) != 0) _exit(3);
    PosixFileSystem fs;
    // Results are collected as flags because a failed EXPECT in the child would not be counted in
    // the parent; only the exit status gets back.
    const bool written =
        message(writeArchiveFile(fs, "C:FLEET.qtr", bytesOf(20, 1))) == "Access to file denied.";
    const bool removed = message(removeArchiveFile(fs, "C:FLEET.qtr")) == "Access to file denied.";
    // A drive folder nobody may write is a write-protected disk.
    fsys::create_directories("A");
    { std::ofstream("A/VAN.qtr") << "van"; }
    // Read and execute let the folder be listed and entered, but entries can't be added, renamed
    // or removed.
    fsys::permissions("A", fsys::perms::owner_read | fsys::perms::owner_exec);
    // The count at the end must be 1, VAN.qtr alone, so a temporary file left in the folder fails
    // the check too.
    const bool folderKept =
        message(writeArchiveFile(fs, "A:TRUCK.qtr", bytesOf(20, 1))) ==
            "Can't write on protected disk." &&
        message(removeArchiveFile(fs, "A:VAN.qtr")) == "Can't write on protected disk." &&
        message(renameArchiveFile(fs, "A:VAN.qtr", "A:BUS.qtr")) ==
            "Can't write on protected disk." &&
        fsys::exists("A/VAN.qtr") && !fsys::exists("A/TRUCK.qtr") && !fsys::exists("A/BUS.qtr") &&
        std::distance(fsys::directory_iterator("A"), fsys::directory_iterator{}) == 1;
    // Without write permission an ordinary user could not remove the folder's contents. The folder
    // has to go because the parent expects a single entry in dir.
    fsys::permissions("A", fsys::perms::owner_all);
    fsys::remove_all("A");
    _exit(written && removed && folderKept ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status means something only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a protected file was written over or deleted";
  std::ifstream in(dir / "FLEET.QTR");
  const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, "old");
  EXPECT_EQ(std::distance(fsys::directory_iterator(dir), fsys::directory_iterator{}), 1);
  fsys::remove_all(dir);
}

// On the real file system, in a child whose files may not grow past 1000
// bytes: the write really fails, the old archive stays as it was, no
// temporary file is left, and the failure is reported.
TEST(ArchiveFiles, RealFileSystemWriteFailureKeepsTheOldFile) {
  namespace fsys = std::filesystem;
  const fsys::path dir = fsys::temp_directory_path() / ("qtr_archive_" + std::to_string(getpid()));
  fsys::remove_all(dir);
  fsys::create_directories(dir / "A");
  // Written before the fork, so the child's size limit does not affect this file, which is itself
  // longer than 1000 bytes.
  const std::vector<uint8_t> oldBytes = bytesOf(8788, 5);
  {
    std::ofstream out(dir / "A" / "FLEET.qtr", std::ios::binary);
    out.write(reinterpret_cast<const char*>(oldBytes.data()),
              static_cast<std::streamsize>(oldBytes.size()));
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends a process that writes past its file size limit. Ignored, the
    // write returns an error instead, which is the case to be tested.
    signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both lowered, and an ordinary process can't raise a hard limit
    // again; one more reason to do this in a child.
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (chdir(dir.c_str()) != 0) _exit(3);
    PosixFileSystem fs;
    // 2644 bytes do not fit under the limit of 1000, so the save breaks off partway.
    const DiskError e = writeArchiveFile(fs, "A:FLEET.qtr", bytesOf(2644, 77));
    const MaybeMessage m = diskErrorMessage(e);
    _exit(m && m->line1 == "Unknown error." ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported";
  std::ifstream in(dir / "A" / "FLEET.qtr", std::ios::binary);
  const std::vector<uint8_t> now((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  EXPECT_EQ(now, oldBytes);
  int count = 0;
  for ([[maybe_unused]] const auto& e : fsys::directory_iterator(dir / "A")) ++count;
  EXPECT_EQ(count, 1);  // no temporary file
  fsys::remove_all(dir);
}

}  // namespace
}  // namespace qtr
