#pragma once
// A real serial port: termios raw 9600 8N1, the busy line on DTR (out) and
// RI (in), the port's own settings saved at open and given back at close,
// exclusive use, and the serial driver's low-latency mode where it has one.
#include <memory>
#include <string>

#include "platform/uart.h"

namespace qtr {

// Opens the tty at `path`; 0 or an errno value (EBUSY when another program
// has the port, EINVAL when the port refused the settings).
int openTtyUart(const std::string& path, LineSpeed speed, std::unique_ptr<Uart>& out);

}  // namespace qtr
