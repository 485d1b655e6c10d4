// qtr5500-tool: archive files from the shell (check, show, diff, report, list, build). The
// commands live in shell/tool_*.cpp; this file reads the command line and dispatches.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "base/identity.h"
#include "shell/tool_commands.h"
#include "shell/tool_output.h"

namespace {

using namespace qtr;
using namespace qtr::tool;

constexpr const char* kExitStatus =
    "Exit status: 0 success, 1 the files differ, a file is unsound or a text cannot\n"
    "be built, 2 bad usage, a file that cannot be read or an output that cannot be\n"
    "written.\n";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Checks, shows, compares, reports, lists and builds QTR5500 archive files (NAME.qtr).",
      "qtr5500-tool"};
  app.set_version_flag("--version", std::string("qtr5500-tool ") + std::string(kVersionString));
  app.footer(kExitStatus);
  // Not required by CLI11 itself, so that an unknown option or subcommand is
  // named in the error rather than reported as a missing subcommand.
  app.require_subcommand(0, 1);
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("qtr5500-tool: ") + e.what() + "\nRun with --help for more information.\n";
  });

  std::vector<std::string> checkFiles;
  CLI::App* check = app.add_subcommand(
      "check", "Tells for each file whether it is sound: \"FILE: ok\" or the reason.");
  check->add_option("FILE", checkFiles, "archive files")->required();

  std::string showFile, showCsv;
  CLI::App* show = app.add_subcommand("show", "Writes the codeplug as text, one datum per line.");
  show->add_option("FILE", showFile, "archive file")->required();
  show->add_option("--csv", showCsv, "writes a table instead: modes")
      ->check(CLI::IsMember({"modes"}));

  std::string diffA, diffB;
  CLI::App* diff = app.add_subcommand("diff", "Names the data that differ between two files.");
  diff->add_option("A", diffA, "archive file")->required();
  diff->add_option("B", diffB, "archive file")->required();

  std::string reportFile;
  CLI::App* report = app.add_subcommand(
      "report", "Writes the printed report of the PRINT MENU to standard output.");
  report->add_option("FILE", reportFile, "archive file")->required();

  std::vector<std::string> listFolders;
  bool listCsv = false;
  CLI::App* list = app.add_subcommand(
      "list", "One line per archive file of the folders: model, serial, description, date, check.");
  list->add_option("DIR", listFolders, "folders (the working folder when none)");
  list->add_flag("--csv", listCsv, "a table with a header row");

  BuildRequest buildRequest;
  CLI::App* build = app.add_subcommand(
      "build", "Makes an archive file from the text of show (\"-\" reads standard input).");
  build->add_option("TEXT", buildRequest.text, "text file")->required();
  build->add_option("-o,--output", buildRequest.output, "archive file to write")->required();
  build->add_option("--base", buildRequest.base, "archive file whose values the text changes");
  build->add_option("--modes", buildRequest.modesCsv, "the modes from a table (show --csv modes)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e) == 0 ? kSuccess : kBadInput;
    return Output{}.finish(status);  // --help to a full disk is no success either
  }
  if (check->parsed()) return runCheck(checkFiles);
  if (show->parsed()) return runShow(showFile, showCsv);
  if (diff->parsed()) return runDiff(diffA, diffB);
  if (report->parsed()) return runReport(reportFile);
  if (list->parsed()) return runList(listFolders, listCsv);
  if (build->parsed()) return runBuild(buildRequest);
  std::fputs(
      "qtr5500-tool: a subcommand is required: check, show, diff, report, list or build\n"
      "Run with --help for more information.\n",
      stderr);
  return kBadInput;
}
