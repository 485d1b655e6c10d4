#pragma once
// What every widget of the screen layer may see: the terminal, the files of
// the working folder (help files), the printer, the attribute of each
// screen role and the flag that takes every menu back to the MAIN MENU.
// Widgets know no codeplug and no bus; the screens hand them what they show.
#include <functional>

#include "platform/file_system.h"
#include "platform/printer.h"
#include "tui/attributes.h"
#include "tui/other_help.h"
#include "tui/terminal.h"

namespace qtr {

struct Ui {
  Terminal& term;
  FileSystem& files;
  Printer& printer;
  ScreenAttributes attrs = kMonochromeAttributes;
  bool returnToMainMenu = false;
  // The values of the OTHER HELP page as they stand when it is shown.
  std::function<OtherHelpValues()> otherHelp;
};

}  // namespace qtr
