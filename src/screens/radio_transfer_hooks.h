#pragma once
// A radio transfer (transfer/radio_transfer.h) as the READ RADIO and
// PROGRAM RADIO screens show it: the texts of its stages, the progress bar
// with the time left beside it, the questions it asks, the keys that stop
// it, and what a transfer that did not succeed shows.
#include <string_view>

#include "screens/program.h"
#include "transfer/radio_transfer.h"

namespace qtr {

// How F10 and Esc (and a termination signal) act while blocks go over the bus.
enum class StopRule : uint8_t {
  AfterBlock,  // READ: stop after the block in progress (a signal too)
  AskFirst,    // PROGRAM's write: ask, Y stops after the block; a signal never stops it
  AtOnce,      // the verify read: stop at once (a signal at the next block)
};

// How one transfer appears on the screen.
struct TransferScreen {
  // Centred on row 12 above the progress bar as the block loops begin.
  std::string_view blocksText;
  // Asked on row 17 below a version warning; Y goes on.
  std::string_view versionQuestion;
  StopRule stop = StopRule::AfterBlock;
  // PROGRAM: the identification box follows the serial number the
  // transfer puts into the image.
  bool showsSerialNumber = false;
};

// The prompt lines of the question during PROGRAM's write phase.
inline constexpr std::string_view kStopProgrammingPrompt1 = "Stop programming? Y = stop,";
inline constexpr std::string_view kStopProgrammingPrompt2 = "any other key = go on.";

// Hooks that draw the stages, the progress bar and the time left, ask the
// version question and the serial number (program_checks.h), and stop the
// transfer on F10 or Esc by `screen.stop`. Keys without a function there
// are dropped.
TransferHooks transferHooks(Program& p, const TransferScreen& screen);

// What ended a transfer that did not succeed, on the screen: the bus error
// or the refusal on the error lines (the work area cleared first when
// `clearWorkArea` is set or the identification failed), the failure screen
// of a band, range or synthesizer check, nothing for a version warning or
// serial number the technician turned down (the question said it all) or
// for a stop (the caller has the words for it).
void showTransferEnd(Program& p, const TransferResult& result, bool clearWorkArea);

}  // namespace qtr
