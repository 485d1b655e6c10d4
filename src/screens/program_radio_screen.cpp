#include "screens/program_radio_screen.h"

#include "screens/radio_screen.h"
#include "tui/frame.h"

namespace qtr {

namespace {

constexpr TransferScreen kProgramTransfer{
    "Programming data into radio codeplug...",
    "Do you want to proceed to program this radio?",
    true,
};

constexpr TransferScreen kVerifyTransfer{
    "Verifying data in radio codeplug...",
    "",
};

// F2: program, verify.
const char* programAndVerify(Program& p) {
  if (!programRadioOnScreen(p).ok()) return nullptr;
  if (!verifyRadioOnScreen(p).ok()) return nullptr;
  return "Programming is complete.";
}

constexpr RadioScreen kProgramRadioScreen{
    "GET/ SAVE/ PROGRAM: PROGRAM RADIO",
    "Press F2 to program data into radio codeplug.",
    "PROGRAM RADIO",
    3,
};

}  // namespace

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
