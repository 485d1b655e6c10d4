#pragma once
// The shop log: one line for every read, program and verify of a radio, from
// the screens and from the command line, in the file qtr5500.log of the
// working folder, so that a shop can say later which codeplug went into
// which radio. CSV with a header line; each line is added in one write, so
// that several programs logging at once never mix their lines.
#include <string>
#include <string_view>

#include "base/message.h"
#include "base/text.h"
#include "codeplug/session.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "transfer/radio_transfer.h"

namespace qtr {

inline constexpr const char* kShopLogFile = "qtr5500.log";
inline constexpr std::string_view kShopLogHeader =
    "time,action,port,serial number,model,archive file,result,seconds,backup file\n";

// What the log says of one transfer.
struct ShopLogEntry {
  CivilTime time;      // when it began, on the machine's wall clock
  std::string action;  // "READ", "PROGRAM" or "VERIFY"
  std::string port;    // "COM1", "/dev/ttyUSB0"
  std::string serialNumber;
  std::string model;  // "QTR-DUS056-A00", empty when unknown
  std::string archiveFile;
  std::string result;  // "done", or what ended it: the program's message
  double seconds = 0;  // how long it took
  std::string backupFile;
};

inline constexpr const char* kLogDone = "done";
inline constexpr const char* kLogStopped = "stopped";

// The model of a codeplug as the log names it ("QTR-DUS056-A00"), empty
// when the model table does not know it.
std::string shopLogModel(const CodeplugSession& session);

// The result of a transfer as the log says it: "done", "stopped", or the
// message that ended it ("Serial Bus Failure. Power fault.", "Wrong band.").
std::string shopLogResult(const TransferResult& result);

// "2026-12-22T14:30:05+01:00".
std::string isoTime(const CivilTime& time);
// The entry's line, with its line feed.
std::string shopLogLine(const ShopLogEntry& entry);

// Adds the entry to the log, which is made with its header line when
// missing. Returns what to tell the technician when it could not be written;
// the transfer's own result stands either way.
MaybeMessage appendShopLog(FileSystem& fs, const ShopLogEntry& entry);

inline constexpr const char* kShopLogNotWritten = "Shop log qtr5500.log not written.";

}  // namespace qtr
