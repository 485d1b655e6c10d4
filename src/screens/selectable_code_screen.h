#pragma once
// The SELECTABLE CT/DCS screen: the list of receive and transmit squelch
// codes, each with a name, from which the radio's operator chooses.
#include "screens/program.h"

namespace qtr {

// Runs until F10, or Esc (which sets returnToMainMenu).
void runSelectableCodeScreen(Program& p);

}  // namespace qtr
