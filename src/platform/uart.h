#pragma once
// What the bus driver needs of a serial port: bytes out and in, and the two
// modem lines that carry the Serial Link Adapter's busy line (DTR to assert
// it, RI to sense it). Back ends: a tty, the in-process radio simulator and
// a Unix socket to the stand-alone radio simulator.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"

namespace qtr {

// An open port with the adapter's settings. Destroying it releases the busy
// line and gives the port back its own settings.
class Uart {
 public:
  virtual ~Uart() = default;
  // Starts sending one byte; false when the port refused it.
  virtual bool send(uint8_t byte) = 0;
  // Waits up to `timeoutNs` for a received byte; false when none came.
  virtual bool receive(uint8_t& byte, int64_t timeoutNs) = 0;
  // Throws away whatever has been received and not read.
  virtual void discardInput() = 0;
  // Asserts (true) or releases (false) the busy line.
  virtual void setBusy(bool asserted) = 0;
  // True while the busy line is asserted, by anybody.
  virtual bool busySensed() = 0;
  // The short pause before the busy line is sampled: long enough for the
  // line and its report to settle on this kind of port.
  virtual int64_t samplePauseNs() const = 0;
  // Makes that pause. A port whose line keeps its own time (the simulator's
  // socket) makes it on its wire rather than in the program's sleep.
  virtual void pauseBeforeSample(Clock& clock) { clock.sleepNs(samplePauseNs()); }
};

// The two line speeds the driver uses.
enum class LineSpeed : uint8_t { Baud9600, Baud1200 };

// Opens port 1 or 2 for the adapter. Returns 0 and the open port, or an
// errno value. `name` is always set to the port's name for messages ("COM1").
class PortOpener {
 public:
  virtual ~PortOpener() = default;
  virtual int openPort(int port, LineSpeed speed, std::unique_ptr<Uart>& out,
                       std::string& name) = 0;
};

// One byte on the wire at 9600 baud, 8N1: ten bit times.
inline constexpr int64_t kByteTimeNs9600 = 10LL * 1000000000LL / 9600;
inline constexpr int64_t kByteTimeNs1200 = 10LL * 1000000000LL / 1200;
inline constexpr int64_t byteTimeNs(LineSpeed speed) {
  return speed == LineSpeed::Baud9600 ? kByteTimeNs9600 : kByteTimeNs1200;
}

}  // namespace qtr
