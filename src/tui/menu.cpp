#include "tui/menu.h"

#include "tui/frame.h"
#include "tui/keys.h"

namespace qtr {

void drawMenu(Ui& p, const MenuScreen& menu) {
  clearTitle(p);
  clearPromptLines(p);
  clearWorkArea(p);
  clearKeyBar(p);
  writeKeyBar(p, menu.keyBar2, menu.keyBar3);
  writeScreenTitle(p, menu.title);
  for (int i = 0; i < 10; ++i) p.term.putTextAt(8 + i, 9, p.attrs.normal, menu.items[i]);
  showPrompt(p, "Select function key F1 - F10.", 1);
}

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
    switch (act(k)) {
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
