// check, show, diff, report and list: the tool reads archive files the way
// GET does, through the same decoder and text forms as the program, and
// writes nothing but its output.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/text.h"
#include "codeplug/model_table.h"
#include "codeplug/session.h"
#include "platform/file_system.h"
#include "print/codeplug_diff.h"
#include "print/codeplug_text.h"
#include "print/mode_csv.h"
#include "print/report.h"
#include "shell/tool_commands.h"
#include "shell/tool_loading.h"
#include "shell/tool_output.h"
#include "transfer/archive_check.h"
#include "transfer/archive_format.h"

namespace qtr::tool {

namespace {

std::string messageText(const Message& m) {
  return m.line2.empty() ? m.line1 : m.line1 + " " + m.line2;
}

// "ok", "ok, 2644 bytes after the archive ignored", or the reason. The file
// may be longer than what was read of it (as much as the longest archive).
std::string checkVerdict(const std::string& path, const std::vector<uint8_t>& bytes,
                         CodeplugSession& session, bool& sound) {
  const MaybeMessage m = checkArchive(bytes, session);
  sound = !m;
  if (m) return messageText(*m);
  size_t after = bytesAfterArchive(bytes, session);
  PosixFileSystem files;
  FileInfo info;
  if (files.stat(path, info) == 0 && info.size > bytes.size())
    after += static_cast<size_t>(info.size - bytes.size());
  if (after == 0) return "ok";
  return "ok, " + std::to_string(after) + " byte" + (after == 1 ? "" : "s") +
         " after the archive ignored";
}

}  // namespace

int runCheck(const std::vector<std::string>& paths) {
  auto session = std::make_unique<CodeplugSession>();
  Output out;
  int status = kSuccess;
  for (const std::string& path : paths) {
    std::vector<uint8_t> bytes;
    if (!readBytes(path, bytes)) {
      status = kBadInput;
      continue;
    }
    bool sound = false;
    out.line(shownName(path) + ": " + checkVerdict(path, bytes, *session, sound));
    if (!sound && status == kSuccess) status = kDiffersOrUnsound;
  }
  return out.finish(status);
}

int runShow(const std::string& path, const std::string& csv) {
  auto session = std::make_unique<CodeplugSession>();
  if (const int status = load(path, *session, kDiffersOrUnsound)) return status;
  Output out;
  if (csv == "modes") {
    out.write(modesCsv(*session));
  } else {
    for (const TextLine& line : codeplugText(*session)) out.line(formatTextLine(line));
  }
  return out.finish(kSuccess);
}

// The report of the PRINT MENU, as the printer would get it. The archive
// disk file of its header is the file's name, as GET names the codeplug.
int runReport(const std::string& path) {
  auto session = std::make_unique<CodeplugSession>();
  if (const int status = load(path, *session, kDiffersOrUnsound)) return status;
  const size_t slash = path.rfind('/');
  session->archiveName = archiveNameOf(slash == std::string::npos ? path : path.substr(slash + 1));
  Output out;
  out.write(reportText(*session));
  return out.finish(kSuccess);
}

int runDiff(const std::string& pathA, const std::string& pathB) {
  auto a = std::make_unique<CodeplugSession>();
  auto b = std::make_unique<CodeplugSession>();
  // Exit status 1 means "they differ": a file that cannot be compared is bad input.
  if (const int status = load(pathA, *a, kBadInput)) return status;
  if (const int status = load(pathB, *b, kBadInput)) return status;
  const std::vector<std::string> lines = codeplugDiff(codeplugText(*a), codeplugText(*b));
  Output out;
  for (const std::string& line : lines) out.line(line);
  return out.finish(lines.empty() ? kSuccess : kDiffersOrUnsound);
}

namespace {

struct ListRow {
  std::string file, model, serial, description, saved, verdict;
};

ListRow listRow(PosixFileSystem& files, const std::string& path, CodeplugSession& session,
                bool& sound) {
  ListRow row{shownName(path), "", "", "", "", ""};
  FileInfo info;
  if (files.stat(path, info) == 0) row.saved = localTimeText(info.modified);
  std::vector<uint8_t> bytes;
  if (const int error = files.readFile(path, bytes, kArchiveReadLimit)) {
    row.verdict = std::strerror(error);
    sound = false;
    return row;
  }
  row.verdict = checkVerdict(path, bytes, session, sound);
  if (!session.haveCodeplug) return row;
  const std::vector<TextLine> text = codeplugText(session);
  for (const TextLine& line : text) {
    if (line.key == "model") row.model = line.value;
    if (line.key == "serial number") row.serial = line.value;
    if (line.key == "description") {
      // The blanks that fill it to 78 say nothing in a listing.
      std::string text = line.value.substr(0, line.value.size() - 1);
      while (text.size() > 1 && text.back() == ' ') text.pop_back();
      row.description = text + "\"";
    }
  }
  return row;
}

}  // namespace

int runList(const std::vector<std::string>& folders, bool csv) {
  PosixFileSystem files;
  auto session = std::make_unique<CodeplugSession>();
  Output out;
  int status = kSuccess;
  if (csv) out.write("file,model,serial number,description,saved,check\r\n");
  const std::vector<std::string> where = folders.empty() ? std::vector<std::string>{"."} : folders;
  for (const std::string& folder : where) {
    std::vector<DirEntry> entries;
    if (const int error = files.listDirectory(folder, entries)) {
      complain(folder, std::strerror(error));
      status = kBadInput;
      continue;
    }
    std::vector<std::string> names;
    for (const DirEntry& e : entries)
      if (e.isRegular && isArchiveFileName(e.name)) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      const std::string path = folders.empty() ? name : folder + "/" + name;
      bool sound = false;
      const ListRow r = listRow(files, path, *session, sound);
      if (!sound && status == kSuccess) status = kDiffersOrUnsound;
      if (csv) {
        // The serial number and the description without their quotes.
        auto bare = [](const std::string& q) {
          return q.size() >= 2 ? q.substr(1, q.size() - 2) : q;
        };
        out.write(csvField(r.file) + "," + csvField(r.model) + "," + csvField(bare(r.serial)) +
                  "," + csvField(bare(r.description)) + "," + csvField(r.saved) + "," +
                  csvField(r.verdict) + "\r\n");
      } else {
        out.line(r.file + "  " + (r.model.empty() ? "-" : r.model) + "  " +
                 (r.serial.empty() ? "-" : r.serial) + "  " +
                 (r.description.empty() ? "-" : r.description) + "  " + r.saved + "  " + r.verdict);
      }
    }
  }
  return out.finish(status);
}

}  // namespace qtr::tool
