/*
 * Turns the outcome of one transfer into a CSV line and adds it to the log through the FileSystem
 * it is given. The model and result helpers supply text for a ShopLogEntry, shopLogLine joins the
 * fields behind the time from isoTime, and appendShopLog writes the line. An errno value from the
 * write comes back as a message for the screen.
 */
#include "transfer/shop_log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "codeplug/model_table.h"
#include "platform/disk_error.h"

namespace qtr {

namespace {

std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

Message notWritten(int err) {
  const MaybeMessage why = diskErrorMessage(err);
  return Message{kShopLogNotWritten, why ? why->line1 : "", false};
}

}  // namespace

std::string isoTime(const CivilTime& t) {
  // The sign is printed on its own, so hours and minutes come from the absolute offset: -90 gives
  // '-', 90 / 60 = 1 and 90 % 60 = 30, hence "-01:30".
  const int offset = std::abs(t.utcOffsetMinutes);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year % 10000,
                t.month % 100, t.day % 100, t.hour % 100, t.minute % 100, t.second % 100,
                t.utcOffsetMinutes < 0 ? '-' : '+', offset / 60 % 100, offset % 60);
  return text;
}

std::string shopLogLine(const ShopLogEntry& e) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", e.seconds < 0 ? 0.0 : e.seconds);
  std::string line = isoTime(e.time);
  // The order must match the columns of kShopLogHeader.
  for (const std::string_view field :
       {std::string_view(e.action), std::string_view(e.port), std::string_view(e.serialNumber),
        std::string_view(e.model), std::string_view(e.archiveFile), std::string_view(e.result),
        std::string_view(seconds), std::string_view(e.backupFile)})
    line += "," + csvField(field);
  return line + "\n";
}

std::string shopLogModel(const CodeplugSession& s) {
  if (s.model.model < 1 || s.model.model > static_cast<int>(ModelTable.size())) return "";
  std::string text(modelNumberText(s.model.model));
  // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string shopLogResult(const TransferResult& r) {
  switch (r.end) {
    case TransferEnd::Done:
      return kLogDone;
    case TransferEnd::Cancelled:
      return kLogStopped;
    default:
      return r.message.line2.empty() ? r.message.line1 : r.message.line1 + " " + r.message.line2;
  }
}

MaybeMessage appendShopLog(FileSystem& fs, const ShopLogEntry& entry) {
  const std::string line = shopLogLine(entry);
  int err = fs.appendToFile(kShopLogFile, bytesOf(line));
  if (err == ENOENT) {
    // A new log starts with its header, in the same write as its first line;
    // another program that made it first leaves its own whole file.
    err = fs.createFileWith(kShopLogFile, bytesOf(std::string(kShopLogHeader) + line));
    // EEXIST means the file appeared between the two calls, so the line goes in without a second
    // header.
    if (err == EEXIST) err = fs.appendToFile(kShopLogFile, bytesOf(line));
  }
  if (err != 0) return notWritten(err);
  return std::nullopt;
}

}  // namespace qtr
