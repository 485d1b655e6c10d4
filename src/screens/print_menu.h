#pragma once
// The PRINT MENU: the report of the current codeplug, or the blank
// programming worksheet, on the printer.
#include "screens/program.h"

namespace qtr {

// Runs until F10, or Esc (which sets returnToMainMenu).
void runPrintMenu(Program& p);

}  // namespace qtr
