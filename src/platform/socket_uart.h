#pragma once
// The serial port as a Unix socket to the stand-alone radio simulator.
#include <memory>
#include <string>
#include <utility>

#include "platform/serial_ports.h"
#include "platform/uart.h"

namespace qtr {

// Connects to the simulator listening at `path`; 0 or an errno value
// (ECONNREFUSED: nobody listens, EBUSY: another program has the port,
// EACCES: the simulator belongs to another user).
int openSocketUart(const std::string& path, LineSpeed speed, std::unique_ptr<Uart>& out);

// Every port leads to the simulator at one path (tests, benchmarks).
class SocketPortOpener final : public PortOpener {
 public:
  explicit SocketPortOpener(std::string path) : path_(std::move(path)) {}
  int openPort(int port, LineSpeed speed, std::unique_ptr<Uart>& out, std::string& name) override {
    name = portFileName(port);
    return openSocketUart(path_, speed, out);
  }

 private:
  std::string path_;
};

}  // namespace qtr
