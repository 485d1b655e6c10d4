/*
 * Checks how the three-byte configuration file is read at start-up and what happens when it cannot
 * be used. loadConfig only reads and reports whether the file was good, while loadOrResetConfig
 * falls back to the defaults (display 0, drive C, port 1) and writes them out. A good file is left
 * byte for byte as it was.
 */
#include "shell/config.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"

namespace qtr {
namespace {

struct ConfigCase {
  const char* name;
  std::string bytes;  // file content; "<none>" = no file
  bool loads;
  AppConfig after;  // after start-up's load-or-reset
};

TEST(Config, StartUpLoadsOrResetsAndSaves) {
  // The bytes are display, drive letter and port, so 01 43 02 is display 1, drive C, port 2.
  // Lengths are given because a zero byte would otherwise end the string. A fourth byte is
  // ignored.
  const ConfigCase cases[] = {
      {"missing", "<none>", false, {0, 'C', 1}},
      {"empty", "", false, {0, 'C', 1}},
      {"short", std::string("\x01\x43", 2), false, {0, 'C', 1}},
      {"colour drive C port 2", std::string("\x01\x43\x02", 3), true, {1, 'C', 2}},
      {"four bytes", std::string("\x01\x46\x01\x99", 4), true, {1, 'F', 1}},
      {"display out of range", std::string("\x02\x41\x01", 3), false, {0, 'C', 1}},
      {"drive out of range", std::string("\x01\x47\x01", 3), false, {0, 'C', 1}},
      {"port out of range", std::string("\x01\x41\x03", 3), false, {0, 'C', 1}},
  };
  for (const auto& c : cases) {
    test::MemoryFileSystem files;
    if (c.bytes != "<none>") files.put(kConfigFileName, c.bytes);
    // Reads into its own object, and before loadOrResetConfig, which would replace a bad file with
    // a good one.
    AppConfig probe;
    EXPECT_EQ(loadConfig(files, probe), c.loads) << c.name;
    AppConfig config;
    loadOrResetConfig(files, config);
    EXPECT_EQ(config.displayType, c.after.displayType) << c.name;
    EXPECT_EQ(config.archiveDrive, c.after.archiveDrive) << c.name;
    EXPECT_EQ(config.adapterPort, c.after.adapterPort) << c.name;
    if (!c.loads)
      EXPECT_EQ(files.get(kConfigFileName), std::string("\x00\x43\x01", 3)) << c.name;
    else
      EXPECT_EQ(files.get(kConfigFileName), c.bytes) << c.name;  // left as it was
  }
}

TEST(Config, LaterFieldFailureKeepsEarlierFieldsFromTheFile) {
  test::MemoryFileSystem files;
  // Display 1 and drive D (0x44) are good and port 7 is not. Fields are stored as they are read,
  // so after a false result the object may be partly filled.
  files.put(kConfigFileName, std::string("\x01\x44\x07", 3));
  AppConfig config;
  EXPECT_FALSE(loadConfig(files, config));
  EXPECT_EQ(config.displayType, 1);
  EXPECT_EQ(config.archiveDrive, 'D');
}

TEST(Config, UnreadableOrDirectoryOrUnwritableNeverStopsTheProgram) {
  {
    test::MemoryFileSystem files;
    files.put(kConfigFileName, std::string("\x01\x43\x02", 3));
    files.unreadable.insert(kConfigFileName);
    AppConfig config;
    loadOrResetConfig(files, config);
    EXPECT_EQ(config.displayType, 0);
  }
  {
    test::MemoryFileSystem files;
    files.folders.insert(kConfigFileName);  // a directory of that name
    files.readOnlyFolders.insert(".");
    // Starts with values other than the defaults, so the checks below show that all three were
    // reset even though nothing could be saved.
    AppConfig config{1, 'A', 2};
    loadOrResetConfig(files, config);
    EXPECT_EQ(config.displayType, 0);
    EXPECT_EQ(config.archiveDrive, 'C');
    EXPECT_EQ(config.adapterPort, 1);
    EXPECT_FALSE(files.has(kConfigFileName));
  }
}

}  // namespace
}  // namespace qtr
