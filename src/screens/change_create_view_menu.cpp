#include "screens/change_create_view_menu.h"

#include <string>

#include "codeplug/encode.h"
#include "screens/ani_screen.h"
#include "screens/dual_singletone_screen.h"
#include "screens/mode_data_screen.h"
#include "screens/model_screen.h"
#include "screens/options_screen.h"
#include "screens/other_data_screen.h"
#include "screens/selectable_code_screen.h"
#include "screens/selectable_tone_screen.h"
#include "screens/zone_data_screen.h"
#include "tui/frame.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {
namespace {

constexpr KeyBar kKeys{
    "HELP    MODEL    OPTIONS  MODE    ZONE                                     EXIT ",
    "                          DATA    DATA                                          "};
// The labels of the data screens that the options open.
constexpr KeyLabel kSelectableCodeLabel{6, 41, "SEL CT", 41, " DATA "};
constexpr KeyLabel kSelectableToneLabel{7, 49, "SEL ST", 49, " DATA "};
constexpr KeyLabel kDualToneLabel{7, 49, "DUAL ST", 49, " DATA  "};
constexpr KeyLabel kAniLabel{8, 58, "ANI", 58, "DATA"};
constexpr KeyLabel kOtherLabel{9, 65, "OTHER", 66, "DATA"};

KeyBar keysFor(const OptionSet& o) {
  KeyBar keys = kKeys;
  if (o.OPT13) keys = keys.with(kSelectableCodeLabel);
  if (o.OPT16)
    keys = keys.with(kSelectableToneLabel);
  else if (o.OPT17 || o.OPT18)
    keys = keys.with(kDualToneLabel);
  if (o.OPT20 || o.OPT21) keys = keys.with(kAniLabel);
  if (o.OPT09) keys = keys.with(kOtherLabel);
  return keys;
}

// The menu as the options stand: the key-bar labels and item lines of the
// data screens that the codeplug's options offer.
MenuScreen buildMenu(const OptionSet& o) {
  std::string_view selectableTones = "F7";
  if (o.OPT16)
    selectableTones = "F7  - SELECTABLE SINGLETONE DATA";
  else if (o.OPT17 || o.OPT18)
    selectableTones = "F7  - DUAL SINGLETONE DATA";
  return MenuScreen{
      "CHANGE/ CREATE/ VIEW MENU",
      keysFor(o),
      {"F1  - HELP", "F2  - MODEL", "F3  - OPTIONS",
       "F4  - MODE DATA (Mode names, frequencies, CT/DCS codes, etc.)",
       "F5  - ZONE DATA (Zone names, grouping of modes, scan lists)",
       o.OPT13 ? "F6  - SELECTABLE CT/DCS DATA" : "F6", selectableTones,
       o.OPT20 || o.OPT21 ? "F8  - ANI SIGNALLING DATA" : "F8",
       o.OPT09 ? "F9  - OTHER DATA (Scan timing, features, etc.)" : "F9",
       "F10 - EXIT and return to MAIN MENU"},
      {"CHANGE/ CREATE/ VIEW", "editdata.hlp", 1},
  };
}

// F3 to F5 need a codeplug to work on.
MenuAction refuseWithoutCodeplug(Program& p) {
  showMessage(p, errorMessage("Must first get codeplug data", "or create a new model."));
  return MenuAction::Refused;
}

MenuAction open(Program& p, void (*screen)(Program&)) {
  screen(p);
  return MenuAction::Ran;
}

// The model screen and the data screens, each on its own key; a key whose
// option is off answers with the error beep.
MenuAction editMenuKey(Program& p, int k) {
  const bool have = p.session.haveCodeplug;
  const OptionSet& o = p.session.options;
  switch (k) {
    case key::F2:
      return open(p, runModelScreen);
    case key::F3:
      return have ? open(p, runOptionsScreen) : refuseWithoutCodeplug(p);
    case key::F4:
      return have ? open(p, runModeDataScreen) : refuseWithoutCodeplug(p);
    case key::F5:
      return have ? open(p, runZoneDataScreen) : refuseWithoutCodeplug(p);
    // Without a codeplug the options of F6 to F9 are all off.
    case key::F6:
      if (!o.OPT13) return MenuAction::NoAction;
      return open(p, runSelectableCodeScreen);
    case key::F7:
      if (o.OPT16) return open(p, runSelectableToneScreen);
      if (o.OPT17 || o.OPT18) return open(p, runDualSingletoneScreen);
      return MenuAction::NoAction;
    case key::F8:
      if (!(o.OPT20 || o.OPT21)) return MenuAction::NoAction;
      return open(p, runAniScreen);
    case key::F9:
      if (!o.OPT09) return MenuAction::NoAction;
      return open(p, runOtherDataScreen);
    default:
      return MenuAction::NoAction;
  }
}

}  // namespace

void changeCreateViewMenu(Program& p) {
  MenuScreen menu = buildMenu(p.session.options);
  runMenu(p, menu, [&](int k) {
    const MenuAction action = editMenuKey(p, k);
    // A screen may have changed the options: the menu is drawn again
    // from the options as they now stand.
    menu = buildMenu(p.session.options);
    return action;
  });
  // Every way out (F10, Esc, or Esc on a screen below) rebuilds the image.
  finishEditing(p.session);
}

}  // namespace qtr
