#pragma once
// The OPTIONS screen: the 31 options of the codeplug on three pages. Every
// switch is checked against the compatibility table at once; the codeplug
// itself changes only when the screen is left (F10 or Esc), by the changes
// against the options as they stood on entry.
#include <string>

#include "codeplug/option_set.h"
#include "screens/program.h"

namespace qtr {

void runOptionsScreen(Program& p);

// The value shown for option n (1 to 31): "YES" or "NO " for a flag, the
// time-out timer for OPT05 and OPT06, the singletone duration for OPT19.
std::string optionValueText(const OptionSet& options, int n);

}  // namespace qtr
