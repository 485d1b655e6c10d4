/*
 * Reads, programs and verifies a radio's codeplug block by block over the serial bus, and
 * estimates how long that takes. Each transfer is one Run, which opens the link, gathers the
 * outcome in a single result and closes the link on every path. The steps return false once they
 * have recorded why they stopped, so the public functions chain them with && and the first failure
 * skips the rest. The session's image is the buffer for all three: reading fills it, programming
 * puts the radio's serial number and new checksums into it, and verifying compares against it.
 */
#include "transfer/radio_transfer.h"

#include <algorithm>
#include <array>

#include "codeplug/archive_identity.h"
#include "codeplug/image.h"
#include "codeplug/post_load.h"
#include "platform/uart.h"
#include "transfer/radio_checks.h"

namespace qtr {

namespace {

using Block = std::array<uint8_t, kBlockSize>;

// How long a radio takes from the end of a read request to its reply, in
// delay units, for the time a transfer takes.
constexpr int64_t kReplyTurnaroundUnits = 2;
// The identification reads of every link: 1 + 7 + 2 + 2 + 2 bytes.
constexpr int kIdentificationBytes = 1 + kRadioSoftwareTextLength + 2 + 2 + 2;

// One run of a transfer: the link, the hooks and the result so far.
class Run {
 public:
  // Only references are kept, so link and hooks must outlive the run.
  Run(const RadioLink& link, const TransferHooks& hooks) : link_(link), hooks_(hooks) {}
  // A hook that throws still leaves the link closed.
  ~Run() { close(); }
  // A copy would close the same link a second time from its own destructor.
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  TransferResult& result() { return r_; }

  // The stage is stored before the hook hears of it. Closing sets no stage, so after a failure the
  // result still names the step that failed.
  void stage(TransferStage s) {
    r_.stage = s;
    if (hooks_.stage) hooks_.stage(s);
  }

  // One transaction; false (and the result says why) when it failed.
  bool transact(uint16_t command, uint16_t lastIndex, uint16_t address, uint8_t* buffer) {
    const uint8_t code = link_.transact(command, lastIndex, address, buffer);
    if (code == bus::ok) return true;
    fail(code);
    return false;
  }

  // A stop asked for through the bus's stop check arrives as an ordinary result code. It is sorted
  // out first because it counts as a cancellation, with no bus code and no message.
  void fail(uint8_t code) {
    if (code == bus::stopped) {
      r_.end = TransferEnd::Cancelled;
      return;
    }
    r_.end = TransferEnd::BusFailure;
    r_.busCode = code;
    r_.message = busErrorMessage(link_.bus, code);
  }

  void refuse(Refusal refusal, Message message) {
    r_.end = TransferEnd::Refused;
    r_.refusal = refusal;
    r_.message = std::move(message);
  }

  bool open() {
    stage(TransferStage::LinkOpen);
    std::array<uint8_t, 4> unused{};
    // Set before the first transaction, so close() also sends link-close and frees the port when
    // link-open fails. The result of openPort is not looked at; link-open's decides.
    opened_ = true;
    link_.transact(bus::openPort, 0, 0, unused.data());
    return transact(bus::linkOpen, 0, 0, unused.data());
  }

  // The end of every link, also after a failure: link-close, then the port.
  // Its own result does not change what ended the transfer.
  void close() {
    if (!opened_) return;
    // Cleared first, so the destructor does nothing after an explicit close().
    opened_ = false;
    std::array<uint8_t, 4> unused{};
    link_.transact(bus::linkClose, 0, 0, unused.data());
    link_.transact(bus::closePort, 0, 0, unused.data());
  }

  bool identify(RadioIdentification& radio) {
    stage(TransferStage::Identification);
    const uint8_t code = readRadioIdentification(link_.bus, link_.clock, link_.adapterPort, radio);
    if (code == bus::ok) return true;
    fail(code);
    return false;
  }

  bool checkVersion(const RadioIdentification& radio) {
    stage(TransferStage::VersionCheck);
    const MaybeVersionWarning warning = radioVersionWarning(radio);
    if (!warning) return true;
    // The warning stays in the result even when the technician chooses to go on. Without a hook to
    // ask, the answer is no and the transfer is refused.
    r_.versionWarning = warning;
    if (hooks_.proceedDespiteVersionWarning && hooks_.proceedDespiteVersionWarning(*warning))
      return true;
    refuse(Refusal::Version, warning->message);
    return false;
  }

  // Asked before each block.
  bool cancelled() {
    if (!hooks_.cancel || !hooks_.cancel()) return false;
    // The question comes between blocks, so a cancellation through this hook does not break off a
    // block halfway.
    r_.end = TransferEnd::Cancelled;
    return true;
  }

  void blockDone(Eeprom eeprom, MemoryClass memoryClass, int block, int bytesTotal) {
    // Counted before the hook is called, so the progress shown includes the block just finished.
    r_.bytesDone += kBlockSize;
    if (hooks_.progress)
      hooks_.progress(TransferProgress{r_.bytesDone, bytesTotal,
                                       blockMarks(eeprom, memoryClass, block), eeprom, block});
  }

  SerialBus& bus() { return link_.bus; }
  Clock& clock() { return link_.clock; }

 private:
  const RadioLink& link_;
  const TransferHooks& hooks_;
  TransferResult r_;
  bool opened_ = false;
};

// The bus's stop check for the time of the block loops: the idle hook, and
// for a verify (`mayStop`) the stopNow hook.
class StopCheckDuring {
 public:
  // The stop check captures references into hooks, not copies, so hooks must live as long as this
  // object. Its scope also matters: it has to end before the link is closed, or a stopNow that
  // still answers true could stop the link-close as well.
  StopCheckDuring(SerialBus& bus, const TransferHooks& hooks, bool mayStop) : bus_(bus) {
    const std::function<void()>& idle = hooks.idle;
    const std::function<bool()>& stopNow = hooks.stopNow;
    // With nothing to call, no check is installed.
    if (!idle && !(mayStop && stopNow)) return;
    bus_.stopCheck = [&idle, &stopNow, mayStop] {
      if (idle) idle();
      // Without mayStop the answer is always false: idle runs, but the transaction is not stopped
      // from here.
      return mayStop && stopNow && stopNow();
    };
  }
  ~StopCheckDuring() { bus_.stopCheck = nullptr; }
  StopCheckDuring(const StopCheckDuring&) = delete;
  StopCheckDuring& operator=(const StopCheckDuring&) = delete;

 private:
  SerialBus& bus_;
};

int codeplugBytes(MemoryClass memoryClass) {
  return static_cast<int>(kInternalSize) + externalSize(memoryClass);
}

uint16_t blockAddress(Eeprom eeprom, int block) {
  return eeprom == Eeprom::Internal ? internalBlockAddress(block) : externalBlockAddress(block);
}

uint8_t* blockIn(CodeplugImage& image, Eeprom eeprom, int block) {
  return (eeprom == Eeprom::Internal ? image.internal.data() : image.external.data()) +
         kBlockSize * block;
}
const uint8_t* blockIn(const CodeplugImage& image, Eeprom eeprom, int block) {
  // The cast only lets both versions share the address calculation; the pointer goes back as
  // const, and nothing is written through it.
  return blockIn(const_cast<CodeplugImage&>(image), eeprom, block);
}

int blocksOf(Eeprom eeprom, MemoryClass memoryClass) {
  return eeprom == Eeprom::Internal ? kInternalBlocks : externalBlocks(memoryClass);
}

constexpr Eeprom kBothEeproms[] = {Eeprom::Internal, Eeprom::External};

// The read loops. The size word in the first block of each EEPROM is
// checked at once; the external one tells how many blocks follow.
bool readBlocks(Run& run, CodeplugSession& s, const TransferHooks& hooks) {
  run.stage(TransferStage::Blocks);
  const StopCheckDuring idle(run.bus(), hooks, false);
  for (const Eeprom eeprom : kBothEeproms) {
    // The limit is worked out anew on each pass because the memory class can change when the first
    // external block is checked. Keeping it in a variable before the loop would read the wrong
    // number of blocks.
    for (int block = 0; block < blocksOf(eeprom, s.memoryClass); ++block) {
      if (run.cancelled()) return false;
      Block buffer{};
      if (!run.transact(bus::readBytes, kBlockSize - 1, blockAddress(eeprom, block), buffer.data()))
        return false;
      // Blocks go straight into the session's image, so a read that fails later leaves it partly
      // overwritten.
      std::copy(buffer.begin(), buffer.end(), blockIn(s.image, eeprom, block));
      if (block == 0) {
        const MaybeMessage m = eeprom == Eeprom::Internal
                                   ? checkInternalSize(s.image)
                                   : checkExternalSize(s.image, s.memoryClass);
        if (m) {
          run.refuse(eeprom == Eeprom::Internal ? Refusal::InternalSize : Refusal::ExternalSize,
                     *m);
          return false;
        }
      }
      // The total is also taken afresh, after the size check, so progress follows the memory class
      // found in the radio.
      run.blockDone(eeprom, s.memoryClass, block, codeplugBytes(s.memoryClass));
    }
  }
  return true;
}

// Puts the radio's own serial number into the image, so that programming writes back the number
// the radio already has instead of the one the codeplug came with. It must run before the serial
// number is judged and before the checksums are computed. The image keeps the new number even if
// the transfer is refused afterwards.
bool readSerialNumber(Run& run, CodeplugImage& image) {
  run.stage(TransferStage::SerialNumber);
  Block buffer{};
  if (!run.transact(bus::readBytes, kSerialNumberLength - 1, kSerialNumberAddress, buffer.data()))
    return false;
  std::copy_n(buffer.begin(), kSerialNumberLength,
              image.internal.begin() + InternalMap::kSerialNumber);
  return true;
}

bool checkBeforeWriting(Run& run, CodeplugSession& s, const TransferHooks& hooks) {
  run.stage(TransferStage::Checks);
  // The mismatch comes first, so nobody is asked to type a serial number for a radio that will be
  // refused anyway.
  if (const std::optional<RadioMismatch> m = radioMismatch(s, s.radio.identByte)) {
    run.refuse(m->kind == Mismatch::Band    ? Refusal::Band
               : m->kind == Mismatch::Range ? Refusal::Range
                                            : Refusal::Synthesizer,
               m->message);
    run.result().details = m->details;
    return false;
  }
  // An empty text stands for a number that is not valid; only then is the technician asked. A
  // missing hook, no answer and an invalid answer all end in the same refusal.
  if (!serialNumberText(s.image).empty()) return true;
  const std::optional<std::string> typed = hooks.serialNumber ? hooks.serialNumber() : std::nullopt;
  if (!typed || !validSerialNumber(*typed)) {
    run.refuse(Refusal::SerialNumber, errorMessage(kInvalidSerialNumber));
    return false;
  }
  setSerialNumber(s.image, *typed);
  return true;
}

bool writeBlocks(Run& run, CodeplugSession& s, const TransferHooks& hooks) {
  run.stage(TransferStage::Blocks);
  const StopCheckDuring idle(run.bus(), hooks, false);
  // The serial number may have just changed the image, so the checksums are computed here, after
  // the last change and before the first block goes out.
  computeChecksums(s.image, s.memoryClass);
  const int total = codeplugBytes(s.memoryClass);
  for (const Eeprom eeprom : kBothEeproms) {
    // The settle time depends on the EEPROM and, for the external one, on the memory class, so it
    // must be set before the first block of each.
    run.bus().settleTime = settleTimeOf(eeprom, s.memoryClass);
    for (int block = 0; block < blocksOf(eeprom, s.memoryClass); ++block) {
      if (run.cancelled()) return false;
      // Marked before the transaction, since a write that fails midway may already have changed
      // bytes in the radio. A cancellation before the first block leaves the mark untouched.
      run.result().written = WritePhase::Partial;
      Block buffer{};
      // The bus takes a buffer it may write to, so it gets a copy and the image stays as it is.
      std::copy_n(blockIn(s.image, eeprom, block), kBlockSize, buffer.begin());
      if (!run.transact(bus::writeBytes, kBlockSize - 1, blockAddress(eeprom, block),
                        buffer.data()))
        return false;
      run.blockDone(eeprom, s.memoryClass, block, total);
    }
  }
  run.result().written = WritePhase::Complete;
  return true;
}

// Reads every block back and stops at the first byte that differs from the image. After
// programming, it needs the session as programRadio left it, because the serial number and
// checksums were changed there.
bool verifyBlocks(Run& run, const CodeplugSession& s) {
  run.stage(TransferStage::Blocks);
  const int total = codeplugBytes(s.memoryClass);
  for (const Eeprom eeprom : kBothEeproms) {
    for (int block = 0; block < blocksOf(eeprom, s.memoryClass); ++block) {
      if (run.cancelled()) return false;
      Block buffer{};
      const uint16_t address = blockAddress(eeprom, block);
      if (!run.transact(bus::readBytes, kBlockSize - 1, address, buffer.data())) return false;
      const uint8_t* expected = blockIn(s.image, eeprom, block);
      const auto differs = std::mismatch(buffer.begin(), buffer.end(), expected);
      if (differs.first != buffer.end()) {
        TransferResult& r = run.result();
        r.end = TransferEnd::Differs;
        // The block's address plus the index within the block: a block at 0x0040 whose sixth byte
        // is the first to differ gives 0x0045.
        r.differsAt = static_cast<uint16_t>(address + (differs.first - buffer.begin()));
        r.differsIn = eeprom;
        r.message =
            errorMessage(eeprom == Eeprom::Internal ? "Verification error in internal EEPROM."
                                                    : "Verification error in external EEPROM.");
        return false;
      }
      run.blockDone(eeprom, s.memoryClass, block, total);
    }
  }
  return true;
}

// Time on the bus of one byte read and one byte written at `settle`.
int64_t readByteNs(const SerialBus& bus) {
  // Each byte read is counted as a transaction of its own: ten byte times on the wire plus the
  // radio's turnaround.
  return 10 * kByteTimeNs9600 + kReplyTurnaroundUnits * bus.delayUnitNs;
}
int64_t writeByteNs(const SerialBus& bus, int settle) {
  // A write is a five-byte message followed by the settle time, given in delay units.
  return 5 * kByteTimeNs9600 + settle * bus.delayUnitNs;
}
// Link-open and link-close, each a message held for the longest settle time.
int64_t linkNs(const SerialBus& bus) {
  return 2 * writeByteNs(bus, 256);
}

}  // namespace

// Turns the bus's result parameter into a return value, with the link's clock and port filled in.
uint8_t RadioLink::transact(uint16_t command, uint16_t lastIndex, uint16_t address,
                            uint8_t* buffer) const {
  uint8_t result = bus::ok;
  bus.transact(clock, adapterPort, command, lastIndex, address, buffer, result);
  return result;
}

TransferResult readRadio(const RadioLink& link, CodeplugSession& session,
                         const TransferHooks& hooks) {
  Run run(link, hooks);
  // Cleared before anything is read, because the old image is about to be overwritten; a failed
  // read must not leave it marked as usable.
  session.haveCodeplug = false;
  const bool read = run.open() && run.identify(session.radio) && run.checkVersion(session.radio) &&
                    readBlocks(run, session, hooks);
  // Closed before the image is judged, so the radio is not kept in the link while acceptImage
  // works. The destructor's close then does nothing.
  run.close();
  if (read) {
    run.stage(TransferStage::Accept);
    if (const MaybeMessage m = acceptImage(session)) run.refuse(Refusal::Image, *m);
  }
  return run.result();
}

TransferResult programRadio(const RadioLink& link, CodeplugSession& session,
                            const TransferHooks& hooks) {
  Run run(link, hooks);
  // Asked before open(), so a refused image causes no traffic at all.
  if (const MaybeMessage m = programRefusal(session)) {
    run.refuse(Refusal::Image, *m);
    return run.result();
  }
  // The order matters: the checks need the identification byte from identify() and the serial
  // number read before it, and writing starts only when all of them have passed.
  const bool written = run.open() && readSerialNumber(run, session.image) &&
                       run.identify(session.radio) && run.checkVersion(session.radio) &&
                       checkBeforeWriting(run, session, hooks) && writeBlocks(run, session, hooks);
  run.close();
  // The wait follows only a complete write, with the link already closed.
  if (written) waitTicks(link.clock, kVerifyWaitTicks);
  return run.result();
}

TransferResult verifyRadio(const RadioLink& link, const CodeplugSession& session,
                           const TransferHooks& hooks) {
  Run run(link, hooks);
  if (run.open()) {
    // The stop check lives only inside this block, so it is gone before close() runs.
    const StopCheckDuring stopCheck(link.bus, hooks, true);
    verifyBlocks(run, session);
  }
  run.close();
  return run.result();
}

MaybeMessage programRefusal(const CodeplugSession& session) {
  if (!session.imageProblem) return std::nullopt;
  return errorMessage(session.imageProblem->line1, "Nothing has been sent to the radio.");
}

int64_t readTimeNs(const SerialBus& bus, MemoryClass memoryClass) {
  // The identification adds 14 byte reads to those of the codeplug.
  return linkNs(bus) + (kIdentificationBytes + codeplugBytes(memoryClass)) * readByteNs(bus);
}

int64_t programTimeNs(const SerialBus& bus, MemoryClass memoryClass, bool withVerify) {
  int64_t ns =
      linkNs(bus) + (kSerialNumberLength + kIdentificationBytes) * readByteNs(bus) +
      static_cast<int64_t>(kInternalSize) * writeByteNs(bus, kInternalSettle) +
      externalSize(memoryClass) * writeByteNs(bus, settleTimeOf(Eeprom::External, memoryClass)) +
      kVerifyWaitTicks * kTickNumerator / kTickDenominator;
  // A verify is a second link of its own, but without serial number and identification reads.
  if (withVerify) ns += linkNs(bus) + codeplugBytes(memoryClass) * readByteNs(bus);
  return ns;
}

int64_t timeLeftNs(int bytesDone, int bytesTotal, int64_t elapsedNs) {
  // Covers the start, where there is no rate yet and the division would be by zero, and the end,
  // where nothing is left.
  if (bytesDone <= 0 || bytesTotal <= bytesDone) return 0;
  // Assumes the rest goes at the average rate so far: 512 of 2560 bytes in 10 s leaves 2048 bytes,
  // thus 40 s. Multiplying first keeps the integer division from losing the fraction early.
  return elapsedNs * (bytesTotal - bytesDone) / bytesDone;
}

}  // namespace qtr
