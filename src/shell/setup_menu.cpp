/*
 * Offers one choice of its own, F2, which opens the SETUP COMPUTER screen. The shared menu loop
 * gets the texts and help entry from a constant table and the key handling from a lambda.
 */
#include "shell/setup_menu.h"

#include "shell/setup_screen.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {

namespace {

constexpr MenuScreen kSetupMenu{
    "SETUP MENU",
    "HELP    SETUP                                                              EXIT ",
    "       COMPUTER                                                                 ",
    {"F1  - HELP", "F2  - SETUP COMPUTER", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
     "F10 - EXIT and return to MAIN MENU"},
    {"SETUP", "install.hlp", 1},
};

}  // namespace

void runSetupMenu(Program& p) {
  runMenu(p, kSetupMenu, [&p](int k) {
    switch (k) {
      case key::F2:
        runSetupComputer(p);
        return MenuAction::Ran;
      // The loop is told that the key ran nothing here.
      default:
        return MenuAction::NoAction;
    }
  });
}

}  // namespace qtr
