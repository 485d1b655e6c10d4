#pragma once
#include "screens/program.h"

namespace qtr {

// The SETUP COMPUTER screen: the screen type, the archive drive and the
// adapter port. A change of screen type takes effect at once; the settings
// are written to the configuration file when the screen is left.
void runSetupComputer(Program& p);

}  // namespace qtr
