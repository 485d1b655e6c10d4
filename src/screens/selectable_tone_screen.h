#pragma once
// The SELECTABLE SINGLETONE screen: the list of singletone frequencies,
// each with a name, from which the radio's operator chooses.
#include "screens/program.h"

namespace qtr {

// Runs until F10, or Esc (which sets returnToMainMenu).
void runSelectableToneScreen(Program& p);

}  // namespace qtr
