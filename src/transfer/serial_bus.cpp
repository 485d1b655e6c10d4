#include "transfer/serial_bus.h"

#include <algorithm>
#include <cerrno>

#include "platform/serial_ports.h"

namespace qtr {

uint8_t crc8Update(uint8_t crc, uint8_t byte) {
  crc ^= byte;
  for (int bit = 0; bit < 8; ++bit)
    crc = (crc & 1) ? static_cast<uint8_t>((crc >> 1) ^ 0xCF) : crc >> 1;
  return crc;
}

uint8_t crc8(const uint8_t* bytes, size_t count) {
  uint8_t crc = 0;
  for (size_t i = 0; i < count; ++i) crc = crc8Update(crc, bytes[i]);
  return crc;
}

BusMessage makeBusMessage(uint16_t address, uint8_t data, uint8_t control) {
  BusMessage m;
  m.bytes = {static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF), data,
             control, 0};
  m.bytes[4] = crc8(m.bytes.data(), 4);
  return m;
}

namespace {
constexpr int kEchoWait = 80;
constexpr int kReplyWait = 120;
constexpr int kReplyGap = 24;
constexpr int kRejectionHold = 40;
constexpr uint8_t kAttemptLimit = 10;
// How long a late echo is awaited before the message goes again: longer
// than an echo a machine holds up, a small share of a transfer.
constexpr int64_t kLateEchoWait = 256;
}  // namespace

void SerialBus::open(uint16_t adapterPort, LineSpeed speed) {
  close();
  const int port = adapterPort == 1 ? 1 : 2;
  SystemPortOpener machinePorts;
  PortOpener& opener = ports ? *ports : machinePorts;
  portName_.clear();
  openError_ = opener.openPort(port, speed, uart_, portName_);
  if (openError_ != 0) uart_.reset();
  if (uart_ == nullptr && openError_ == 0) openError_ = ENODEV;
  if (portName_.empty()) portName_ = portFileName(port);
  busyAsserted_ = false;
  wholeMessageEchoed_ = false;
}

void SerialBus::close() {
  if (uart_ && busyAsserted_) uart_->setBusy(false);
  uart_.reset();  // the port gets its own settings back
  busyAsserted_ = false;
}

void SerialBus::transact(Clock& clock, uint16_t adapterPort, uint16_t command, uint16_t lastIndex,
                         uint16_t address, uint8_t* buffer, uint8_t& result) {
  switch (command) {
    case bus::openPort:
      open(adapterPort, LineSpeed::Baud9600);
      return;
    case bus::openPortSlow:
      open(adapterPort, LineSpeed::Baud1200);
      return;
    case bus::closePort:
      close();
      return;
    case bus::auxMessage:
    case bus::linkOpen:
    case bus::linkClose:
      run(clock, command, 0, address, buffer, result);
      countRun();
      return;
    case bus::writeBytes:
    case bus::readBytes:
      if (buffer == nullptr) break;
      run(clock, command, static_cast<uint8_t>(lastIndex & 0xFF), address, buffer, result);
      countRun();
      return;
    case bus::rawMessage:
      if (buffer == nullptr) break;
      run(clock, command, 0, address, buffer, result);
      countRun();
      return;
    default:
      break;
  }
  result = bus::unknownCommand;
}

void SerialBus::countRun() {
  totals_.messagesNeeded += tr_.index + 1u;
  totals_.messagesSent += tr_.messagesSent;
}

void SerialBus::setBusyLine(bool asserted) {
  // Each change of a modem line can cost a USB transfer: only changes go out.
  if (asserted == busyAsserted_) return;
  uart_->setBusy(asserted);
  busyAsserted_ = asserted;
}

void SerialBus::run(Clock& clock, uint16_t command, uint8_t lastIndex, uint16_t address,
                    uint8_t* buffer, uint8_t& result) {
  BusTransaction& t = tr_;
  t = BusTransaction{};
  if (!uart_) {
    // Nothing goes on the bus through a port that did not open.
    t.result = bus::portUnavailable;
    result = t.result;
    return;
  }
  Uart& uart = *uart_;
  const bool isWrite = command == bus::writeBytes;

  // The first message: a fixed one, the caller's own, or that of the first
  // byte of a run.
  switch (command) {
    case bus::auxMessage:
      std::copy(kAuxMessage.begin(), kAuxMessage.end(), t.tx.begin());
      break;
    case bus::linkOpen:
      std::copy(kLinkOpenMessage.begin(), kLinkOpenMessage.end(), t.tx.begin());
      break;
    case bus::linkClose:
      std::copy(kLinkCloseMessage.begin(), kLinkCloseMessage.end(), t.tx.begin());
      break;
    case bus::writeBytes:
    case bus::readBytes:
      t.tx = makeBusMessage(address, isWrite ? buffer[0] : 0x00,
                            isWrite ? kControlWrite : kControlRead)
                 .bytes;
      break;
    case bus::rawMessage:
      std::copy(buffer, buffer + 4, t.tx.begin());
      break;
  }
  t.expectedControl = command == bus::readBytes ? kReplyControl : 0;
  t.index = 0;

  // The busy line starts released, and the first wait is for an echo.
  uart.setBusy(false);
  busyAsserted_ = false;
  t.wait = kEchoWait;
  t.attempts = 0;
  bool lateEchoDue = false;

  for (;;) {
    // A new attempt. The wait keeps the value last set.
    t.busyPolls = 0;
    t.resync = true;
    t.attempts = static_cast<uint8_t>(t.attempts + 1);
    if (t.attempts >= kAttemptLimit) break;
    if (lateEchoDue) {
      awaitLateEcho(clock);
      lateEchoDue = false;
    }
    uart.discardInput();

    // Wait for a free bus.
    if (!waitForFreeBus(clock)) {
      t.result = bus::busyLocked;
      break;
    }

    // Take the bus and send the first byte.
    setBusyLine(true);
    uart.discardInput();
    t.phase = BusPhase::Sending;
    if (!sendByte(t.tx[0])) break;
    ++t.messagesSent;

    // Bytes and time-outs until the attempt or the transaction ends.
    int64_t settleDeadline = 0;
    while (t.phase != BusPhase::NewAttempt && t.phase != BusPhase::Finished) {
      const int64_t timeout = t.phase == BusPhase::Settling
                                  ? settleDeadline - clock.nowNs()
                                  : static_cast<int64_t>(t.wait) * delayUnitNs;
      uint8_t byte = 0;
      if (uart.receive(byte, std::max<int64_t>(timeout, 0))) {
        handleByte(clock, byte, buffer, lastIndex, address, isWrite, settleDeadline);
      } else if (t.phase == BusPhase::Sending) {
        setBusyLine(false);
        t.result = bus::noEcho;
        if (wholeMessageEchoed_) {
          // The adapter has echoed a whole message on this link: an echo
          // that misses its wait is late (the machine held something up),
          // and the message goes again. A radio that lost its power still
          // ends the call within the attempts.
          t.wait = kEchoWait;
          t.phase = BusPhase::NewAttempt;
          lateEchoDue = true;
        } else {
          // Nothing has ever come back: no power, or nothing connected.
          t.phase = BusPhase::Finished;
        }
      } else {
        t.wait = kEchoWait;
        handleTimeout(clock, buffer, lastIndex, address, isWrite);
      }
    }
    if (t.phase == BusPhase::Finished) break;
  }
  t.phase = BusPhase::Finished;
  setBusyLine(false);
  result = t.result;
}

// The echo that missed its wait is still on its way, and a reply may follow
// it: let them come (for a while) and throw them away, so that none of them
// is taken for an echo of the next attempt.
void SerialBus::awaitLateEcho(Clock& clock) {
  const int64_t end = clock.nowNs() + kLateEchoWait * delayUnitNs;
  int64_t wait = kLateEchoWait * delayUnitNs;
  uint8_t late = 0;
  for (;;) {
    const int64_t left = end - clock.nowNs();
    if (left <= 0 || !uart_->receive(late, std::min(wait, left))) return;
    wait = kReplyGap * delayUnitNs;  // what follows it comes within a reply's gap
  }
}

bool SerialBus::waitForFreeBus(Clock& clock) {
  BusTransaction& t = tr_;
  Uart& uart = *uart_;
  const int64_t deadline = clock.nowNs() + kBusyWaitLimitNs;
  for (;;) {
    if (t.busyPolls < 0xFFFF) ++t.busyPolls;
    if (!uart.busySensed()) {
      // Free: look once more after a short pause, in case somebody was just taking it.
      uart.pauseBeforeSample(clock);
      if (!uart.busySensed()) return true;
    }
    if (clock.nowNs() >= deadline) return false;
    clock.sleepNs(kBusyPollIntervalNs);
  }
}

void SerialBus::handleByte(Clock& clock, uint8_t byte, uint8_t* buffer, uint8_t lastIndex,
                           uint16_t& address, bool isWrite, int64_t& settleDeadline) {
  BusTransaction& t = tr_;
  // While the write settles nothing belongs to this message: a stray byte
  // is dropped and does not stretch the settle time.
  if (t.phase == BusPhase::Settling) return;

  if (t.resync) {
    t.count = 0;
    t.check = 0;
    t.resync = false;
  }
  if (t.count >= 5) return;  // never beyond the five bytes of a message
  t.check = crc8Update(t.check, byte);
  t.rx[t.count] = byte;
  ++t.count;

  if (t.phase == BusPhase::Sending) {
    if (byte != t.tx[t.count - 1]) {
      t.result = bus::echoMismatch;
      setBusyLine(false);
      t.phase = BusPhase::NewAttempt;
    } else if (t.count < 4) {
      sendByte(t.tx[t.count]);
    } else if (t.count == 4) {
      t.tx[4] = t.check;
      sendByte(t.tx[4]);
    } else {
      // The check byte came back intact: the whole message was echoed.
      wholeMessageEchoed_ = true;
      if (t.tx[3] & 0x80) {
        // Hold the bus for the reply.
        t.phase = BusPhase::AwaitingReply;
        t.wait = kReplyWait;
        t.result = bus::noReply;
        t.resync = true;
      } else {
        t.phase = BusPhase::Settling;
        t.wait = settleTime == 0 ? 256 : settleTime;
        settleDeadline = clock.nowNs() + static_cast<int64_t>(t.wait) * delayUnitNs;
      }
    }
    return;
  }

  // AwaitingReply or Receiving: a byte of the reply.
  if (t.count < 5) {
    setBusyLine(false);
    t.phase = BusPhase::Receiving;
    t.wait = kReplyGap;
    return;
  }
  if (t.check != 0) {
    // Wrong check byte: hold the busy line as the rejection signal.
    t.result = bus::replyCheckWrong;
    setBusyLine(true);
    t.phase = BusPhase::AwaitingReply;
    t.wait = kRejectionHold;
    t.resync = true;
    t.attempts = static_cast<uint8_t>(t.attempts + 1);
  } else if (t.expectedControl != 0 && t.rx[3] != t.expectedControl) {
    t.result = bus::replyControlWrong;
    setBusyLine(false);
    t.phase = BusPhase::NewAttempt;
  } else {
    setBusyLine(false);
    buffer[t.index] = t.rx[2];
    if (t.index == lastIndex) {
      t.result = bus::ok;
      t.phase = BusPhase::Finished;
    } else if (stopCheck && stopCheck()) {
      t.result = bus::stopped;
      t.phase = BusPhase::Finished;
    } else {
      nextByte(buffer, address, isWrite);
    }
  }
}

void SerialBus::handleTimeout(Clock& clock, uint8_t* buffer, uint8_t lastIndex, uint16_t& address,
                              bool isWrite) {
  BusTransaction& t = tr_;
  Uart& uart = *uart_;
  switch (t.phase) {
    case BusPhase::Receiving:
      // The reply stopped before its fifth byte.
      t.resync = true;
      t.result = bus::replyIncomplete;
      setBusyLine(true);
      t.wait = kRejectionHold;
      t.phase = BusPhase::AwaitingReply;
      t.attempts = static_cast<uint8_t>(t.attempts + 1);
      break;
    case BusPhase::Settling:
      setBusyLine(false);
      uart.pauseBeforeSample(clock);
      if (uart.busySensed()) {
        // The radio holds the line: it did not take the message.
        t.result = bus::rejected;
        t.phase = BusPhase::NewAttempt;
      } else if (t.index == lastIndex) {
        t.result = bus::ok;
        t.phase = BusPhase::Finished;
      } else if (stopCheck && stopCheck()) {
        t.result = bus::stopped;
        t.phase = BusPhase::Finished;
      } else {
        nextByte(buffer, address, isWrite);
      }
      break;
    case BusPhase::AwaitingReply:
      setBusyLine(false);
      t.phase = BusPhase::NewAttempt;
      break;
    default:
      break;
  }
}

// A byte the port refuses ends the transaction: nothing more can go out.
bool SerialBus::sendByte(uint8_t byte) {
  if (uart_->send(byte)) return true;
  tr_.result = bus::portWriteFailed;
  tr_.phase = BusPhase::Finished;
  return false;
}

void SerialBus::nextByte(uint8_t* buffer, uint16_t& address, bool isWrite) {
  BusTransaction& t = tr_;
  t.index = static_cast<uint8_t>(t.index + 1);
  t.attempts = 0;
  address = static_cast<uint16_t>(address + 1);
  t.tx[0] = static_cast<uint8_t>(address >> 8);
  t.tx[1] = static_cast<uint8_t>(address & 0xFF);
  if (isWrite) t.tx[2] = buffer[t.index];
  t.phase = BusPhase::NewAttempt;
}

void calibrateDelayUnit(SerialBus& bus, Clock& clock) {
  waitTicks(clock, 1);
  const int64_t start = clock.nowNs();
  waitTicks(clock, 6);
  const int64_t unit = (clock.nowNs() - start) * 130 / 270272;
  // The waits of the bus are fixed durations: a clock that overslept a
  // little must not stretch them, nor a strange one shrink them.
  const int64_t low = kNominalDelayUnitNs * 98 / 100;
  const int64_t high = kNominalDelayUnitNs * 102 / 100;
  bus.delayUnitNs = std::clamp(unit, low, high);
}

void setUpDelayUnit(SerialBus& bus, Clock& clock) {
  if (clock.monotonic())
    bus.delayUnitNs = kNominalDelayUnitNs;
  else
    calibrateDelayUnit(bus, clock);
}

std::string portOpenMessage(const std::string& name, int error) {
  switch (error) {
    case EBUSY:
    case EWOULDBLOCK:
      return name + " is in use by another program.";
    case EACCES:
    case EPERM:
      return "No permission to open " + name + ".";
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return "Serial port " + name + " not found.";
    case ECONNREFUSED:
      return "No radio simulator on " + name + ".";
    default:
      return "Cannot open serial port " + name + ".";
  }
}

Message busErrorMessage(const SerialBus& bus, uint8_t code) {
  switch (code) {
    case bus::echoMismatch:
    case bus::replyIncomplete:
    case bus::replyCheckWrong:
    case bus::replyControlWrong:
    case bus::unknownCommand:
    case bus::rejected:
      return {"Serial Bus Failure. Protocol error.", "", false};
    case bus::noReply:
      return {"Serial Bus Failure. Bus timeout.", "", false};
    case bus::busyLocked:
      return {"Serial Bus Failure. Busy line locked.", "", false};
    case bus::noEcho:
      return {"Serial Bus Failure. Power fault.", "", false};
    case bus::portUnavailable:
      return {portOpenMessage(bus.portName(), bus.openError() ? bus.openError() : ENODEV), "",
              false};
    case bus::portWriteFailed:
      return {"Cannot write to " + bus.portName() + ".", "", false};
    default:
      return {"Serial Bus Failure. Unknown error.", "", false};
  }
}

}  // namespace qtr
