/*
 * Draws function-key menus, runs their key loop and asks single-key questions. runMenu passes a
 * key to the caller's `act`, and the MenuAction that comes back decides between redrawing, beeping
 * and just reading on. Nested menus share ui.returnToMainMenu: once it is set, a menu returns when
 * its action reports Ran, so the menus close one after another.
 */
#include "tui/menu.h"

#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"

namespace qtr {

void drawMenu(Ui& ui, const MenuScreen& menu) {
  beginScreen(ui, menu.title, menu.keys);
  for (int i = 0; i < 10; ++i) ui.term.putTextAt(8 + i, 9, ui.attrs.normal, menu.items[i]);
  showPrompt(ui, "Select function key F1 - F10.", 1);
}

namespace {
MenuAction showHelpAndRedraw(Ui& ui, const HelpTopic& help) {
  showHelp(ui, help.title, help.file, help.section);
  // Help counts as a sub-screen, so the loop checks the return flag and then redraws the menu.
  return MenuAction::Ran;
}
}  // namespace

void runMenu(Ui& ui, const MenuScreen& menu, const std::function<MenuAction(int key)>& act) {
  drawMenu(ui, menu);
  for (;;) {
    const int k = waitKey(ui);
    // Blanked before the key is handled, so a refusal's message stays until the next key.
    showError(ui, " ");
    if (k == key::F10) return;
    if (k == key::Esc) {
      ui.returnToMainMenu = true;
      return;
    }
    // Keys typed ahead never reach the screen a menu key enters.
    if (k != key::F1) ui.term.flushKeys();
    switch (k == key::F1 ? showHelpAndRedraw(ui, menu.help) : act(k)) {
      case MenuAction::Ran:
        if (ui.returnToMainMenu) return;
        drawMenu(ui, menu);
        break;
      case MenuAction::Refused:
        break;
      case MenuAction::NoAction:
        errorBeep(ui);
        break;
    }
  }
}

int askQuestion(Ui& ui, int row, std::string_view question, std::string_view prompt1,
                std::string_view prompt2) {
  writeCentred(ui, row, question);
  return askPrompts(ui, prompt1, prompt2);
}

int askPrompts(Ui& ui, std::string_view prompt1, std::string_view prompt2) {
  showPrompt(ui, prompt1, 1);
  showPrompt(ui, prompt2, 2);
  return waitKey(ui);
}

int askYes(Ui& ui, std::string_view prompt1, std::string_view prompt2) {
  const int k = askPrompts(ui, prompt1, prompt2);
  // F10 is left out of the beep.
  if (key::isFunctionKey(k) && k != key::F10) errorBeep(ui);
  return k;
}

}  // namespace qtr
