/*
 * Joins the screens to the bus driver, supplying the program's clock and configured port, and
 * turns result codes into messages.
 */
#include "screens/radio_link.h"

#include "tui/frame.h"

namespace qtr {

void transact(Program& p, uint16_t command, uint16_t lastIndex, uint16_t address, uint8_t* buffer,
              uint8_t& result) {
  p.bus.transact(p.clock, p.config.adapterPort, command, lastIndex, address, buffer, result);
}

void showBusError(Program& p, uint8_t code) {
  showMessage(p, busErrorMessage(p.bus, code));
}

}  // namespace qtr
