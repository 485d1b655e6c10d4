/*
 * Runs the top-level key loop: wait for a key, run the chosen submenu to its end, then draw the
 * main menu again, because the submenu has used the same screen. F10 and Esc leave the loop, but
 * only through confirmExit(); keys without an entry beep and leave the screen as it is.
 */
#include "shell/main_menu.h"

#include "screens/change_create_view_menu.h"
#include "screens/get_save_program_menu.h"
#include "screens/print_menu.h"
#include "shell/setup_menu.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {

namespace {

constexpr MenuScreen kMainMenu{
    "MAIN MENU",
    "HELP              GET    CHANGE   PRINT                           SETUP    EXIT ",
    "                  SAVE    VIEW                                            TO DOS",
    {"F1  - HELP", "F2", "F3  - GET/ SAVE/ PROGRAM codeplug data from/ to disk or radio",
     "F4  - CHANGE/ CREATE/ VIEW radio codeplug data",
     "F5  - PRINT codeplug data or blank programming worksheet", "F6", "F7", "F8",
     "F9  - SETUP computer configuration", "F10 - EXIT field programming tool and return to DOS"},
    {"", "qtr.hlp", 1},
};

void drawMainMenu(Program& p) {
  // Cleared at each redraw, so a value set before it does not carry over into the next submenu.
  p.returnToMainMenu = false;
  drawMenu(p, kMainMenu);
}

}  // namespace

bool confirmExit(Program& p) {
  clearPromptLines(p);
  clearWorkArea(p);
  writeCentred(p, 12, "Do you want to exit the field programming tool?");
  if (p.session.haveCodeplug) {
    writeCentred(p, 14, "Make sure you have saved current radio codeplug data!");
  }
  return askYes(p, "Press Y To Exit,", "Any Other Key To Continue") == 'Y';
}

void runMainMenu(Program& p) {
  drawMainMenu(p);
  for (;;) {
    const int k = waitKey(p);
    // Done after the key has arrived, so an error message stays readable until the next key press.
    showError(p, " ");
    switch (k) {
      case key::F1:
        showHelp(p, kMainMenu.help.title, kMainMenu.help.file, kMainMenu.help.section);
        drawMainMenu(p);
        break;
      case key::F3:
        runGetSaveProgramMenu(p);
        drawMainMenu(p);
        break;
      case key::F4:
        changeCreateViewMenu(p);
        drawMainMenu(p);
        break;
      case key::F5:
        runPrintMenu(p);
        drawMainMenu(p);
        break;
      case key::F9:
        runSetupMenu(p);
        drawMainMenu(p);
        break;
      case key::F10:
      case key::Esc:
        // After any answer but Y the menu must be redrawn, since the question cleared the work
        // area and the prompt lines.
        if (confirmExit(p)) return;
        drawMainMenu(p);
        break;
      default:
        errorBeep(p);
        break;
    }
  }
}

}  // namespace qtr
