// Arbitrary behaviour of whatever is on the serial port: bytes received at
// any time, a busy line that comes and goes. The bus driver must end every
// transaction with one of its result codes, never write beyond the buffer
// and never keep more than five bytes of a message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "transfer/serial_bus.h"

namespace {

using namespace qtr;

struct Input {
  const uint8_t* data;
  size_t size;
  uint8_t take() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
};

class FuzzUart final : public Uart {
 public:
  FuzzUart(Input& in, VirtualClock& clock) : in_(in), clock_(clock) {}
  bool send(uint8_t) override { return in_.take() != 0xFF; }
  bool receive(uint8_t& byte, int64_t timeoutNs) override {
    // Each answer: how long until a byte comes (in tenths of a unit), and the byte.
    const int64_t delay = static_cast<int64_t>(in_.take()) * kNominalDelayUnitNs / 10;
    if (in_.size == 0 || delay >= timeoutNs) {
      clock_.sleepNs(timeoutNs);
      return false;
    }
    clock_.sleepNs(delay);
    byte = in_.take();
    return true;
  }
  void discardInput() override {}
  void setBusy(bool) override {}
  bool busySensed() override { return in_.size != 0 && (in_.take() & 0xC0) == 0xC0; }
  int64_t samplePauseNs() const override { return 5000; }

 private:
  Input& in_;
  VirtualClock& clock_;
};

class FuzzPorts final : public PortOpener {
 public:
  FuzzPorts(Input& in, VirtualClock& clock) : in_(in), clock_(clock) {}
  int openPort(int, LineSpeed, std::unique_ptr<Uart>& out, std::string& name) override {
    name = "COM1";
    out = std::make_unique<FuzzUart>(in_, clock_);
    return 0;
  }

 private:
  Input& in_;
  VirtualClock& clock_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  VirtualClock clock;
  FuzzPorts ports(in, clock);
  SerialBus bus;
  bus.ports = &ports;
  uint8_t result = 0;
  bus.transact(clock, 1, bus::openPort, 0, 0, nullptr, result);
  const uint16_t commands[] = {bus::linkOpen, bus::readBytes, bus::writeBytes, bus::rawMessage,
                               bus::linkClose};
  for (const uint16_t command : commands) {
    const uint16_t lastIndex = in.take();
    bus.settleTime = in.take();
    // Exactly as large as the call may use, so any write beyond it is caught.
    std::vector<uint8_t> buffer(command == bus::rawMessage ? 4 : (lastIndex & 0xFF) + 1u, 0x5A);
    result = 0xEE;
    const int64_t start = clock.nowNs();
    bus.transact(clock, 1, command, lastIndex, static_cast<uint16_t>(in.take() << 8), buffer.data(),
                 result);
    if (result > bus::portWriteFailed) __builtin_trap();
    if (bus.lastTransaction().count > 5) __builtin_trap();
    // Bounded: at most 256 bytes of at most nine attempts of bounded waits.
    if (clock.nowNs() - start > 256LL * 10 * (kBusyWaitLimitNs + 1000 * kNominalDelayUnitNs))
      __builtin_trap();
  }
  bus.transact(clock, 1, bus::closePort, 0, 0, nullptr, result);
  return 0;
}
