#pragma once
// The two patterns every menu and every question of the program follows.
#include <array>
#include <functional>
#include <string_view>

#include "tui/help_viewer.h"
#include "tui/key_bar.h"
#include "tui/ui.h"

namespace qtr {

struct MenuScreen {
  std::string_view title;                  // at (4, 1)
  KeyBar keys;                             // key bar lines 2 and 3
  std::array<std::string_view, 10> items;  // the lines for F1 to F10, at column 9, rows 8-17
  HelpTopic help;                          // F1
};

// What a menu's action did with a key.
enum class MenuAction {
  Ran,       // ran a sub-screen: leave if returnToMainMenu is set, else redraw the menu
  Refused,   // refused with its own error message: read the next key, no redraw
  NoAction,  // the key does nothing here: error beep, no redraw
};

// Clears the title, prompt lines, work area and key bar, and draws the menu.
void drawMenu(Ui& ui, const MenuScreen& menu);

// Runs a menu until F10 (return) or Esc (set returnToMainMenu, return).
// F1 shows the menu's help; every other key goes to `act`.
void runMenu(Ui& ui, const MenuScreen& menu, const std::function<MenuAction(int key)>& act);

// A yes/no question: writes the question centred on `row` of the work area
// and the two prompt lines, then waits for one key and returns it
// upper-cased ('Y' confirms). The caller clears the question afterwards.
int askQuestion(Ui& ui, int row, std::string_view question, std::string_view prompt1,
                std::string_view prompt2);
// The second half of a question, for one whose text is already on the
// screen: the two prompt lines, then one key, upper-cased.
int askPrompts(Ui& ui, std::string_view prompt1, std::string_view prompt2);
// The same for a question where F1 to F9 have no function: they give the
// error beep (and decline, like every key but Y). The key is handed back
// for the callers that answer Esc or F10 as well.
int askYes(Ui& ui, std::string_view prompt1, std::string_view prompt2);

}  // namespace qtr
