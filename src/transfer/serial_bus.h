#pragma once
// The serial bus driver: one transaction per call, over the Serial Link
// Adapter. Every byte sent comes back as an echo; each byte of a run goes in
// a five-byte message of its own, with a CRC-8 check byte; the busy line
// arbitrates the bus and carries rejections. All waits are counted in delay
// units of about 158.5 us and block in the port's poll, never spin.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/message.h"
#include "platform/clock.h"
#include "platform/uart.h"

namespace qtr {

// Five bytes on the bus: address high, address low, data, control, check.
struct BusMessage {
  std::array<uint8_t, 5> bytes{};
};

inline constexpr uint8_t kControlWrite = 0x07;  // write one byte, no reply
inline constexpr uint8_t kControlRead = 0x87;   // read one byte; bit 7: a reply follows
inline constexpr uint8_t kControlLink = 0x08;   // link messages
inline constexpr uint8_t kReplyControl = 0x07;  // control byte of the answer to a read

// CRC-8, polynomial 0xF3 processed least significant bit first (0xCF
// reflected), initial value 0, no final XOR. Over a whole correct message it is 0.
uint8_t crc8Update(uint8_t crc, uint8_t byte);
uint8_t crc8(const uint8_t* bytes, size_t count);
// A message with its check byte filled in.
BusMessage makeBusMessage(uint16_t address, uint8_t data, uint8_t control);

// The fixed messages, bytes 0-3.
inline constexpr std::array<uint8_t, 4> kLinkOpenMessage{0x00, 0x01, 0x01, 0x08};
inline constexpr std::array<uint8_t, 4> kLinkCloseMessage{0x00, 0x00, 0x00, 0x08};
inline constexpr std::array<uint8_t, 4> kAuxMessage{0x00, 0x01, 0x05, 0x08};

namespace bus {
// Commands of transact().
inline constexpr uint16_t openPort = 1;
inline constexpr uint16_t auxMessage = 2;
inline constexpr uint16_t linkOpen = 3;
inline constexpr uint16_t writeBytes = 4;
inline constexpr uint16_t readBytes = 5;
inline constexpr uint16_t linkClose = 6;
inline constexpr uint16_t closePort = 7;
inline constexpr uint16_t rawMessage = 8;
inline constexpr uint16_t openPortSlow = 9;

// Result codes.
inline constexpr uint8_t ok = 0;
inline constexpr uint8_t echoMismatch = 1;
inline constexpr uint8_t replyIncomplete = 2;
inline constexpr uint8_t replyCheckWrong = 3;
inline constexpr uint8_t replyControlWrong = 4;
inline constexpr uint8_t noReply = 5;
inline constexpr uint8_t unknownCommand = 6;
inline constexpr uint8_t busyLocked = 7;
inline constexpr uint8_t noEcho = 8;
inline constexpr uint8_t rejected = 9;
// The port could not be opened (or was not opened): nothing was sent.
inline constexpr uint8_t portUnavailable = 10;
// The port refused a byte (a pulled-out adapter, a simulator that is gone).
inline constexpr uint8_t portWriteFailed = 11;
// A run stopped between two bytes because `stopCheck` said so.
inline constexpr uint8_t stopped = 12;
}  // namespace bus

// One delay unit: 130/270272 of six timer ticks, about 158.5 us.
inline constexpr int64_t kNominalDelayUnitNs =
    static_cast<int64_t>(6LL * 65536LL * 1000000000LL * 130LL / (1193180LL * 270272LL));
// How long the bus may stay busy before a transaction gives up with
// "Busy line locked.": a radio's own messages take a few tens of
// milliseconds, a stuck line is reported within a second.
inline constexpr int64_t kBusyWaitLimitNs = 1000000000LL;
// How often a busy line is sampled while the driver waits for it.
inline constexpr int64_t kBusyPollIntervalNs = kNominalDelayUnitNs;

enum class BusPhase : uint8_t { Sending, AwaitingReply, Receiving, Settling, Finished, NewAttempt };

// The state of the current (or last) transaction.
struct BusTransaction {
  std::array<uint8_t, 5> rx{};  // bytes received so far of the current echo or reply
  uint8_t count = 0;
  std::array<uint8_t, 5> tx{};  // the message being sent
  uint8_t expectedControl = 0;  // 0x07 for reads, 0 for no check
  int wait = 80;                // units of the current wait, 1-256
  BusPhase phase = BusPhase::Finished;
  uint8_t check = 0;     // running CRC of the current echo or reply
  uint8_t attempts = 0;  // attempt count of the current byte
  uint8_t index = 0;     // position of the current byte in the run
  uint16_t busyPolls = 0;
  bool resync = true;
  uint8_t result = 0;
  uint32_t messagesSent = 0;  // first bytes put on the bus, all bytes of the run
};

// What the bus carried since it was made: the messages the transactions
// needed (each byte done, and the one a transaction failed in) and the
// messages put on the bus, attempts repeated included.
struct BusTotals {
  uint64_t messagesNeeded = 0;
  uint64_t messagesSent = 0;
};

class SerialBus {
 public:
  SerialBus() = default;
  SerialBus(const SerialBus&) = delete;
  SerialBus& operator=(const SerialBus&) = delete;

  // The ports to open; null means the machine's own serial ports.
  PortOpener* ports = nullptr;
  // The write settle time in delay units, 0 meaning 256; the program
  // operation sets it before each run of writes, and it keeps its last value.
  uint8_t settleTime = 0;
  // The delay unit found at start-up (calibrateDelayUnit).
  int64_t delayUnitNs = kNominalDelayUnitNs;
  // Asked after each byte of a run but its last (a written byte once it
  // has settled); true ends the run there with bus::stopped.
  std::function<bool()> stopCheck;

  // One transaction. `adapterPort` 1 selects the first port, anything else
  // the second; it is evaluated at every call. `buffer` holds at least
  // lastIndex + 1 bytes (4 for rawMessage). `result` is stored when the
  // transaction ends; openPort, closePort and openPortSlow leave it alone.
  void transact(Clock& clock, uint16_t adapterPort, uint16_t command, uint16_t lastIndex,
                uint16_t address, uint8_t* buffer, uint8_t& result);

  bool portOpen() const { return uart_ != nullptr; }
  // The port of the last openPort, its name and why it failed (0 when it opened).
  const std::string& portName() const { return portName_; }
  int openError() const { return openError_; }
  const BusTransaction& lastTransaction() const { return tr_; }
  const BusTotals& totals() const { return totals_; }

 private:
  void open(uint16_t adapterPort, LineSpeed speed);
  void close();
  void run(Clock& clock, uint16_t command, uint8_t lastIndex, uint16_t address, uint8_t* buffer,
           uint8_t& result);
  bool waitForFreeBus(Clock& clock);
  void awaitLateEcho(Clock& clock);
  void handleByte(Clock& clock, uint8_t byte, uint8_t* buffer, uint8_t lastIndex, uint16_t& address,
                  bool isWrite, int64_t& settleDeadline);
  void handleTimeout(Clock& clock, uint8_t* buffer, uint8_t lastIndex, uint16_t& address,
                     bool isWrite);
  void nextByte(uint8_t* buffer, uint16_t& address, bool isWrite);
  void setBusyLine(bool asserted);
  bool sendByte(uint8_t byte);
  void countRun();

  std::unique_ptr<Uart> uart_;
  std::string portName_;
  int openError_ = 0;
  bool busyAsserted_ = false;
  // A whole message has come back as its echo since the port was opened.
  bool wholeMessageEchoed_ = false;
  BusTransaction tr_;
  BusTotals totals_;
};

// Sets the delay unit from the clock, as the start-up step does: waits for
// the tick counter to change, then measures six more ticks.
void calibrateDelayUnit(SerialBus& bus, Clock& clock);
// The start-up step: on the monotonic clock every wait is timed exactly, so
// the unit is the nominal one and nothing sleeps to find it; on any other
// clock it is measured (calibrateDelayUnit).
void setUpDelayUnit(SerialBus& bus, Clock& clock);

// The bus error message for a result code (a code of 0 or above the table
// is an unknown error). A port that could not be opened or written is named.
Message busErrorMessage(const SerialBus& bus, uint8_t code);
// The message for a port that cannot be opened, at most 38 characters.
std::string portOpenMessage(const std::string& name, int error);

}  // namespace qtr
