// The command-line reading the three programs share: values, flags, checks,
// required and exclusive options, subcommands, and the exit status of a
// refusal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace qtr {
namespace {

// A small program with one global option and one subcommand, made fresh for each parse. The
// options write into the members they were given, so a Line must stay where it was built: a copy's
// options would still fill the members of the first.
struct Line {
  CommandLine line{"qtr5500-try", "A program to try the command line on."};
  std::string port, file;
  std::vector<std::string> faults;
  bool yes = false, dryRun = false, noRead = false;
  Command program;

  Line() {
    line.atMostOneSubcommand();
    line.option("--fault", faults, "a fault", {"RULE"});
    program = line.subcommand("program", "Programs FILE.");
    // The check returns an empty string to accept a value and otherwise the text of the refusal,
    // which is printed after the option's name. The closing true makes the option required.
    program.option("--port", port, "the port",
                   {"PORT",
                    [](const std::string& text) {
                      return text.rfind("COM", 0) == 0 ? std::string() : "not a port: " + text;
                    },
                    true});
    program.option("FILE", file, "archive file", OptionRules::required());
    program.flag("--yes", yes, "without asking")
        .flag("--dry-run", dryRun, "write nothing")
        .flag("--no-read", noRead, "read nothing first")
        .exclusive("--no-read", "--dry-run");
  }
  std::optional<int> parse(std::vector<std::string> args) {
    args.insert(args.begin(), "qtr5500-try");
    // The pointers lead into the strings of args, so args must not grow or change once this list
    // is being filled; the program name is therefore inserted first.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The 7 is the status asked for when a command line is refused. It differs from the 0 of
    // --help, so the tests can tell the two apart.
    const std::optional<int> status = line.parse(static_cast<int>(argv.size()), argv.data(), 7);
    err = testing::internal::GetCapturedStderr();
    // Ends the capture and drops the text; without it the next parse could not start a new
    // capture.
    testing::internal::GetCapturedStdout();
    return status;
  }
  std::string err;
};

TEST(CommandLineReading, ValuesFlagsAndSubcommands) {
  Line l;
  // No status means that the program should go on; a number means that it should end with it.
  EXPECT_EQ(
      l.parse({"--fault", "a", "--fault", "b", "program", "--port", "COM2", "--yes", "X.qtr"}),
      std::nullopt);
  EXPECT_EQ(l.faults, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(l.program.parsed());
  EXPECT_EQ(l.port, "COM2");
  EXPECT_EQ(l.file, "X.qtr");
  EXPECT_TRUE(l.yes);
  EXPECT_FALSE(l.dryRun);
  EXPECT_TRUE(l.program.given("--yes"));
  EXPECT_FALSE(l.program.given("--no-read"));
  EXPECT_FALSE(Command().parsed()) << "a command never set up is never given";
}

TEST(CommandLineReading, RefusalsNameWhatIsWrongAndEndWithTheStatus) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"program", "--port", "LPT1", "X.qtr"}, "qtr5500-try: --port: not a port: LPT1\n"},
      {{"program", "X.qtr"}, "qtr5500-try: --port is required\n"},
      {{"program", "--port", "COM1"}, "qtr5500-try: FILE is required\n"},
      {{"program", "--port", "COM1", "--dry-run", "--no-read", "X.qtr"},
       "qtr5500-try: --dry-run excludes --no-read\n"},
      {{"--bogus"}, "qtr5500-try: The following argument was not expected: --bogus\n"},
  };
  for (const auto& c : cases) {
    // A new Line for each case, as parsed values stay in the members and would carry over into the
    // next.
    Line l;
    EXPECT_EQ(l.parse(c.args), 7) << c.err;
    EXPECT_EQ(l.err.rfind(c.err, 0), 0u) << l.err;
    EXPECT_NE(l.err.find("Run with --help for more information.\n"), std::string::npos) << l.err;
  }
  Line help;
  EXPECT_EQ(help.parse({"--help"}), 0);
}

}  // namespace
}  // namespace qtr
