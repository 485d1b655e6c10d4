/*
 * Runs the screen on which a radio is read or programmed, and opens and closes the link that such
 * a transfer needs. The screen loop waits for F2, calls the transfer it was given, and ends with
 * the disconnect prompt whether or not the transfer succeeded. Transfers open and close the link
 * themselves, so the loop holds no link state.
 */
#include "screens/radio_transfer.h"

#include "screens/radio_link.h"
#include "transfer/serial_bus.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/menu.h"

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

// The error line is cleared only after the key, so a message from the transfer can be read beside
// the disconnect prompt. A null text just leaves row 12 empty.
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

}  // namespace

uint8_t runTransaction(Program& p, uint16_t command, uint16_t lastIndex, uint16_t address,
                       uint8_t* buffer) {
  uint8_t result = 0;
  transact(p, command, lastIndex, address, buffer, result);
  return result;
}

bool openRadioLink(Program& p, bool clearWorkAreaOnFailure) {
  // These commands carry no data, but the driver call still takes a buffer.
  std::array<uint8_t, 4> unused{};
  runTransaction(p, bus::openPort, 0, 0, unused.data());
  // The link-open result alone decides success. On failure the port is not closed here; the caller
  // must still call closeRadioLink.
  const uint8_t result = runTransaction(p, bus::linkOpen, 0, 0, unused.data());
  if (result == bus::ok) return true;
  if (clearWorkAreaOnFailure) clearWorkArea(p);
  showBusError(p, result);
  return false;
}

void closeRadioLink(Program& p) {
  std::array<uint8_t, 4> unused{};
  // The link-close message needs the port, so the port is closed last. Both results are dropped,
  // which keeps an earlier error message on the screen.
  runTransaction(p, bus::linkClose, 0, 0, unused.data());
  runTransaction(p, bus::closePort, 0, 0, unused.data());
}

bool proceedDespiteWarning(Program& p, std::string_view question) {
  const int k =
      askQuestion(p, 17, question, "Press Y to proceed (WARNING!),", "any other key to cancel.");
  showError(p, " ");
  return k == 'Y';
}

void runRadioScreen(Program& p, const RadioScreen& screen, const char* (*transfer)(Program&)) {
  drawRadioScreen(p, screen);
  for (;;) {
    const int k = waitKey(p);
    showError(p, " ");
    switch (k) {
      case key::F1:
        showHelp(p, screen.helpTitle, "loadsave.hlp", screen.helpSection);
        // Help has its own Esc, which must leave this screen too; otherwise help has overwritten
        // the screen and it is drawn again.
        if (p.returnToMainMenu) return;
        drawRadioScreen(p, screen);
        break;
      case key::F2:
        // The transfer is evaluated first, as the argument, so the closing screen is drawn after
        // it has finished.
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
