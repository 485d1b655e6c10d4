// qtr5500-tool: archive files from the shell (check, show, diff, report, list, build) and radios
// (read, program, verify). The commands live in shell/tool_*.cpp; this file reads the command
// line and dispatches.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/identity.h"
#include "shell/command_line.h"
#include "shell/tool_commands.h"
#include "shell/tool_output.h"
#include "shell/tool_radio_cli.h"

namespace {

using namespace qtr;
using namespace qtr::tool;

constexpr const char* kExitStatus =
    "Exit status: 0 success, 1 the files or the radio differ, a file is unsound, a\n"
    "text cannot be built or a check refused, 2 bad usage, a file that cannot be read\n"
    "or an output that cannot be written, 3 a bus failure, 4 stopped by the user.\n";

}  // namespace

// Describes all subcommands first, parses once, then runs the one that was given. The variables
// for every subcommand are declared here because the options hold references to them until the
// parse; those of subcommands not given simply keep their initial values. Each run function
// returns the exit status.
int main(int argc, char** argv) {
  CommandLine line(
      "qtr5500-tool",
      "Checks, shows, compares, reports, lists and builds QTR5500 archive files (NAME.qtr); "
      "reads, programs and verifies radios.");
  line.version(std::string("qtr5500-tool ") + std::string(kVersionString));
  line.footer(kExitStatus);
  line.atMostOneSubcommand();
  const OptionRules required = OptionRules::required();

  std::vector<std::string> checkFiles;
  Command check = line.subcommand(
      "check", "Tells for each file whether it is sound: \"FILE: ok\" or the reason.");
  check.option("FILE", checkFiles, "archive files", required);

  std::string showFile, showCsv;
  Command show = line.subcommand("show", "Writes the codeplug as text, one datum per line.");
  show.option("FILE", showFile, "archive file", required);
  // Refuses every word but "modes" while parsing, so runShow gets either that word or, without the
  // option, an empty text.
  show.option("--csv", showCsv, "writes a table instead: modes",
              {"TEXT", [](const std::string& text) {
                 return text == "modes" ? std::string() : text + " not in {modes}";
               }});

  std::string diffA, diffB;
  Command diff = line.subcommand("diff", "Names the data that differ between two files.");
  // Positional arguments are filled in the order in which they are added, so A must come before B.
  // option() returns the command itself, which allows the chain.
  diff.option("A", diffA, "archive file", required).option("B", diffB, "archive file", required);

  std::string reportFile;
  Command report =
      line.subcommand("report", "Writes the printed report of the PRINT MENU to standard output.");
  report.option("FILE", reportFile, "archive file", required);

  std::vector<std::string> listFolders;
  bool listCsv = false;
  Command list = line.subcommand(
      "list", "One line per archive file of the folders: model, serial, description, date, check.");
  // Not required, unlike the files of the other subcommands: without a folder the vector reaches
  // runList empty.
  list.option("DIR", listFolders, "folders (the working folder when none)");
  list.flag("--csv", listCsv, "a table with a header row");

  BuildRequest buildRequest;
  Command build = line.subcommand(
      "build", "Makes an archive file from the text of show (\"-\" reads standard input).");
  build.option("TEXT", buildRequest.text, "text file", required);
  // Two names for one option. It is required, so a build without an output file is refused before
  // any work starts.
  build.option("-o,--output", buildRequest.output, "archive file to write", required);
  build.option("--base", buildRequest.base, "archive file whose values the text changes");
  build.option("--modes", buildRequest.modesCsv, "the modes from a table (show --csv modes)");

  RadioCommandLine radio;
  // Must come before the parse, which can fill `radio` only if its subcommands are known by then.
  addRadioCommands(line, radio);

  // --help to a full disk is no success either.
  if (const std::optional<int> status = line.parse(argc, argv, kBadInput))
    return Output{}.finish(*status);
  // The order of these tests does not matter, as the parse refuses more than one subcommand.
  if (check.parsed()) return runCheck(checkFiles);
  if (show.parsed()) return runShow(showFile, showCsv);
  if (diff.parsed()) return runDiff(diffA, diffB);
  if (report.parsed()) return runReport(reportFile);
  if (list.parsed()) return runList(listFolders, listCsv);
  if (build.parsed()) return runBuild(buildRequest);
  // An empty result means that none of the radio subcommands was given either, and control falls
  // through to the message below.
  if (const std::optional<int> status = runRadioCommandLine(radio)) return *status;
  // Reached when the command line names no subcommand at all, which atMostOneSubcommand() lets
  // through; it counts as bad usage.
  std::fputs(
      "qtr5500-tool: a subcommand is required: check, show, diff, report, list, build, read,\n"
      "program or verify\n"
      "Run with --help for more information.\n",
      stderr);
  return kBadInput;
}
