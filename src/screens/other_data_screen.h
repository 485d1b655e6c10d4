#pragma once
// The OTHER DATA screen: the scan timing and scan behaviour of a radio with
// operator selectable scan that belong to no mode or zone.
#include "screens/program.h"

namespace qtr {

// Runs until F10, or Esc (which sets returnToMainMenu).
void runOtherDataScreen(Program& p);

}  // namespace qtr
