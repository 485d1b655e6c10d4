/*
 * Runs the frame around one radio transfer: opening text, key loop, the transfer on F2, and the
 * disconnect prompt. The caller supplies the texts and the transfer function, which reports
 * through its returned text and through messages left on the error lines. One F2 ends the screen
 * whether or not the transfer succeeded, so another try means entering it again.
 */
#include "screens/radio_screen.h"

#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {

namespace {

constexpr std::string_view kContinueKeyBar =
    "HELP   CONTINUE                                                            EXIT ";
// A label changed without adjusting the padding to 80 columns stops the build.
static_assert(kContinueKeyBar.size() == 80);

void drawRadioScreen(Program& p, const RadioScreen& screen) {
  beginScreen(p, screen.title, kContinueKeyBar);
  writeCentred(p, 12, "Turn radio on before connecting the radio to the Serial Link Adapter.");
  writeCentred(p, 14, screen.actionLine);
  writeCentred(p, 16, screen.timeLine(p));
  showPrompt(p, "Select function key F1 - F10.", 1);
}

void finishRadioScreen(Program& p, const std::string& text) {
  clearPromptLines(p);
  clearWorkArea(p);
  clearKeyBar(p);
  writeKeyBar(p, kHelpExitKeyBar, kBlankKeyBar);
  if (!text.empty()) writeCentred(p, 12, text);
  writeCentred(p, 14, "Disconnect the radio from the Serial Link Adapter.");
  showPrompt(p, "Press any key to continue.", 1);
  const int k = waitKey(p);
  // Blanks the transfer's message only after the key, so it can be read until then.
  showError(p, " ");
  if (k == key::Esc) p.returnToMainMenu = true;
}

}  // namespace

RadioLink radioLinkOf(Program& p) {
  return RadioLink{p.bus, p.clock, p.config.adapterPort};
}

void runRadioScreen(Program& p, const RadioScreen& screen, std::string (*transfer)(Program&)) {
  drawRadioScreen(p, screen);
  for (;;) {
    const int k = waitKey(p);
    showError(p, " ");
    switch (k) {
      case key::F1:
        showHelp(p, screen.helpTitle, "loadsave.hlp", screen.helpSection);
        // Esc in help leaves this screen too; otherwise help has drawn over it and it is drawn
        // again.
        if (p.returnToMainMenu) return;
        drawRadioScreen(p, screen);
        break;
      case key::F2:
        // The argument is evaluated first, so the whole transfer runs before the closing screen
        // clears anything.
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
