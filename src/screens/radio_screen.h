#pragma once
// What the READ RADIO and PROGRAM RADIO screens share: the link of the
// setup's adapter port and the screen they run on (its opening text and
// how long the transfer takes, F2 to go, and the disconnect prompt at the
// end). How a transfer shows on them is in radio_transfer_hooks.h.
#include <string>
#include <string_view>

#include "screens/program.h"
#include "transfer/radio_transfer.h"

namespace qtr {

// The link of the setup's adapter port.
RadioLink radioLinkOf(Program& p);

// The READ RADIO and PROGRAM RADIO screens.
struct RadioScreen {
  std::string_view title;       // at (4, 1)
  std::string_view actionLine;  // "Press F2 to ..." on row 14
  std::string_view helpTitle;
  int helpSection;
  // How long the transfer takes, centred on row 16 ("About ...").
  std::string (*timeLine)(Program&);
};

// Draws the screen and reads keys until F2 has been handled, or F10 or Esc
// is pressed, or help leaves with Esc. `transfer` runs on F2 and returns the
// text to centre on row 12 (what was done, or what went wrong on the bus
// when the error lines say what the radio holds; empty for none); then the
// disconnect prompt waits for one key and the screen is left.
void runRadioScreen(Program& p, const RadioScreen& screen, std::string (*transfer)(Program&));

}  // namespace qtr
