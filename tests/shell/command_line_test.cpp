// What a Linux user expects of the program and the radio simulator on the
// command line: --help, --version, an unknown option named, and the
// program's one line when it has no terminal.
#include <gtest/gtest.h>

#include "support/run_program.h"

namespace qtr {
namespace {

using test::ProgramRun;

// The temporary folder is static, so it is made on the first call and the same path is passed to
// every later run in this test process. Whatever one run leaves there is still there for the next,
// so no test here may count on an empty folder.
ProgramRun run(const std::string& program, const std::vector<std::string>& args) {
  static test::TempFolder folder;
  return test::runProgram(test::builtProgram(program), args, folder.path);
}

TEST(ProgramCommandLine, HelpVersionAndUnknownOptions) {
  const ProgramRun help = run("qtr5500", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: qtr5500 [OPTIONS]"), std::string::npos) << help.out;

  const ProgramRun version = run("qtr5500", {"--version"});
  EXPECT_EQ(version.status, 0);
  // The version output is compared whole, so an extra line or a missing newline fails, while the
  // help text is only searched for its usage line.
  EXPECT_EQ(version.out, "qtr5500 R01.01.00\n");

  const ProgramRun unknown = run("qtr5500", {"--colour"});
  EXPECT_EQ(unknown.status, 2);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the error text begins with this line. More text may follow it.
  EXPECT_EQ(unknown.err.rfind("qtr5500: The following argument was not expected: --colour\n", 0),
            0u)
      << unknown.err;
}

TEST(ProgramCommandLine, WithoutATerminalItSaysSoAndEnds) {
  // Standard input is /dev/null: no waiting for a terminal to be enlarged.
  const ProgramRun noTerminal = run("qtr5500", {});
  // Status 1 sets a missing terminal apart from a refused argument, which ends with 2.
  EXPECT_EQ(noTerminal.status, 1);
  EXPECT_EQ(noTerminal.err, "qtr5500: needs a terminal: standard input and output must be one\n");
  EXPECT_EQ(noTerminal.out, "");
}

TEST(RadioSimCommandLine, ListsTheModelsAndRangesItAccepts) {
  const ProgramRun list = run("qtr5500-radiosim", {"--list-models"});
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("\n    4  QTR-DUS128-A00  8 KiB            3 4     128 MODE, 24 ZONE UHF "
                          "DASH MOUNT\n"),
            std::string::npos)
      << list.out;
  // Each model and range with a standard lock and a fast lock radio's
  // identification byte (the synthesizer bit 0x08 set).
  EXPECT_NE(list.out.find("\n        4:4  440-470 MHz                    0x23  0x2B\n"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("\n        7:2  146-174 MHz                    0x12  0x1A\n"),
            std::string::npos)
      << list.out;
  EXPECT_EQ(list.out.find("\n        3:1 "), std::string::npos) << list.out;
}

TEST(RadioSimCommandLine, RefusalsNameWhatIsAccepted) {
  // Each case pairs arguments with the complete error text. 13:1 fails on the model number, 3:1
  // has a known model but a range it does not take, and a plain 4 lacks the colon.
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--new-codeplug", "13:1"},
       "qtr5500-radiosim: --new-codeplug: model 13 is not one of 1 to 12 (see --list-models)\n"},
      {{"--new-codeplug", "3:1"},
       "qtr5500-radiosim: --new-codeplug: model 3 (QTR-DUS056-A00) takes range 3 or 4, not 1 (see "
       "--list-models)\n"},
      {{"--new-codeplug", "4"},
       "qtr5500-radiosim: --new-codeplug: '4' is not MODEL:RANGE, such as 4:4 (see "
       "--list-models)\n"},
      {{"--fault", "lost-cable"}, "qtr5500-radiosim: --fault: unknown fault: lost-cable\n"},
      {{"--bogus"},
       "qtr5500-radiosim: The following argument was not expected: --bogus\nRun with --help for "
       "more information.\n"},
      {{"--memory", "4"},
       "qtr5500-radiosim: --memory: not 2 or 8: 4\nRun with --help for more information.\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun refused = run("qtr5500-radiosim", c.args);
    // The first argument labels a failure, so a case with an empty argument list would read past
    // the end of its vector.
    EXPECT_EQ(refused.status, 2) << c.args[0];
    EXPECT_EQ(refused.err, c.err);
  }
  const ProgramRun help = run("qtr5500-radiosim", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--version A.B.C             radio software version"), std::string::npos)
      << help.out;
}

}  // namespace
}  // namespace qtr
