#pragma once
// The model screen: the model number and frequency range of a new codeplug
// are chosen here, or those of the current one are shown. The codeplug is
// created or changed only when the screen is left; a refused change brings
// the screen back at the codeplug's own model and range.
#include "screens/program.h"

namespace qtr {

void runModelScreen(Program& p);

// The model after Up (forward) or Down from `model` (0 none, 99 unknown).
int stepModel(int model, bool forward);
// The range after Up or Down for the band of `model`; unchanged for no
// model or an unknown one.
int stepRange(int model, int range, bool forward);

}  // namespace qtr
