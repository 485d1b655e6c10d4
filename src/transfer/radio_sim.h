#pragma once
// A model of the Serial Link Adapter with a radio on its bus, for tests and
// for training without a radio. The same model runs in-process on a virtual
// clock and in the stand-alone simulator on the machine's clock: it is told
// what the PC does and when (bytes sent, the busy line asserted or
// released), and answers with the bytes the PC receives and their times and
// with the state of the busy line.
//
// The radio echoes every byte on the bus, answers reads of its memory map
// after a link-open message, takes a write when the PC releases the busy
// line after the message, and rejects a message it did not take (a bad
// check byte, a write it cannot do, a message that broke off) by holding the
// busy line for 40 units past the PC's release.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "codeplug/memory_map.h"
#include "transfer/serial_bus.h"

namespace qtr {

// Faults the simulator can put on the bus.
enum class SimFault : uint8_t {
  NoPower,        // no echo at all
  EchoDiffers,    // the echo of a message's data byte comes back changed
  EchoStops,      // the echo stops after a message's third byte
  WrongCheck,     // a reply's check byte is wrong
  WrongControl,   // a reply's control byte is not 0x07
  ShortReply,     // a reply stops after three bytes
  NoReply,        // a read gets no reply
  BusyStuck,      // the busy line stays asserted (Once: for a second and a half)
  WriteRejected,  // a write is rejected on the busy line after settling
  SlowReply,      // a reply leaves a gap longer than allowed before its fourth byte
  StrayBytes,     // noise on the bus: bytes after a write's message and after a reply
  LateEcho,       // an echo comes late (a share of them, by a chosen time)
  LateReply,      // a reply byte comes late (a share of them, by a chosen time)
};
enum class FaultWhen : uint8_t { Once, Always, AtAddress };

struct FaultRule {
  SimFault kind = SimFault::NoPower;
  FaultWhen when = FaultWhen::Always;
  uint16_t address = 0;  // for AtAddress: every message to this radio address
  bool spent = false;    // a Once rule that has struck
  int64_t since = -1;    // a Once stuck busy line: when it was first seen
  // A late echo or reply byte: the share of the bytes it strikes (Always)
  // and by how much they are late. The delay is as given, whatever the time
  // scale: it is meant to pass the program's own wait.
  double share = 1.0;
  int64_t delayNs = 30000000;
  // A share models a machine that holds up a byte now and then on a link
  // in use: it strikes only a radio in the link, never the link-open
  // message, whose missing echo is a power fault by design.
  bool inLinkOnly = false;
};

// Parses "kind", "kind:once", "kind:always" or "kind@0x4000", and for late
// bytes also "late-echo:SHARE%,DELAYms" (2%,30ms); false when unknown.
bool parseFaultRule(const std::string& text, FaultRule& rule);
const char* faultName(SimFault kind);

// What the radio is.
struct RadioSimSetup {
  uint8_t identByte = 0x11;                  // radio identification byte: band, synthesizer, range
  bool largeExternal = true;                 // 8 KiB external EEPROM, else 2 KiB
  std::array<uint16_t, 3> version{1, 0, 0};  // the third lives in the internal EEPROM
  std::string serialNumber = "1234567890";   // 10 characters at kSerialNumberAddress
  std::string softwareText = "QTR0100";      // 7 characters at 0x8006
  MemoryClass memoryClass() const {
    return largeExternal ? MemoryClass::class1 : MemoryClass::class0;
  }
};

// A line event, for tests that look at the wire.
struct WireEvent {
  enum Kind : uint8_t { PcByte, ToPc, DtrOn, DtrOff } kind;
  int64_t at;  // PcByte: when the PC started sending; ToPc: when the PC has it
  uint8_t byte;
};

class RadioSimulator {
 public:
  explicit RadioSimulator(const RadioSimSetup& setup = {});

  // The radio's memory.
  std::array<uint8_t, kInternalSize> internal{};
  std::vector<uint8_t> external;  // 2048 or 8192 bytes
  uint8_t identByte = 0;
  std::array<uint16_t, 2> romVersion{};
  std::array<char, kRadioSoftwareTextLength> softwareText{};

  // Puts a codeplug in (both images; the external one sets the EEPROM size).
  void loadImages(const uint8_t* internalBytes, const uint8_t* externalBytes, size_t externalSize);
  // Writes the codeplug revision word / serial number into the internal
  // EEPROM, keeping a stored internal checksum right.
  void setRevisionWord(uint16_t value);
  void setSerialNumber(const std::string& text);
  uint8_t peek(uint16_t address) const;

  std::vector<FaultRule> faults;
  LineSpeed speed = LineSpeed::Baud9600;
  // All durations are divided by this (1 = real time at 9600 baud).
  int timeScale = 1;
  int64_t turnaroundNs = 2 * kNominalDelayUnitNs;  // end of a read to its reply

  // What the PC does, at time `t` of its clock (never going back).
  void pcSend(int64_t t, uint8_t byte);
  void pcSetDtr(int64_t t, bool asserted);
  // Whether the PC holds the busy line (its DTR).
  bool pcHoldsBusy() const { return dtr_; }
  // The busy line as the PC's RI input sees it at time t, and until when
  // it stays so unless the PC does something (INT64_MAX: until then).
  bool busyLine(int64_t t, int64_t* holdsUntil = nullptr);
  // A byte for the PC reached it only at `t`, after its time on the wire
  // (the simulator was held up): the PC's next byte cannot come sooner, so
  // the pause before it is not the PC's.
  void byteReachedPcAt(int64_t t);
  // The earliest byte for the PC that has arrived by `until`; false if none.
  bool takeByte(int64_t until, int64_t& at, uint8_t& byte);
  // Drops every byte for the PC that has arrived by `t`.
  void discardBefore(int64_t t);
  // When the next byte for the PC arrives, or -1.
  int64_t nextByteAt() const;

  // What happened.
  bool linked = false;
  bool changed = false;   // memory written since the flag was last cleared
  uint32_t messages = 0;  // complete five-byte messages heard
  uint32_t readsAnswered = 0;
  uint32_t writesTaken = 0;
  uint32_t rejections = 0;
  uint32_t linkCloses = 0;
  bool keepWireLog = false;
  std::vector<WireEvent> wireLog;

  int64_t scaled(int64_t ns) const { return ns / (timeScale > 0 ? timeScale : 1); }
  int64_t unitNs() const { return scaled(kNominalDelayUnitNs); }
  int64_t byteNs() const { return scaled(byteTimeNs(speed)); }

 private:
  bool strikes(SimFault kind, bool addressKnown, uint16_t address);
  int64_t lateBy(SimFault kind, bool addressKnown, uint16_t address);
  void messageComplete(int64_t t);
  void queueToPc(int64_t at, uint8_t byte, int64_t lateNs = 0);
  void reject(int64_t t);
  bool writable(uint16_t address) const;
  void store(uint16_t address, uint8_t value);
  void log(WireEvent::Kind kind, int64_t at, uint8_t byte);

  struct Pending {
    int64_t at;
    uint8_t byte;
  };
  std::deque<Pending> toPc_;  // in time order

  bool dtr_ = false;
  int64_t lineFreeAt_ = 0;  // the PC's transmitter is busy until then
  int64_t lastByteEnd_ = -1;
  int64_t pcLearnedAt_ = -1;  // a byte that reached the PC after its time: when it did
  int64_t heldUntil_ = 0;     // a late byte comes then, and nothing for the PC before it
  uint64_t random_ = 0x9E3779B97F4A7C15ULL;  // for faults that strike a share of the bytes
  std::array<uint8_t, 5> msg_{};
  int msgCount_ = 0;
  bool garbled_ = false;
  // Echo faults of the message being heard.
  bool noEcho_ = false;
  bool echoStops_ = false;
  bool echoDiffers_ = false;
  // A rejection: the radio holds the line from rejectFrom_ until the PC
  // releases it, and 40 units longer.
  bool rejectPending_ = false;
  int64_t rejectFrom_ = 0;
  int64_t radioBusyFrom_ = 0;
  int64_t radioBusyUntil_ = 0;
  // A write waiting for the PC's release.
  bool writePending_ = false;
  uint16_t writeAddress_ = 0;
  uint8_t writeValue_ = 0;
};

// Reads an archive file's images into the radio (internal image, external
// image, description and trailer words); false with a reason when the file
// is not an archive.
bool loadArchiveIntoRadio(RadioSimulator& radio, const std::vector<uint8_t>& file,
                          std::string& error);

// The radio's memory in the archive file layout (internal image, external
// image, a description and version words), so a kept memory file can also
// be got as an archive.
std::vector<uint8_t> radioMemoryFile(const RadioSimulator& radio);

}  // namespace qtr
