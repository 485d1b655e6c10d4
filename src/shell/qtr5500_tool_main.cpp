// qtr5500-tool: archive files from the shell (check, show, diff, report). It reads files the way
// GET does, through the same decoder and text forms as the program, and writes nothing; and
// radios from the shell (read, program, verify: shell/tool_radio_cli.h). Exit status: as
// kExitStatus tells.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/identity.h"
#include "codeplug/session.h"
#include "platform/file_system.h"
#include "print/codeplug_diff.h"
#include "print/codeplug_text.h"
#include "print/report.h"
#include "shell/tool_radio_cli.h"
#include "transfer/archive_check.h"
#include "transfer/archive_format.h"

namespace {

using namespace qtr;

constexpr int kSuccess = 0;
constexpr int kDiffersOrUnsound = 1;
constexpr int kBadInput = 2;

constexpr const char* kExitStatus =
    "Exit status: 0 success, 1 the files or the radio differ, a file is unsound or a\n"
    "check refused, 2 bad usage or a file that cannot be read or written, 3 a bus\n"
    "failure, 4 stopped by the user.\n";

std::string messageText(const Message& m) {
  return m.line2.empty() ? m.line1 : m.line1 + " " + m.line2;
}

void complain(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "qtr5500-tool: %s: %s\n", path.c_str(), why.c_str());
}

// The file's bytes; false (and the reason on standard error) when it cannot be read.
bool readBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  PosixFileSystem files;
  const int error = files.readFile(path, bytes, kArchiveReadLimit);
  if (error == 0) return true;
  complain(path, std::strerror(error));
  return false;
}

// A file read and made a codeplug as GET makes it; the status to leave with
// on failure (the reason on standard error), else kSuccess.
int load(const std::string& path, CodeplugSession& session, int unsoundStatus) {
  std::vector<uint8_t> bytes;
  if (!readBytes(path, bytes)) return kBadInput;
  if (const MaybeMessage m = loadArchive(bytes, session)) {
    complain(path, messageText(*m));
    return unsoundStatus;
  }
  return kSuccess;
}

int runCheck(const std::vector<std::string>& paths) {
  static CodeplugSession session;  // large: kept off the stack
  int status = kSuccess;
  for (const std::string& path : paths) {
    std::vector<uint8_t> bytes;
    if (!readBytes(path, bytes)) {
      status = kBadInput;
      continue;
    }
    const MaybeMessage m = checkArchive(bytes, session);
    std::printf("%s: %s\n", path.c_str(), m ? messageText(*m).c_str() : "ok");
    if (m && status == kSuccess) status = kDiffersOrUnsound;
  }
  return status;
}

int runShow(const std::string& path) {
  static CodeplugSession session;
  if (const int status = load(path, session, kDiffersOrUnsound)) return status;
  for (const TextLine& line : codeplugText(session))
    std::printf("%s\n", formatTextLine(line).c_str());
  return kSuccess;
}

// The report of the PRINT MENU, as the printer would get it. The archive
// disk file of its header is the file's name, as GET names the codeplug.
int runReport(const std::string& path) {
  static CodeplugSession session;
  if (const int status = load(path, session, kDiffersOrUnsound)) return status;
  const size_t slash = path.rfind('/');
  session.archiveName = archiveNameOf(slash == std::string::npos ? path : path.substr(slash + 1));
  std::fputs(reportText(session).c_str(), stdout);
  return kSuccess;
}

int runDiff(const std::string& pathA, const std::string& pathB) {
  static CodeplugSession a, b;
  // Exit status 1 means "they differ": a file that cannot be compared is bad input.
  if (const int status = load(pathA, a, kBadInput)) return status;
  if (const int status = load(pathB, b, kBadInput)) return status;
  const std::vector<std::string> lines = codeplugDiff(codeplugText(a), codeplugText(b));
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return lines.empty() ? kSuccess : kDiffersOrUnsound;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Checks, shows, compares and reports QTR5500 archive files (NAME.qtr); reads, programs "
      "and verifies radios.",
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

  std::string showFile;
  CLI::App* show = app.add_subcommand("show", "Writes the codeplug as text, one datum per line.");
  show->add_option("FILE", showFile, "archive file")->required();

  std::string diffA, diffB;
  CLI::App* diff = app.add_subcommand("diff", "Names the data that differ between two files.");
  diff->add_option("A", diffA, "archive file")->required();
  diff->add_option("B", diffB, "archive file")->required();

  std::string reportFile;
  CLI::App* report = app.add_subcommand(
      "report", "Writes the printed report of the PRINT MENU to standard output.");
  report->add_option("FILE", reportFile, "archive file")->required();

  RadioCommandLine radio;
  addRadioCommands(app, radio);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? kSuccess : kBadInput;
  }
  if (check->parsed()) return runCheck(checkFiles);
  if (show->parsed()) return runShow(showFile);
  if (diff->parsed()) return runDiff(diffA, diffB);
  if (report->parsed()) return runReport(reportFile);
  if (const std::optional<int> status = runRadioCommandLine(radio)) return *status;
  std::fputs(
      "qtr5500-tool: a subcommand is required: check, show, diff, report, read, program or "
      "verify\n"
      "Run with --help for more information.\n",
      stderr);
  return kBadInput;
}
