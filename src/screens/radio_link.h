#pragma once
// The bus driver as the screens of a radio link use it: one transaction on
// the program's adapter port, and the bus error message on the error line.
#include <cstdint>

#include "screens/program.h"

namespace qtr {

// One bus transaction on the port of the setup (`adapterPort`).
void transact(Program& p, uint16_t command, uint16_t lastIndex, uint16_t address, uint8_t* buffer,
              uint8_t& result);
// Shows the bus error message for a result code (showError, with the beep).
void showBusError(Program& p, uint8_t code);

}  // namespace qtr
