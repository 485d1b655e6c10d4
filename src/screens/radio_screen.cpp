#include "screens/radio_screen.h"

#include "screens/codeplug_state.h"
#include "screens/program_checks.h"
#include "screens/version_warning_screen.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/menu.h"
#include "tui/progress_bar.h"

namespace qtr {

namespace {

constexpr std::string_view kContinueKeyBar =
    "HELP   CONTINUE                                                            EXIT ";
static_assert(kContinueKeyBar.size() == 80);

void drawRadioScreen(Program& p, const RadioScreen& screen) {
  beginScreen(p, screen.title, kContinueKeyBar);
  writeCentred(p, 12, "Turn radio on before connecting the radio to the Serial Link Adapter.");
  writeCentred(p, 14, screen.actionLine);
  showPrompt(p, "Select function key F1 - F10.", 1);
}

void finishRadioScreen(Program& p, const char* completeText) {
  clearPromptLines(p);
  clearWorkArea(p);
  clearKeyBar(p);
  writeKeyBar(p, kHelpExitKeyBar, kBlankKeyBar);
  if (completeText != nullptr) writeCentred(p, 12, completeText);
  writeCentred(p, 14, "Disconnect the radio from the Serial Link Adapter.");
  showPrompt(p, "Press any key to continue.", 1);
  const int k = waitKey(p);
  showError(p, " ");
  if (k == key::Esc) p.returnToMainMenu = true;
}

// The block loops begin: their text and an empty progress bar.
void beginBlocks(Program& p, std::string_view text) {
  clearPromptLines(p);
  clearWorkArea(p);
  writeCentred(p, 12, text);
  showPrompt(p, "Please wait.", 1);
  drawProgressFrame(p);
}

// A version warning is on the screen: asks `question` on row 17 and gives
// true for Y.
bool proceedDespiteWarning(Program& p, std::string_view question) {
  const int k =
      askQuestion(p, 17, question, "Press Y to proceed (WARNING!),", "any other key to cancel.");
  showError(p, " ");
  return k == 'Y';
}

}  // namespace

RadioLink radioLinkOf(Program& p) {
  return RadioLink{p.bus, p.clock, p.config.adapterPort};
}

TransferHooks transferHooks(Program& p, const TransferScreen& screen) {
  TransferHooks hooks;
  hooks.stage = [&p, screen](TransferStage stage) {
    const bool checks = stage == TransferStage::Checks || stage == TransferStage::Blocks;
    if (screen.showsSerialNumber && checks) drawIdentificationFields(p);
    if (stage == TransferStage::Blocks) beginBlocks(p, screen.blocksText);
  };
  hooks.progress = [&p](const TransferProgress& progress) { addProgressMarks(p, progress.marks); };
  hooks.proceedDespiteVersionWarning = [&p, screen](const VersionWarning& warning) {
    drawRadioVersionWarning(p, warning.versionCase, warning.found);
    return proceedDespiteWarning(p, screen.versionQuestion);
  };
  hooks.serialNumber = [&p] { return enterSerialNumber(p); };
  return hooks;
}

void showTransferEnd(Program& p, const TransferResult& r, bool clearWorkAreaFirst) {
  switch (r.end) {
    case TransferEnd::Done:
    case TransferEnd::Cancelled:
      return;
    case TransferEnd::Refused:
      if (r.refusal == Refusal::Version || r.refusal == Refusal::SerialNumber) return;
      if (r.refusal == Refusal::Band || r.refusal == Refusal::Range ||
          r.refusal == Refusal::Synthesizer) {
        showMismatch(p, r.message, r.details);
        return;
      }
      break;
    case TransferEnd::BusFailure:
      if (r.stage == TransferStage::Identification) clearWorkAreaFirst = true;
      break;
    case TransferEnd::Differs:
      break;
  }
  if (clearWorkAreaFirst) clearWorkArea(p);
  showMessage(p, r.message);
}

void runRadioScreen(Program& p, const RadioScreen& screen, const char* (*transfer)(Program&)) {
  drawRadioScreen(p, screen);
  for (;;) {
    const int k = waitKey(p);
    showError(p, " ");
    switch (k) {
      case key::F1:
        showHelp(p, screen.helpTitle, "loadsave.hlp", screen.helpSection);
        if (p.returnToMainMenu) return;
        drawRadioScreen(p, screen);
        break;
      case key::F2:
        finishRadioScreen(p, transfer(p));
        return;
      case key::Esc:
        p.returnToMainMenu = true;
        return;
      case key::F10:
        return;
      default:
        errorBeep(p);
        break;
    }
  }
}

}  // namespace qtr
