/*
 * Writes the codeplug to the radio, reads it back, and turns the way each phase ended into words.
 * A codeplug that is refused returns before the shared radio screen is drawn; otherwise F2 calls
 * back into the write, and the verify follows only a successful write. What the radio now holds
 * goes to the error lines, while the returned text is centred on the closing screen. The two
 * functions for a single phase return the result as well as showing a failure.
 */
#include "screens/program_radio_screen.h"

#include "rules/duration_text.h"
#include "screens/radio_screen.h"
#include "screens/radio_transfer_hooks.h"
#include "tui/frame.h"

namespace qtr {

namespace {

constexpr TransferScreen kProgramTransfer{
    "Programming data into radio codeplug...",
    "Do you want to proceed to program this radio?",
    StopRule::AskFirst,
    true,
};

constexpr TransferScreen kVerifyTransfer{
    "Verifying data in radio codeplug...",
    "",
    StopRule::AtOnce,
};

// The write phase did not end: say so, and what went wrong on the bus
// stands on row 12.
std::string writeNotComplete(Program& p, const TransferResult& w) {
  // Only a stop after writing began needs the advice to program again; before that the radio is
  // unchanged.
  if (w.end == TransferEnd::Cancelled) {
    showMessage(p, w.written == WritePhase::NotStarted ? errorMessage(kProgrammingStopped)
                                                       : kProgrammingStoppedMessage);
    return {};
  }
  showMessage(p, kPartlyWrittenMessage);
  return w.message.line1;
}

// F2: program, verify.
std::string programAndVerify(Program& p) {
  const TransferResult w =
      programRadio(radioLinkOf(p), p.session, transferHooks(p, kProgramTransfer));
  if (!w.ok()) {
    // A bus failure before the write phase shows just its own message. The same failure during the
    // write reports a partly written radio, with the bus text on row 12.
    if (w.written != WritePhase::NotStarted || w.end == TransferEnd::Cancelled)
      return writeNotComplete(p, w);
    showTransferEnd(p, w, true);  // nothing was written
    return {};
  }
  // Asked to end while the write went on: the write is done, the program
  // ends at the next key wait, without the verify.
  if (p.term.terminateRequested()) return {};
  const TransferResult v =
      verifyRadio(radioLinkOf(p), p.session, transferHooks(p, kVerifyTransfer));
  switch (v.end) {
    case TransferEnd::Done:
      return "Programming is complete.";
    case TransferEnd::Cancelled:
      // A termination request can also end the verify as cancelled, and then no words are shown.
      if (!p.term.terminateRequested()) showError(p, kVerifyStopped);
      return {};
    case TransferEnd::Differs:
      showTransferEnd(p, v, true);
      return {};
    // The write has already succeeded here, so the error line says so and the cause goes to row
    // 12.
    default:
      showError(p, kVerifyNotDone);
      return v.message.line1;
  }
}

std::string programTimeLine(Program& p) {
  return "About " + roughDuration(programTimeNs(p.bus, p.session.memoryClass, true)) +
         " with the verify.";
}

constexpr RadioScreen kProgramRadioScreen{
    "GET/ SAVE/ PROGRAM: PROGRAM RADIO",
    "Press F2 to program data into radio codeplug.",
    "PROGRAM RADIO",
    3,
    programTimeLine,
};

}  // namespace

// A cancelled transfer shows nothing here, so the caller must word it from the result.
TransferResult programRadioOnScreen(Program& p) {
  const TransferResult r =
      programRadio(radioLinkOf(p), p.session, transferHooks(p, kProgramTransfer));
  showTransferEnd(p, r, true);
  return r;
}

TransferResult verifyRadioOnScreen(Program& p) {
  const TransferResult r =
      verifyRadio(radioLinkOf(p), p.session, transferHooks(p, kVerifyTransfer));
  showTransferEnd(p, r, true);
  return r;
}

void runProgramRadioScreen(Program& p) {
  if (const MaybeMessage refusal = programRefusal(p.session)) {
    showMessage(p, *refusal);
    return;
  }
  runRadioScreen(p, kProgramRadioScreen, programAndVerify);
}

}  // namespace qtr
