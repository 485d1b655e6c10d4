#pragma once
// The radio simulator as a serial port inside the program: tests (on the
// virtual clock) and training without the stand-alone simulator.
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/uart.h"
#include "transfer/radio_sim.h"

namespace qtr {

// Ports with a simulated adapter and radio plugged into one of them.
class SimulatedPorts final : public PortOpener {
 public:
  SimulatedPorts(RadioSimulator& radio, Clock& clock, int port = 1)
      : radio_(radio), clock_(clock), port_(port) {}
  int openPort(int port, LineSpeed speed, std::unique_ptr<Uart>& out, std::string& name) override;

  int opens = 0;  // ports opened so far
  bool isOpen() const { return *open_; }

 private:
  RadioSimulator& radio_;
  Clock& clock_;
  int port_;
  std::shared_ptr<bool> open_ = std::make_shared<bool>(false);
};

}  // namespace qtr
