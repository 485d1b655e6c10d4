#pragma once
// The DUAL SINGLETONE screen: the two singletone frequencies of a radio
// with the dual singletone or the railroad option.
#include "screens/program.h"

namespace qtr {

// Runs until F10, or Esc (which sets returnToMainMenu).
void runDualSingletoneScreen(Program& p);

}  // namespace qtr
