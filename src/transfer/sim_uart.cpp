/*
 * Presents the radio simulator through the Uart and PortOpener interfaces. openPort hands out a
 * port object that passes sends, receives and busy-line changes to the simulator, stamped with the
 * current clock time. A shared flag, set for as long as that object lives, makes a second open
 * fail with EBUSY.
 */
#include "transfer/sim_uart.h"

#include <cerrno>

#include "platform/serial_ports.h"

namespace qtr {

namespace {

class SimulatedUart final : public Uart {
 public:
  SimulatedUart(RadioSimulator& radio, Clock& clock, std::shared_ptr<bool> open)
      : radio_(radio), clock_(clock), open_(std::move(open)) {
    *open_ = true;
  }
  ~SimulatedUart() override {
    radio_.pcSetDtr(clock_.nowNs(), false);
    *open_ = false;
  }

  bool send(uint8_t byte) override {
    radio_.pcSend(clock_.nowNs(), byte);
    return true;
  }
  bool receive(uint8_t& byte, int64_t timeoutNs) override {
    const int64_t now = clock_.nowNs();
    const int64_t deadline = now + timeoutNs;
    int64_t at = 0;
    if (radio_.takeByte(deadline, at, byte)) {
      // A byte may be due later than now, so the clock is moved on to its arrival, or to the
      // deadline when none comes.
      if (at > now) clock_.sleepNs(at - now);
      return true;
    }
    clock_.sleepNs(deadline - now);
    return false;
  }
  void discardInput() override { radio_.discardBefore(clock_.nowNs()); }
  void setBusy(bool asserted) override { radio_.pcSetDtr(clock_.nowNs(), asserted); }
  bool busySensed() override { return radio_.busyLine(clock_.nowNs()); }
  int64_t samplePauseNs() const override { return 5000; }

 private:
  RadioSimulator& radio_;
  Clock& clock_;
  // Shared ownership lets the destructor clear the flag even after the SimulatedPorts object is
  // gone.
  std::shared_ptr<bool> open_;
};

}  // namespace

int SimulatedPorts::openPort(int port, LineSpeed speed, std::unique_ptr<Uart>& out,
                             std::string& name) {
  // Filled in before either refusal, so that a failed open can still be reported by name.
  name = portFileName(port);
  if (port != port_) return ENOENT;
  if (*open_) return EBUSY;
  radio_.speed = speed;
  out = std::make_unique<SimulatedUart>(radio_, clock_, open_);
  ++opens;
  return 0;
}

}  // namespace qtr
