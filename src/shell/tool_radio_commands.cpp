#include "shell/tool_radio_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "base/identity.h"
#include "codeplug/image.h"
#include "codeplug/post_load.h"
#include "codeplug/session.h"
#include "platform/disk_error.h"
#include "platform/serial_ports.h"
#include "print/codeplug_diff.h"
#include "print/codeplug_text.h"
#include "shell/tool_output.h"
#include "shell/tool_progress.h"
#include "transfer/archive_check.h"
#include "transfer/archive_format.h"
#include "transfer/radio_backup.h"
#include "transfer/radio_transfer.h"
#include "transfer/serial_bus.h"
#include "transfer/shop_log.h"
#include "transfer/software_version.h"

namespace qtr {

namespace {

constexpr int64_t kSecondPressWindowNs = 5'000'000'000LL;

// Ctrl-C in a read or a verify stops after the block in progress; while the
// radio is being written it takes a second press within 5 seconds.
constexpr InterruptRule kReadInterrupts{1, 0, nullptr, "\nStopping after the block in progress.\n"};
constexpr InterruptRule kWriteInterrupts{
    2, kSecondPressWindowNs,
    "\nThe radio is being written: stopped now, it holds a partly written codeplug.\n"
    "Press Ctrl-C again within 5 seconds to stop after the block in progress.\n",
    "\nStopping after the block in progress: the radio will hold a partly written codeplug.\n"};

constexpr const char* kProgramQuestion = "Program this radio? [y/N] ";

// Data of the codeplug text that never goes into a radio or that the radio
// keeps as its own: they are no change in it.
bool radioKeepsOrLacks(const TextLine& line) {
  return line.key == "serial number" || line.key == "description";
}

std::vector<TextLine> radioText(const CodeplugSession& session) {
  std::vector<TextLine> lines = codeplugText(session);
  lines.erase(std::remove_if(lines.begin(), lines.end(), radioKeepsOrLacks), lines.end());
  return lines;
}

std::string versionText(SoftwareVersion v) {
  return std::to_string(v.first) + "-" + std::to_string(v.second) + "-" + std::to_string(v.third);
}

std::string messageText(const Message& m) {
  return m.line2.empty() ? m.line1 : m.line1 + " " + m.line2;
}

// One command's run: the port, the bus, the log line it will add.
class RadioRun {
 public:
  RadioRun(const RadioCommand& command, ToolMachine& machine)
      : cmd_(command), m_(machine), named_(command.port) {
    if (m_.catchInterrupts) m_.catchInterrupts(kReadInterrupts);
    bus_.ports = m_.ports != nullptr ? m_.ports : &named_;
    calibrateDelayUnit(bus_, m_.clock);
    log_.time = m_.clock.localTime();
    log_.port = named_.name();
    log_.archiveFile = cmd_.file;
    startNs_ = m_.clock.nowNs();
  }

  int read();
  int program();
  int verify();

 private:
  RadioLink link() { return RadioLink{bus_, m_.clock, 1}; }

  // "qtr5500-tool: COM1: TEXT" on standard error; names from the command
  // line are shown safely (a control byte as \xHH).
  void tell(const std::string& text) { tellFile(log_.port, text); }
  void tellFile(const std::string& path, const std::string& text) {
    std::fprintf(m_.err, "qtr5500-tool: %s: %s\n", tool::shownName(path).c_str(), text.c_str());
  }
  std::string fileShown() const { return tool::shownName(cmd_.file); }

  TransferHooks hooks(ProgressReport& report, const InterruptRule& rule);
  int finishTransfer(const TransferResult& r, ProgressReport& report);
  int load(const std::string& path, CodeplugSession& session, int unsoundStatus);
  bool backUp(const CodeplugSession& radio);
  int readBefore(CodeplugSession& radio);
  int beforeWriting(const CodeplugSession& file, const CodeplugSession* radio, std::string& result);
  int writeAndVerify(CodeplugSession& file, const CodeplugSession* radio);
  int end(int status, const std::string& result);

  const RadioCommand& cmd_;
  ToolMachine& m_;
  NamedPortOpener named_;
  SerialBus bus_;
  ShopLogEntry log_;
  int64_t startNs_ = 0;
};

TransferHooks RadioRun::hooks(ProgressReport& report, const InterruptRule& rule) {
  if (m_.catchInterrupts) m_.catchInterrupts(rule);
  TransferHooks h;
  // The time left is at the pace of the blocks, from the first one on (not
  // from a question asked before it).
  struct Pace {
    bool inBlocks = false;
    int64_t startNs = -1;
  };
  auto pace = std::make_shared<Pace>();
  h.stage = [pace](TransferStage stage) { pace->inBlocks = stage == TransferStage::Blocks; };
  h.progress = [this, &report, pace](const TransferProgress& p) {
    report.update(p.bytesDone, p.bytesTotal,
                  timeLeftNs(p.bytesDone, p.bytesTotal, m_.clock.nowNs() - pace->startNs));
  };
  h.cancel = [this, pace] {
    if (pace->inBlocks && pace->startNs < 0) pace->startNs = m_.clock.nowNs();
    return m_.interruptRequested && m_.interruptRequested();
  };
  h.proceedDespiteVersionWarning = [this, &report](const VersionWarning& w) {
    report.finish();
    tell(messageText(w.message) + " The radio's software is " + versionText(w.found) +
         ", this program's " + versionText(w.program) + ".");
    if (cmd_.acceptVersion) {
      tell("going on, as --accept-version asks.");
      return true;
    }
    tell("nothing done; --accept-version goes on all the same.");
    return false;
  };
  return h;
}

// The status of a transfer that did not end well, told on standard error.
int RadioRun::finishTransfer(const TransferResult& r, ProgressReport& report) {
  report.finish();
  const std::string result = shopLogResult(r);
  switch (r.end) {
    case TransferEnd::Done:
      return tool_exit::done;
    case TransferEnd::BusFailure:
      tell(messageText(r.message));
      if (r.written == WritePhase::Partial) tell("the radio holds a partly written codeplug.");
      return end(tool_exit::busFailure, result);
    case TransferEnd::Cancelled:
      tell(r.written == WritePhase::Partial ? "stopped: the radio holds a partly written codeplug."
                                            : "stopped.");
      return end(tool_exit::stopped, result);
    case TransferEnd::Refused:
      // A version warning has been told as it came.
      if (r.refusal != Refusal::Version) tell(messageText(r.message));
      for (const std::string& line : r.details)
        std::fprintf(m_.err, line.empty() ? "\n" : "  %s\n", line.c_str());
      if (r.refusal == Refusal::SerialNumber)
        tell("nothing written; PROGRAM RADIO of qtr5500 asks for the number on the nameplate.");
      return end(tool_exit::refused, result);
    case TransferEnd::Differs:
      tell(messageText(r.message));
      return end(tool_exit::refused, result);
  }
  return end(tool_exit::busFailure, result);
}

// The line in the shop log; a log that cannot be written is told, and the
// status stands.
int RadioRun::end(int status, const std::string& result) {
  log_.result = result;
  log_.seconds = static_cast<double>(m_.clock.nowNs() - startNs_) / 1e9;
  if (const MaybeMessage m = appendShopLog(m_.files, log_)) tellFile(kShopLogFile, messageText(*m));
  return status;
}

// An archive file made a codeplug as GET makes it.
int RadioRun::load(const std::string& path, CodeplugSession& session, int unsoundStatus) {
  std::vector<uint8_t> bytes;
  if (const int error = m_.files.readFile(path, bytes, kArchiveReadLimit); error != 0) {
    const MaybeMessage why = diskErrorMessage(error);
    tellFile(path, why ? why->line1 : "cannot be read.");
    return tool_exit::badInput;
  }
  if (const MaybeMessage m = loadArchive(bytes, session)) {
    tellFile(path, messageText(*m));
    return unsoundStatus;
  }
  if (const MaybeVersionWarning w = archiveVersionWarning(session.image)) {
    tellFile(path, messageText(w->message) + " The file's version is " + versionText(w->found) +
                       ", this program's " + versionText(w->program) + ".");
    if (!cmd_.acceptVersion) {
      tellFile(path, "nothing done; --accept-version goes on all the same.");
      return tool_exit::refused;
    }
  }
  return tool_exit::done;
}

// The radio's contents as they were, before anything can be changed. A
// backup that cannot be written is told; the read stands.
bool RadioRun::backUp(const CodeplugSession& radio) {
  std::string path;
  if (const MaybeMessage m =
          writeRadioBackup(m_.files, m_.clock, radio.image, radio.memoryClass, &path)) {
    tell(messageText(*m));
    return false;
  }
  log_.backupFile = path;
  return true;
}

int RadioRun::read() {
  auto radio = std::make_unique<CodeplugSession>();
  resetSession(*radio, {kSoftwareVersion[0], kSoftwareVersion[1]});
  log_.action = "READ";
  ProgressReport report(m_.err, m_.progressInPlace, "Reading the radio");
  const TransferResult r = readRadio(link(), *radio, hooks(report, kReadInterrupts));
  log_.serialNumber = serialNumberText(radio->image);
  if (!r.ok()) return finishTransfer(r, report);
  report.finish();
  log_.model = shopLogModel(*radio);
  backUp(*radio);
  const std::vector<uint8_t> bytes = encodeArchive(radio->image, radio->memoryClass);
  if (const int error = writeFileAtomically(m_.files, cmd_.file, cmd_.file + ".$$$", bytes)) {
    const MaybeMessage why = diskErrorMessage(error);
    tellFile(cmd_.file, (why ? why->line1 : "cannot be written.") + std::string(" Not written."));
    return end(tool_exit::badInput, "archive file not written");
  }
  tell("Reading is complete: radio " + log_.serialNumber + ", " + log_.model + ", into " +
       fileShown() + ".");
  return end(tool_exit::done, kLogDone);
}

// Program: the radio as it is, its backup, and what the file will change in it.
int RadioRun::readBefore(CodeplugSession& radio) {
  resetSession(radio, {kSoftwareVersion[0], kSoftwareVersion[1]});
  ProgressReport report(m_.err, m_.progressInPlace, "Reading the radio");
  const TransferResult r = readRadio(link(), radio, hooks(report, kReadInterrupts));
  log_.serialNumber = serialNumberText(radio.image);
  if (r.end == TransferEnd::Refused && r.refusal == Refusal::Image) {
    report.finish();
    tell(messageText(r.message));
    tell(
        "the radio's codeplug cannot be read: nothing written; --no-read programs it without"
        " reading it first.");
    return end(tool_exit::refused, shopLogResult(r));
  }
  if (!r.ok()) return finishTransfer(r, report);
  report.finish();
  backUp(radio);
  return tool_exit::done;
}

// With the link open and the checks passed, before the first block: the
// list of what will change, then the dry run's end or the question. Gives
// done to write, else the status to end with (its log result in `result`).
int RadioRun::beforeWriting(const CodeplugSession& file, const CodeplugSession* radio,
                            std::string& result) {
  if (radio != nullptr) {
    const std::vector<std::string> changes = codeplugDiff(radioText(*radio), radioText(file));
    for (const std::string& line : changes) std::fprintf(m_.out, "%s\n", line.c_str());
    std::fflush(m_.out);
    tell(changes.empty() ? "the radio holds these data already."
                         : std::to_string(changes.size()) + " data will change in radio " +
                               log_.serialNumber + ".");
  }
  if (cmd_.dryRun) {
    result = "dry run";
    return tool_exit::done;
  }
  if (!cmd_.yes && !(m_.ask && m_.ask(kProgramQuestion))) {
    tell("not programmed.");
    result = "not programmed";
    return tool_exit::stopped;
  }
  if (m_.catchInterrupts) m_.catchInterrupts(kWriteInterrupts);
  return tool_exit::done;
}

// The checks, what will change and the question, then the write; then the
// whole codeplug read back and compared. `radio` is the radio as read first
// (null with --no-read): another radio connected since is not written.
int RadioRun::writeAndVerify(CodeplugSession& file, const CodeplugSession* radio) {
  {
    ProgressReport report(m_.err, m_.progressInPlace, "Programming the radio");
    TransferHooks h = hooks(report, kReadInterrupts);
    bool otherRadio = false, atBlocks = false, decided = false;
    int decision = tool_exit::done;
    std::string decisionResult;
    // The radio's serial number is in the image once the checks begin.
    h.stage = [&, paced = h.stage](TransferStage stage) {
      paced(stage);
      if (stage == TransferStage::Checks && radio != nullptr &&
          serialNumberText(file.image) != serialNumberText(radio->image))
        otherRadio = true;
      if (stage == TransferStage::Blocks) atBlocks = true;
    };
    h.cancel = [&, interrupted = h.cancel] {
      if (otherRadio) return true;
      if (atBlocks && !decided) {
        decided = true;
        log_.serialNumber = serialNumberText(file.image);
        decision = beforeWriting(file, radio, decisionResult);
        if (cmd_.dryRun || decision != tool_exit::done) return true;
      }
      return interrupted();
    };
    const TransferResult r = programRadio(link(), file, h);
    log_.serialNumber = serialNumberText(file.image);
    if (r.written == WritePhase::NotStarted && r.end == TransferEnd::Cancelled) {
      report.finish();
      if (otherRadio) {
        tell("another radio (" + log_.serialNumber + ") is connected than the one read (" +
             serialNumberText(radio->image) + "): nothing written.");
        return end(tool_exit::refused, "another radio");
      }
      if (decided && !decisionResult.empty()) return end(decision, decisionResult);
    }
    if (!r.ok()) return finishTransfer(r, report);
    report.finish();
  }
  ProgressReport report(m_.err, m_.progressInPlace, "Verifying the radio");
  const TransferResult v = verifyRadio(link(), file, hooks(report, kReadInterrupts));
  if (!v.ok()) return finishTransfer(v, report);
  report.finish();
  tell("Programming is complete: radio " + log_.serialNumber + ", " + log_.model + ", from " +
       fileShown() + ".");
  return end(tool_exit::done, kLogDone);
}

int RadioRun::program() {
  log_.action = "PROGRAM";
  if (!cmd_.yes && !cmd_.dryRun && !m_.canAsk) {
    tell("not on a terminal, so nobody can be asked: --yes programs without asking.");
    return tool_exit::badInput;
  }
  auto file = std::make_unique<CodeplugSession>();
  if (const int status = load(cmd_.file, *file, tool_exit::refused)) return status;
  log_.model = shopLogModel(*file);
  if (const MaybeMessage m = programRefusal(*file)) {
    tellFile(cmd_.file, messageText(*m));
    return tool_exit::refused;
  }
  std::unique_ptr<CodeplugSession> radio;
  if (cmd_.noRead) {
    tell("not read first (--no-read): no list of changes and no backup.");
  } else {
    radio = std::make_unique<CodeplugSession>();
    if (const int status = readBefore(*radio)) return status;
  }
  return writeAndVerify(*file, radio.get());
}

int RadioRun::verify() {
  log_.action = "VERIFY";
  auto file = std::make_unique<CodeplugSession>();
  // Exit status 1 means "it differs": a file that cannot be compared is bad input.
  if (const int status = load(cmd_.file, *file, tool_exit::badInput)) return status;
  auto radio = std::make_unique<CodeplugSession>();
  resetSession(*radio, {kSoftwareVersion[0], kSoftwareVersion[1]});
  ProgressReport report(m_.err, m_.progressInPlace, "Verifying the radio");
  const TransferResult r = readRadio(link(), *radio, hooks(report, kReadInterrupts));
  log_.serialNumber = serialNumberText(radio->image);
  if (!r.ok()) return finishTransfer(r, report);
  report.finish();
  log_.model = shopLogModel(*radio);
  // The file as the radio holds it when programmed with it: the radio's own
  // serial number, and the checksums that cover it.
  std::copy_n(radio->image.internal.begin() + InternalMap::kSerialNumber,
              InternalMap::kSerialLength,
              file->image.internal.begin() + InternalMap::kSerialNumber);
  computeChecksums(file->image, file->memoryClass);
  std::vector<std::string> differences = codeplugDiff(radioText(*file), radioText(*radio));
  if (differences.empty()) {
    // Bytes that no datum shows (unused space) must be equal as well.
    const size_t external = externalSize(file->memoryClass);
    auto byteLine = [](uint16_t address, uint8_t inFile, uint8_t inRadio) {
      char text[80];
      std::snprintf(text, sizeof text, "radio address 0x%04X: 0x%02X -> 0x%02X", address, inFile,
                    inRadio);
      return std::string(text);
    };
    for (size_t i = 0; i < kInternalSize; ++i)
      if (file->image.internal[i] != radio->image.internal[i])
        differences.push_back(
            byteLine(internalAddress(i), file->image.internal[i], radio->image.internal[i]));
    for (size_t i = 0; i < external; ++i)
      if (file->image.external[i] != radio->image.external[i])
        differences.push_back(byteLine(static_cast<uint16_t>(kExternalBase + i),
                                       file->image.external[i], radio->image.external[i]));
  }
  for (const std::string& line : differences) std::fprintf(m_.out, "%s\n", line.c_str());
  std::fflush(m_.out);
  if (!differences.empty()) {
    tell("radio " + log_.serialNumber + " differs from " + fileShown() + ".");
    return end(tool_exit::refused, "differs");
  }
  tell("radio " + log_.serialNumber + " holds " + fileShown() + ".");
  return end(tool_exit::done, kLogDone);
}

}  // namespace

int runRadioCommand(const RadioCommand& command, ToolMachine& machine) {
  RadioRun run(command, machine);
  int status = tool_exit::badInput;
  switch (command.action) {
    case RadioAction::Read:
      status = run.read();
      break;
    case RadioAction::Program:
      status = run.program();
      break;
    case RadioAction::Verify:
      status = run.verify();
      break;
  }
  // The list of changes or differences that could not be written: said
  // (quietly for a closed pipe), and where the list is the result (a dry
  // run, a verify) it is bad output; a radio programmed stays programmed.
  if (std::fflush(machine.out) == 0 && !std::ferror(machine.out)) return status;
  const int error = errno != 0 ? errno : EIO;
  if (error != EPIPE)
    std::fprintf(machine.err, "qtr5500-tool: standard output: %s\n", std::strerror(error));
  const bool listIsTheResult = command.action == RadioAction::Verify || command.dryRun;
  return listIsTheResult && status <= tool_exit::refused ? tool_exit::badInput : status;
}

}  // namespace qtr
