#pragma once
// The machine's serial ports for the adapter. Port 1 is the file COM1 in the
// working folder when it exists (a symlink to a tty such as /dev/ttyUSB0, or
// the Unix socket of the stand-alone radio simulator), else /dev/ttyS0;
// port 2 likewise COM2 or /dev/ttyS1. The command-line tool also knows
// ports 3 and 4 (COM3 or /dev/ttyS2, COM4 or /dev/ttyS3) and any device path.
#include <string>

#include "platform/uart.h"

namespace qtr {

// The name of port 1 or 2 in the working folder, and its fallback device.
std::string portFileName(int port);
std::string portDevicePath(int port);

class SystemPortOpener final : public PortOpener {
 public:
  int openPort(int port, LineSpeed speed, std::unique_ptr<Uart>& out, std::string& name) override;
};

// The ports a command line may name: COM1 to COM4 in any case, found as the
// program finds its ports, or a path with a slash in it (/dev/ttyUSB0,
// /dev/serial/by-id/..., ./COM1).
inline constexpr int kNamedPorts = 4;
bool isPortName(const std::string& text);

// Opens the one port named on a command line, whatever port number the bus
// asks for. Its name in messages is "COM3" or the path as given.
class NamedPortOpener final : public PortOpener {
 public:
  explicit NamedPortOpener(std::string text);
  int openPort(int port, LineSpeed speed, std::unique_ptr<Uart>& out, std::string& name) override;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::string file_;      // looked for first
  std::string fallback_;  // used when `file_` does not exist; empty for a path
};

}  // namespace qtr
