#pragma once
// The machine's serial ports for the adapter. Port 1 is the file COM1 in the
// working folder when it exists (a symlink to a tty such as /dev/ttyUSB0, or
// the Unix socket of the stand-alone radio simulator), else /dev/ttyS0;
// port 2 likewise COM2 or /dev/ttyS1.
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

}  // namespace qtr
