#include "screens/get_save_program_menu.h"

#include "screens/current_codeplug.h"
#include "screens/get_archive_screen.h"
#include "screens/program_radio_screen.h"
#include "screens/read_radio_screen.h"
#include "screens/rename_delete_menu.h"
#include "screens/save_archive_screen.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {

namespace {

constexpr MenuScreen kGetSaveProgramMenu{
    "GET/ SAVE/ PROGRAM MENU",
    "HELP     READ     GET                             SAVE   PROGRAM RENAME    EXIT ",
    "         RADIO   ARCHIVE                         ARCHIVE  RADIO  DELETE         ",
    {"F1  - HELP", "F2  - READ data from RADIO codeplug",
     "F3  - GET codeplug data from ARCHIVE DISK FILE", "F4", "F5", "F6",
     "F7  - SAVE codeplug data to ARCHIVE DISK FILE", "F8  - PROGRAM data into RADIO codeplug",
     "F9  - RENAME/ DELETE archive disk files", "F10 - EXIT and return to MAIN MENU"},
    {"GET/ SAVE/ PROGRAM", "loadsave.hlp", 1},
};

constexpr const char* kNoCodeplug = "Get or create codeplug data first.";

// F2: READ RADIO, after the discard question and the reset of the
// codeplug data. Kept data redraws the menu; Esc leaves it.
MenuAction readRadioKey(Program& p) {
  const DiscardAnswer answer = askDiscard(p);
  if (answer == DiscardAnswer::Kept || answer == DiscardAnswer::Escaped) return MenuAction::Ran;
  resetCodeplugData(p);
  runReadRadioScreen(p);
  return MenuAction::Ran;
}

// F8: PROGRAM RADIO, with a codeplug present. A codeplug that cannot go
// into a radio is refused here, its message left on the error lines.
MenuAction programRadioKey(Program& p) {
  if (const MaybeMessage refusal = programRefusal(p.session)) {
    showMessage(p, *refusal);
    return MenuAction::Refused;
  }
  runProgramRadioScreen(p);
  return MenuAction::Ran;
}

}  // namespace

void runGetSaveProgramMenu(Program& p) {
  runMenu(p, kGetSaveProgramMenu, [&](int k) {
    switch (k) {
      case key::F2:
        return readRadioKey(p);
      case key::F3:
        runGetArchiveScreen(p);
        return MenuAction::Ran;
      case key::F7:
        if (!p.session.haveCodeplug) {
          showError(p, kNoCodeplug);
          return MenuAction::Refused;
        }
        // A codeplug that cannot be saved is refused here, like F8 does.
        if (const MaybeMessage refusal = saveRefusal(p.session)) {
          showMessage(p, *refusal);
          return MenuAction::Refused;
        }
        runSaveArchiveScreen(p);
        return MenuAction::Ran;
      case key::F8:
        if (!p.session.haveCodeplug) {
          showError(p, kNoCodeplug);
          return MenuAction::Refused;
        }
        return programRadioKey(p);
      case key::F9:
        runRenameDeleteMenu(p);
        return MenuAction::Ran;
      default:
        return MenuAction::NoAction;
    }
  });
}

}  // namespace qtr
