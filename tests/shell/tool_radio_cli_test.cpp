// qtr5500-tool's radio commands as the shell meets them: the real binary,
// its exit status and its words for what it refuses before any radio (and
// before any line in a shop log of the folder the test runs in).
#include <gtest/gtest.h>

#include <fstream>

#include "support/archive_codeplug.h"
#include "support/run_program.h"

namespace qtr {
namespace {

class ToolRadioCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fleet = testing::fleetCodeplug();
    const std::vector<uint8_t> bytes = testing::archiveBytes(*fleet);
    std::ofstream(folder_.file("FLEET.qtr"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  test::ProgramRun tool(const std::vector<std::string>& args) {
    return test::runProgram(test::builtProgram("qtr5500-tool"), args, folder_.path);
  }
  test::TempFolder folder_;
};

TEST_F(ToolRadioCliTest, WhatIsRefusedBeforeAnyRadioAndItsStatus) {
  const std::string fleet = folder_.file("FLEET.qtr");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"read", "--port", "COM5", "OUT.qtr"}, 2, "PORT is COM1 to COM4 or a device path"},
      {{"read", "OUT.qtr"}, 2, "--port is required"},
      {{"program", "--port", "COM1", "--dry-run", "--no-read", fleet}, 2, "excludes"},
      // Standard input is not a terminal: nobody can be asked.
      {{"program", "--port", "COM1", fleet}, 2, "--yes programs without asking"},
      {{"program", "--port", "COM1", "--yes", folder_.file("MISSING.qtr")}, 2, "File not found."},
  };
  for (const auto& c : cases) {
    const test::ProgramRun run = tool(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace qtr
