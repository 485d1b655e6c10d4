// build: an archive file from the text of a codeplug (and the modes from a
// table), every value through the rules of the screens; the archive is
// written only when the whole text is sound, whole or not at all, as SAVE
// writes it.
#include <cstdio>
#include <cstring>
#include <memory>

#include "codeplug/session.h"
#include "platform/file_system.h"
#include "print/codeplug_build.h"
#include "print/codeplug_text.h"
#include "print/codeplug_text_reader.h"
#include "print/mode_csv.h"
#include "shell/tool_commands.h"
#include "shell/tool_loading.h"
#include "shell/tool_output.h"
#include "transfer/archive_check.h"
#include "transfer/archive_format.h"

namespace qtr::tool {

namespace {

// Far more than the text of the largest codeplug.
constexpr size_t kTextLimit = 4u << 20;

bool readText(const std::string& path, std::string& text) {
  std::vector<uint8_t> bytes;
  if (path == "-") {
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0 && bytes.size() <= kTextLimit)
      bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(stdin)) {
      complain("standard input", std::strerror(errno));
      return false;
    }
  } else if (!readBytes(path, bytes, kTextLimit + 1)) {
    return false;
  }
  if (bytes.size() > kTextLimit) {
    complain(path == "-" ? "standard input" : path, "too large for the text of a codeplug");
    return false;
  }
  text.assign(bytes.begin(), bytes.end());
  return true;
}

std::string nameOf(const std::string& path) {
  return path == "-" ? "-" : shownName(path);
}

void tell(const std::string& file, const TextRefusal& r, const char* what = "") {
  if (r.line > 0)
    std::fprintf(stderr, "%s:%d: %s%s\n", file.c_str(), r.line, what, r.message.c_str());
  else
    std::fprintf(stderr, "%s: %s%s\n", file.c_str(), what, r.message.c_str());
}

// A refusal, and that the archive is not written.
int refuse(const std::string& file, const TextRefusal& r, const std::string& output) {
  tell(file, r);
  std::fprintf(stderr, "qtr5500-tool: %s not written\n", shownName(output).c_str());
  return kDiffersOrUnsound;
}

}  // namespace

int runBuild(const BuildRequest& request) {
  std::string text, csv;
  if (!readText(request.text, text)) return kBadInput;
  if (!request.modesCsv.empty() && !readText(request.modesCsv, csv)) return kBadInput;

  ReadText read = readCodeplugText(text);
  if (read.refusal) return refuse(nameOf(request.text), *read.refusal, request.output);
  // The modes of the table join the lines of the text, marked by their lines
  // beyond the text's so that a refusal names the right file.
  constexpr int offset = 1 << 24;  // beyond the lines of any text within kTextLimit
  if (!request.modesCsv.empty()) {
    ReadText modes = readModesCsv(csv);
    if (modes.refusal) return refuse(nameOf(request.modesCsv), *modes.refusal, request.output);
    for (TextEntry& e : modes.entries) {
      for (const TextEntry& t : read.entries)
        if (t.key == e.key)
          return refuse(nameOf(request.modesCsv),
                        {e.line, quotedText(e.key) + " is given in " + nameOf(request.text) +
                                     " too (line " + std::to_string(t.line) + ")"},
                        request.output);
      e.line += offset;
      read.entries.push_back(std::move(e));
    }
  }
  auto where = [&](const TextRefusal& r) -> std::pair<std::string, TextRefusal> {
    if (r.line >= offset) return {nameOf(request.modesCsv), {r.line - offset, r.message}};
    return {nameOf(request.text), r};
  };

  auto session = std::make_unique<CodeplugSession>();
  if (!request.base.empty())
    if (const int status = load(request.base, *session, kDiffersOrUnsound)) return status;
  const BuildOutcome outcome = buildFromText(read.entries, *session);
  for (const TextRefusal& w : outcome.warnings) {
    const auto [file, r] = where(w);
    tell(file, r, "warning: ");
  }
  if (outcome.refusal) {
    const auto [file, r] = where(*outcome.refusal);
    return refuse(file, r, request.output);
  }
  computeChecksums(session->image, session->memoryClass);
  const std::vector<uint8_t> bytes = encodeArchive(session->image, session->memoryClass);
  PosixFileSystem files;
  // The temporary file beside it, NAME.$$$, as SAVE names it.
  const size_t slash = request.output.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : request.output.substr(0, slash + 1);
  const std::string temp = folder + archiveTempName(request.output.substr(folder.size()));
  if (const int error = writeFileAtomically(files, request.output, temp, bytes)) {
    complain(request.output, std::strerror(error));
    return kBadInput;
  }
  return kSuccess;
}

}  // namespace qtr::tool
