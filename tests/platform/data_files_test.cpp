#include "platform/data_files.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"

namespace qtr {
namespace {

TEST(DataFiles, TheWorkingFoldersCopyFirstThenTheInstalledOne) {
  test::MemoryFileSystem fs;
  fs.folders.insert("/opt/qtr/share/qtr5500");
  fs.put("/opt/qtr/share/qtr5500/qtr.hlp", "installed");
  fs.put("/opt/qtr/share/qtr5500/modes.hlp", "installed");
  fs.put("modes.hlp", "the technician's own");
  EXPECT_EQ(dataFilePath(fs, "qtr.hlp", "/opt/qtr/share/qtr5500"),
            "/opt/qtr/share/qtr5500/qtr.hlp");
  EXPECT_EQ(dataFilePath(fs, "modes.hlp", "/opt/qtr/share/qtr5500"), "modes.hlp");
  // Neither has it: the working folder's name, so that the error names it.
  EXPECT_EQ(dataFilePath(fs, "zones.hlp", "/opt/qtr/share/qtr5500"), "zones.hlp");
}

}  // namespace
}  // namespace qtr
