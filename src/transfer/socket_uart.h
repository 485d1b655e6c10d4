#pragma once
// The serial port as a Unix socket to the stand-alone radio simulator.
#include <memory>
#include <string>

#include "transfer/uart.h"

namespace qtr {

// Connects to the simulator listening at `path`; 0 or an errno value
// (ECONNREFUSED: nobody listens, EBUSY: another program has the port,
// EACCES: the simulator belongs to another user).
int openSocketUart(const std::string& path, LineSpeed speed, std::unique_ptr<Uart>& out);

}  // namespace qtr
