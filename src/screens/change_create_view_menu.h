#pragma once
// The CHANGE/ CREATE/ VIEW menu: the way to the model screen, the OPTIONS
// screen and every data screen of the codeplug. Which data screens it
// offers follows the options. Leaving it, whichever way, rebuilds the
// external image from the edited data, so that saving, programming and
// printing always see the codeplug as the screens show it.
#include "screens/program.h"

namespace qtr {

void changeCreateViewMenu(Program& p);

}  // namespace qtr
