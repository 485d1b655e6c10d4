/*
 * Runs a fixed two-choice menu: a constant holds its text, and the callback given to runMenu turns
 * F2 and F3 into a call of the rename or delete screen. That screen runs to its end inside the
 * callback, so the menu goes on after it returns.
 */
#include "screens/rename_delete_menu.h"

#include "screens/delete_archive_screen.h"
#include "screens/rename_archive_screen.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {

namespace {

constexpr MenuScreen kRenameDeleteMenu{
    "RENAME/ DELETE MENU",
    "HELP    RENAME   DELETE                                                    EXIT ",
    "        ARCHIVE  ARCHIVE                                                        ",
    {"F1  - HELP", "F2  - RENAME archive disk file", "F3  - DELETE archive disk file", "F4", "F5",
     "F6", "F7", "F8", "F9", "F10 - EXIT and return to GET/ SAVE/ PROGRAM MENU"},
    {"RENAME/ DELETE", "filemain.hlp", 1},
};

}  // namespace

void runRenameDeleteMenu(Program& p) {
  runMenu(p, kRenameDeleteMenu, [&](int k) {
    switch (k) {
      case key::F2:
        runRenameArchiveScreen(p);
        return MenuAction::Ran;
      case key::F3:
        runDeleteArchiveScreen(p);
        return MenuAction::Ran;
      // A key without a screen here is reported back to runMenu as not acted on.
      default:
        return MenuAction::NoAction;
    }
  });
}

}  // namespace qtr
