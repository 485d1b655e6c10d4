// qtr5500-tool: archive files from the shell (check, show, diff, report). It reads files the way
// GET does, through the same decoder and text forms as the program, and writes nothing. Exit
// status: 0 success, 1 the files differ or one is unsound, 2 bad usage or a file that cannot be
// read.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/identity.h"
#include "codeplug/session.h"
#include "platform/file_system.h"
#include "print/codeplug_diff.h"
#include "print/codeplug_text.h"
#include "print/report.h"
#include "shell/command_line.h"
#include "transfer/archive_check.h"
#include "transfer/archive_format.h"

namespace {

using namespace qtr;

constexpr int kSuccess = 0;
constexpr int kDiffersOrUnsound = 1;
constexpr int kBadInput = 2;

constexpr const char* kExitStatus =
    "Exit status: 0 success, 1 the files differ or a file is unsound, 2 bad usage or\n"
    "a file that cannot be read.\n";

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
  CommandLine line("qtr5500-tool",
                   "Checks, shows, compares and reports QTR5500 archive files (NAME.qtr).");
  line.version(std::string("qtr5500-tool ") + std::string(kVersionString));
  line.footer(kExitStatus);
  line.atMostOneSubcommand();
  const OptionRules required = OptionRules::required();

  std::vector<std::string> checkFiles;
  Command check = line.subcommand(
      "check", "Tells for each file whether it is sound: \"FILE: ok\" or the reason.");
  check.option("FILE", checkFiles, "archive files", required);

  std::string showFile;
  Command show = line.subcommand("show", "Writes the codeplug as text, one datum per line.");
  show.option("FILE", showFile, "archive file", required);

  std::string diffA, diffB;
  Command diff = line.subcommand("diff", "Names the data that differ between two files.");
  diff.option("A", diffA, "archive file", required).option("B", diffB, "archive file", required);

  std::string reportFile;
  Command report =
      line.subcommand("report", "Writes the printed report of the PRINT MENU to standard output.");
  report.option("FILE", reportFile, "archive file", required);

  if (const std::optional<int> status = line.parse(argc, argv, kBadInput)) return *status;
  if (check.parsed()) return runCheck(checkFiles);
  if (show.parsed()) return runShow(showFile);
  if (diff.parsed()) return runDiff(diffA, diffB);
  if (report.parsed()) return runReport(reportFile);
  std::fputs(
      "qtr5500-tool: a subcommand is required: check, show, diff or report\n"
      "Run with --help for more information.\n",
      stderr);
  return kBadInput;
}
