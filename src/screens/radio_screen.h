#pragma once
// What reading and programming a radio share on the screen: the hooks that
// draw and ask for a radio transfer (transfer/radio_transfer.h), what a
// failed transfer shows, and the screen they run on (its opening text, F2
// to go, and the disconnect prompt at the end).
#include <string_view>

#include "screens/program.h"
#include "transfer/radio_transfer.h"

namespace qtr {

// The link of the setup's adapter port.
RadioLink radioLinkOf(Program& p);

// How one transfer appears on the screen.
struct TransferScreen {
  // Centred on row 12 above the progress bar as the block loops begin.
  std::string_view blocksText;
  // Asked on row 17 below a version warning; Y goes on.
  std::string_view versionQuestion;
  // PROGRAM: the identification box follows the serial number the
  // transfer puts into the image.
  bool showsSerialNumber = false;
};

// Hooks that draw the stages and the progress bar and ask the version
// question and the serial number (program_checks.h) as the screens do.
TransferHooks transferHooks(Program& p, const TransferScreen& screen);

// What ended a transfer that did not succeed, on the screen: the bus error
// or the refusal on the error lines (the work area cleared first when
// `clearWorkArea` is set or the identification failed), the failure screen
// of a band, range or synthesizer check, nothing for a version warning or
// serial number the technician turned down (the question said it all).
void showTransferEnd(Program& p, const TransferResult& result, bool clearWorkArea);

// The READ RADIO and PROGRAM RADIO screens.
struct RadioScreen {
  std::string_view title;       // at (4, 1)
  std::string_view actionLine;  // "Press F2 to ..." on row 14
  std::string_view helpTitle;
  int helpSection;
};

// Draws the screen and reads keys until F2 has been handled, or F10 or Esc
// is pressed, or help leaves with Esc. `transfer` runs on F2 and returns the
// text to centre on row 12 when all went well (nullptr otherwise); then the
// disconnect prompt waits for one key and the screen is left.
void runRadioScreen(Program& p, const RadioScreen& screen, const char* (*transfer)(Program&));

}  // namespace qtr
