#pragma once
// Reading, programming and verifying a radio over the Serial Link Adapter,
// with no screen. Each operation opens the link, runs its steps and its
// 256-byte block loops, and closes the link in every case (also after a
// failure or a cancel). What a caller must decide in between (go on
// despite a version warning, the serial number from the nameplate) it
// answers through hooks; progress and a cancel check are hooks as well.
// Every hook is optional: without one the transfer runs to its end, and a
// question nobody answers is answered "no" (the transfer is refused).
//
// The screens draw and ask through these hooks; the command-line tool and
// the bench programs call the same functions.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/message.h"
#include "codeplug/memory_map.h"
#include "codeplug/session.h"
#include "platform/clock.h"
#include "transfer/serial_bus.h"
#include "transfer/software_version.h"

namespace qtr {

// Where a transfer runs: the bus driver (its `ports` say where the adapter
// ports lead), the clock its waits run on and the adapter port (1 or 2).
struct RadioLink {
  SerialBus& bus;
  Clock& clock;
  uint16_t adapterPort = 1;

  // One bus transaction on the adapter port (serial_bus.h); its result code,
  // bus::ok on success (and for openPort and closePort, which give none).
  uint8_t transact(uint16_t command, uint16_t lastIndex = 0, uint16_t address = 0,
                   uint8_t* buffer = nullptr) const;
};

enum class Eeprom : uint8_t { Internal, External };

// Write settle times of the bus driver, in delay units, per EEPROM.
inline constexpr uint8_t kInternalSettle = 134;
inline constexpr uint8_t kSmallExternalSettle = 108;  // 2 KiB external EEPROM
inline constexpr uint8_t kLargeExternalSettle = 40;   // 8 KiB external EEPROM
constexpr uint8_t settleTimeOf(Eeprom eeprom, MemoryClass memoryClass) {
  if (eeprom == Eeprom::Internal) return kInternalSettle;
  return memoryClass == MemoryClass::class0 ? kSmallExternalSettle : kLargeExternalSettle;
}

// After the last block is written the radio stores it before anything can
// be read back or the radio disconnected: timer ticks programRadio waits.
inline constexpr int kVerifyWaitTicks = 37;

// The progress bar of the screens: a complete transfer of either EEPROM
// size fills it exactly. Marks per 256-byte block of the internal EEPROM.
inline constexpr int kInternalBlockMarks = 6;
// Marks for external block `block` (from 0): 6 each for the 2 KiB EEPROM;
// 1 and 2 alternately, 1 first, for the 8 KiB one.
constexpr int externalBlockMarks(MemoryClass memoryClass, int block) {
  if (memoryClass == MemoryClass::class0) return 6;
  return block % 2 == 0 ? 1 : 2;
}
constexpr int blockMarks(Eeprom eeprom, MemoryClass memoryClass, int block) {
  return eeprom == Eeprom::Internal ? kInternalBlockMarks : externalBlockMarks(memoryClass, block);
}

// After each block that went over the bus.
struct TransferProgress {
  int bytesDone = 0;   // of the codeplug's blocks, this one included
  int bytesTotal = 0;  // of a read, final once the external size word is read
  int marks = 0;       // progress-bar marks for this block
  Eeprom eeprom = Eeprom::Internal;
  int block = 0;  // from 0 within its EEPROM
};

// The steps of a transfer, in their order. A program runs all of them; a
// read skips SerialNumber and Checks; a verify runs LinkOpen and Blocks.
enum class TransferStage : uint8_t {
  LinkOpen,        // port open and link-open message
  SerialNumber,    // program: the radio's serial number read into the image
  Identification,  // the identification reads into session.radio
  VersionCheck,    // the radio's software version against this program's
  Checks,          // program: band, range, synthesizer, serial number
  Blocks,          // the block loops of both EEPROMs
  Accept,          // read: the image's checksums and counts (acceptImage)
};

// How far a program got: what the radio holds now.
enum class WritePhase : uint8_t {
  NotStarted,  // nothing written: the radio holds what it held
  Partial,     // the write phase began and did not end: a partly written codeplug
  Complete,    // every block written (and the verify wait kept)
};

enum class TransferEnd : uint8_t {
  Done,
  BusFailure,  // `busCode`, and `message` the bus error message
  Refused,     // a check refused: `refusal` says which, `message` its words
  Cancelled,   // the cancel hook said stop; the block in progress was finished
  Differs,     // verify: `differsAt` in `differsIn`, `message` the verification error
};

enum class Refusal : uint8_t {
  None,
  InternalSize,  // "Unknown internal EEPROM size."
  ExternalSize,  // "Unknown external EEPROM size."
  Image,         // read: a bad checksum or invalid counts (acceptImage's message);
                 // program: a codeplug that cannot go into a radio (nothing sent)
  Version,       // the version warning was not accepted (`versionWarning` holds it)
  Band,          // program: "Wrong band." and `details`
  Range,         // program: "Wrong frequency range." and `details`
  Synthesizer,   // program: "Wrong synthesizer." and `details`
  SerialNumber,  // program: no valid serial number in the radio, none given
};

struct TransferResult {
  TransferEnd end = TransferEnd::Done;
  TransferStage stage = TransferStage::LinkOpen;  // the step it ended in
  uint8_t busCode = bus::ok;
  Refusal refusal = Refusal::None;
  // What to tell the technician (error lines); empty for Done and Cancelled.
  Message message;
  // Band, range and synthesizer refusals: the explanation, one line each;
  // an empty line is a blank line, leading blanks indent the line.
  std::vector<std::string> details;
  // A version warning met on the way (accepted or not).
  std::optional<VersionWarning> versionWarning;
  uint16_t differsAt = 0;  // radio address of the first byte that differs
  Eeprom differsIn = Eeprom::Internal;
  WritePhase written = WritePhase::NotStarted;  // program only
  int bytesDone = 0;                            // of the block loops

  bool ok() const { return end == TransferEnd::Done; }
};

struct TransferHooks {
  // After every block.
  std::function<void(const TransferProgress&)> progress;
  // Asked between blocks (and before the first); true stops the transfer
  // there with TransferEnd::Cancelled.
  std::function<bool()> cancel;
  // Verify only: asked also between the bytes of a block, so that a
  // read-back can be stopped at once (it changes nothing in the radio);
  // true ends it with TransferEnd::Cancelled.
  std::function<bool()> stopNow;
  // Asked between the bytes of every block (every 10 to 30 ms): a screen
  // looks at its keyboard here. It cannot end the block; `cancel`, asked
  // after the block, can stop the transfer.
  std::function<void()> idle;
  // As each step begins (the screens draw their texts here).
  std::function<void(TransferStage)> stage;
  // The radio's software does not fit this program: true goes on.
  // Absent: the transfer is refused (Refusal::Version).
  std::function<bool(const VersionWarning&)> proceedDespiteVersionWarning;
  // Program: the radio holds no valid serial number; gives the number from
  // the radio's nameplate (10 of 0-9, A-Z), or nothing to refuse.
  // Absent: refused (Refusal::SerialNumber).
  std::function<std::optional<std::string>()> serialNumber;
};

// Reads both EEPROMs into session.image and session.memoryClass (the
// external size from the size word of its first block), then accepts the
// image (acceptImage: checksums, counts, decoding, haveCodeplug set). The
// caller empties the session first (resetSession), as a read starts from
// nothing; a read that fails or is cancelled leaves haveCodeplug clear and
// the image as far as it was read. The backup copy is the caller's.
TransferResult readRadio(const RadioLink& link, CodeplugSession& session,
                         const TransferHooks& hooks = {});

// Programs session.image into the radio: reads the radio's serial number
// into the image (the radio keeps its own), identifies the radio, the
// version check, the band, range, synthesizer and serial-number checks,
// computes the checksums and writes both EEPROMs, each at its settle time;
// after a complete write it waits kVerifyWaitTicks. `written` says what the
// radio holds. A codeplug that programRefusal refuses is refused before
// anything is sent.
TransferResult programRadio(const RadioLink& link, CodeplugSession& session,
                            const TransferHooks& hooks = {});

// Reads both EEPROMs back and compares them with session.image; the first
// byte that differs ends it (TransferEnd::Differs).
TransferResult verifyRadio(const RadioLink& link, const CodeplugSession& session,
                           const TransferHooks& hooks = {});

// The message that refuses a codeplug before anything is sent to a radio
// (an image too large for its EEPROM, a tone beyond the table), if any.
MaybeMessage programRefusal(const CodeplugSession& session);

// How long a transfer takes at the bus's timing (byte time, reply
// turnaround, settle times, delay unit), link set-up included.
int64_t readTimeNs(const SerialBus& bus, MemoryClass memoryClass);
int64_t programTimeNs(const SerialBus& bus, MemoryClass memoryClass, bool withVerify = true);
// The time left of a transfer at the pace so far; 0 before any byte is done.
int64_t timeLeftNs(int bytesDone, int bytesTotal, int64_t elapsedNs);

}  // namespace qtr
