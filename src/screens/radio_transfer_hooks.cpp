#include "screens/radio_transfer_hooks.h"

#include <memory>
#include <string>

#include "rules/duration_text.h"
#include "screens/current_codeplug.h"
#include "screens/program_checks.h"
#include "screens/version_warning_screen.h"
#include "tui/frame.h"
#include "tui/keys.h"
#include "tui/menu.h"
#include "tui/progress_bar.h"

namespace qtr {

namespace {

// The time left stands under the right end of the progress bar.
constexpr int kTimeLeftRow = kProgressRow + 1;
constexpr int kTimeLeftWidth = 10;  // "10:00 left"
constexpr int kTimeLeftColumn = kProgressLastColumn + 1 - kTimeLeftWidth;

// What the hooks of one transfer keep between their calls.
struct TransferState {
  int64_t blocksStartNs = 0;
  bool asking = false;      // the stop question is on the prompt lines
  bool stopWanted = false;  // F10 or Esc (PROGRAM: and Y) seen
  bool blocksDone = false;  // a block has gone over the bus
};

// Draws without moving the text cursor, where the progress bar puts its
// next mark.
template <typename Draw>
void keepingCursor(Program& p, Draw draw) {
  const int row = p.term.cursorRow(), col = p.term.cursorCol();
  draw();
  p.term.setCursor(row, col);
  p.term.present();
}

// The block loops begin: their text and an empty progress bar.
void beginBlocks(Program& p, std::string_view text) {
  clearPromptLines(p);
  clearWorkArea(p);
  writeCentred(p, 12, text);
  showPrompt(p, "Please wait.", 1);
  drawProgressFrame(p);
}

void showTimeLeft(Program& p, const TransferProgress& progress, int64_t elapsedNs) {
  const int64_t left = timeLeftNs(progress.bytesDone, progress.bytesTotal, elapsedNs);
  std::string text = left > 0 ? clockDuration(left) + " left" : std::string();
  text.insert(
      0, static_cast<size_t>(kTimeLeftWidth) - std::min<size_t>(text.size(), kTimeLeftWidth), ' ');
  keepingCursor(p, [&] { p.term.putTextAt(kTimeLeftRow, kTimeLeftColumn, p.attrs.normal, text); });
}

// A version warning is on the screen: asks `question` on row 17 and gives
// true for Y.
bool proceedDespiteWarning(Program& p, std::string_view question) {
  const int k =
      askQuestion(p, 17, question, "Press Y to proceed (WARNING!),", "any other key to cancel.");
  showError(p, " ");
  return k == 'Y';
}

bool isStopKey(int k) {
  return k == key::F10 || k == key::Esc;
}

// The keys typed since the last look, while blocks go over the bus. F10 and
// Esc ask for a stop by `rule`; PROGRAM's write asks first (the write going
// on), Y answers, any other key withdraws the question. Other keys have no
// function here. During the write a termination signal leaves the keys
// alone: the write is finished first.
void lookAtKeys(Program& p, StopRule rule, TransferState& state) {
  if (rule == StopRule::AskFirst && p.term.terminateRequested()) return;
  for (int k = p.term.pollKey(); k >= 0; k = p.term.pollKey()) {
    if (rule != StopRule::AskFirst) {
      if (isStopKey(k)) state.stopWanted = true;
    } else if (!state.asking) {
      if (!isStopKey(k)) continue;
      state.asking = true;
      keepingCursor(p, [&] {
        showPrompt(p, kStopProgrammingPrompt1, 1);
        showPrompt(p, kStopProgrammingPrompt2, 2);
      });
    } else {
      state.asking = false;
      if (upperKey(k) == 'Y') state.stopWanted = true;
      keepingCursor(p, [&] { showPrompt(p, "Please wait.", 1); });
    }
  }
}

}  // namespace

TransferHooks transferHooks(Program& p, const TransferScreen& screen) {
  const auto state = std::make_shared<TransferState>();
  TransferHooks hooks;
  hooks.stage = [&p, screen, state](TransferStage stage) {
    const bool checks = stage == TransferStage::Checks || stage == TransferStage::Blocks;
    if (screen.showsSerialNumber && checks) drawIdentificationFields(p);
    if (stage == TransferStage::Blocks) {
      beginBlocks(p, screen.blocksText);
      state->blocksStartNs = p.clock.nowNs();
    }
  };
  hooks.progress = [&p, state](const TransferProgress& progress) {
    state->blocksDone = true;
    addProgressMarks(p, progress.marks);
    showTimeLeft(p, progress, p.clock.nowNs() - state->blocksStartNs);
  };
  const StopRule rule = screen.stop;
  hooks.idle = [&p, rule, state] { lookAtKeys(p, rule, *state); };
  hooks.cancel = [&p, rule, state] {
    lookAtKeys(p, rule, *state);
    // Asked to end before the first block: nothing is written at all.
    if (rule == StopRule::AskFirst)
      return state->stopWanted || (!state->blocksDone && p.term.terminateRequested());
    return state->stopWanted || p.term.terminateRequested();
  };
  if (rule == StopRule::AtOnce) hooks.stopNow = [state] { return state->stopWanted; };
  hooks.proceedDespiteVersionWarning = [&p, screen](const VersionWarning& warning) {
    drawRadioVersionWarning(p, warning.versionCase, warning.found, warning.program);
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

}  // namespace qtr
