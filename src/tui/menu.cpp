#include "tui/menu.h"

#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"

namespace qtr {

void drawMenu(Ui& p, const MenuScreen& menu) {
  beginScreen(p, menu.title, menu.keyBar2, menu.keyBar3);
  for (int i = 0; i < 10; ++i) p.term.putTextAt(8 + i, 9, p.attrs.normal, menu.items[i]);
  showPrompt(p, "Select function key F1 - F10.", 1);
}

namespace {
MenuAction showHelpAndRedraw(Ui& p, const HelpTopic& help) {
  showHelp(p, help.title, help.file, help.section);
  return MenuAction::Ran;
}
}  // namespace

void runMenu(Ui& p, const MenuScreen& menu, const std::function<MenuAction(int key)>& act) {
  drawMenu(p, menu);
  for (;;) {
    const int k = waitKey(p);
    showError(p, " ");
    if (k == key::F10) return;
    if (k == key::Esc) {
      p.returnToMainMenu = true;
      return;
    }
    // Keys typed ahead never reach the screen a menu key enters.
    if (k != key::F1) p.term.flushKeys();
    switch (k == key::F1 ? showHelpAndRedraw(p, menu.help) : act(k)) {
      case MenuAction::Ran:
        if (p.returnToMainMenu) return;
        drawMenu(p, menu);
        break;
      case MenuAction::Refused:
        break;
      case MenuAction::NoAction:
        errorBeep(p);
        break;
    }
  }
}

int askQuestion(Ui& p, int row, std::string_view question, std::string_view prompt1,
                std::string_view prompt2) {
  writeCentred(p, row, question);
  return askPrompts(p, prompt1, prompt2);
}

int askPrompts(Ui& p, std::string_view prompt1, std::string_view prompt2) {
  showPrompt(p, prompt1, 1);
  showPrompt(p, prompt2, 2);
  return waitKey(p);
}

}  // namespace qtr
