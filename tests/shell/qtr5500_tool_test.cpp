// qtr5500-tool as a technician runs it from the shell: what it writes and
// the exit status of every command.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/archive_codeplug.h"
#include "support/run_program.h"

namespace qtr {
namespace {

using test::ProgramRun;
using test::TempFolder;

// Gives a test its own temporary folder with three archive files and runs the built tool against
// them. sound_ and other_ come from one session and differ in the transmit frequency of mode 1,
// 460.0125 against 460.0500 MHz; unsound_ has the bytes of other_ with one bit flipped.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fleet = testing::fleetCodeplug();
    sound_ = write("FLEET.qtr", testing::archiveBytes(*fleet));
    // sound_ is already written, so this edit reaches the two later files alone. It changes the
    // working copy, and finishEditing has to run before archiveBytes, which encodes the session's
    // image.
    testing::setFrequency(fleet->working.mode(1), Direction::transmit, 460.05);
    finishEditing(*fleet);
    other_ = write("OTHER.qtr", testing::archiveBytes(*fleet));
    std::vector<uint8_t> bad = testing::archiveBytes(*fleet);
    // The bit is flipped after archiveBytes has computed the checksums. Flipped in the image
    // beforehand, it would be summed in and the file would pass.
    bad[0x40] ^= 1;
    unsound_ = write("BAD.qtr", bad);
  }
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned. Binary mode keeps the bytes from newline translation.
    std::ofstream(folder_.file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return folder_.file(name);
  }
  ProgramRun tool(const std::vector<std::string>& args) {
    return test::runProgram(test::builtProgram("qtr5500-tool"), args, folder_.path);
  }

  TempFolder folder_;
  std::string sound_, other_, unsound_;
};

TEST_F(ToolTest, CheckSaysOkOrTheReasonForEveryFile) {
  const ProgramRun all = tool({"check", sound_, other_});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out, sound_ + ": ok\n" + other_ + ": ok\n");
  EXPECT_EQ(all.err, "");

  // For check the verdict is the result itself, so the reason goes to standard output and the
  // status alone turns to 1.
  const ProgramRun some = tool({"check", sound_, unsound_});
  EXPECT_EQ(some.status, 1);
  EXPECT_EQ(some.out, sound_ + ": ok\n" + unsound_ + ": Bad check sum in internal EEPROM.\n");
}

TEST_F(ToolTest, CheckTellsAFileItCannotReadOnStandardError) {
  const std::string missing = folder_.file("GONE.qtr");
  // The two unreadable paths stand between readable files: the verdict on the last one shows that
  // the run goes on after a read error. Status 2 for unreadable input outranks the 1 that the
  // unsound file alone would give.
  const ProgramRun run = tool({"check", sound_, missing, folder_.path, unsound_});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, sound_ + ": ok\n" + unsound_ + ": Bad check sum in internal EEPROM.\n");
  EXPECT_EQ(run.err, "qtr5500-tool: " + missing + ": No such file or directory\n" +
                         "qtr5500-tool: " + folder_.path + ": Is a directory\n");
}

TEST_F(ToolTest, ShowWritesTheTextAndRefusesAnUnsoundFile) {
  const ProgramRun run = tool({"show", sound_});
  EXPECT_EQ(run.status, 0);
  // rfind with position 0 can match at the very start and nowhere else, so this is a "starts with"
  // test.
  EXPECT_EQ(run.out.rfind("model: QTR-DUS056-A00\nrange: 440-470 MHz\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\nmode 1 transmit frequency: 460.0125\n"), std::string::npos);

  // Unlike check, show has no text to give for such a file: standard output stays empty and the
  // reason moves to standard error.
  const ProgramRun bad = tool({"show", unsound_});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "qtr5500-tool: " + unsound_ + ": Bad check sum in internal EEPROM.\n");

  EXPECT_EQ(tool({"show", folder_.file("GONE.qtr")}).status, 2);
}

TEST_F(ToolTest, DiffNamesTheDifferenceAndSaysByItsStatus) {
  const ProgramRun same = tool({"diff", sound_, sound_});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "");

  const ProgramRun differ = tool({"diff", sound_, other_});
  // Status 1 is kept for files that were compared and differ, so a script can tell it from the 2
  // below.
  EXPECT_EQ(differ.status, 1);
  EXPECT_EQ(differ.out, "mode 1 transmit frequency: 460.0125 -> 460.0500\n");

  // A file that cannot be compared is bad input, never "they differ".
  EXPECT_EQ(tool({"diff", sound_, unsound_}).status, 2);
  EXPECT_EQ(tool({"diff", sound_, folder_.file("GONE.qtr")}).status, 2);
}

TEST_F(ToolTest, ReportWritesThePrintedReport) {
  const ProgramRun run = tool({"report", sound_});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("KESTRAVO QTR5500 RADIO CODEPLUG DATA"), std::string::npos) << run.out;
  // The report names the archive by its file name without folder or extension: FLEET for
  // FLEET.qtr.
  EXPECT_NE(run.out.find("     Archive disk file: FLEET\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("     Model: QTR-DUS056-A00"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("     OPT14  Busy mode lockout\n"), std::string::npos) << run.out;
  // The form feed at the end ejects the last page on a printer.
  EXPECT_EQ(run.out.back(), '\f');

  const ProgramRun bad = tool({"report", unsound_});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "qtr5500-tool: " + unsound_ + ": Bad check sum in internal EEPROM.\n");
}

TEST_F(ToolTest, UsageErrorsNameTheirCauseAndHelpAnswersOnEveryCommand) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // standard error starts so
  } cases[] = {
      {{}, 2, "qtr5500-tool: a subcommand is required"},
      {{"--bogus"}, 2, "qtr5500-tool: The following argument was not expected: --bogus"},
      {{"frob"}, 2, "qtr5500-tool: The following argument was not expected: frob"},
      {{"check"}, 2, "qtr5500-tool: FILE is required"},
      {{"show", "a", "b"}, 2, "qtr5500-tool: The following argument was not expected: b"},
      {{"diff", "a"}, 2, "qtr5500-tool: B is required"},
      {{"check", "--bogus", "a"},
       2,
       "qtr5500-tool: The following argument was not expected: --bogus"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = tool(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // Just the start is compared, so text after the cause may change without breaking the case.
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // The first element is spelled out because the element type of the list is deduced from it; the
  // nested braces after it have no type of their own.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                               {"check", "--help"},
                                               {"show", "--help"},
                                               {"diff", "-h"}}) {
    // check --help names no FILE, which is a usage error otherwise, so help has to be answered
    // before required arguments are demanded.
    const ProgramRun run = tool(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: qtr5500-tool"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Exit status:"), std::string::npos) << run.out;
  }
  const ProgramRun version = tool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "qtr5500-tool R01.01.00\n");
}

}  // namespace
}  // namespace qtr
