#pragma once
// CHANGE/ CREATE/ VIEW: MODE DATA. Every mode of the codeplug, one at a
// time: its name, transmit and receive frequency and CT/DCS code, busy mode
// lockout and singletone as the options allow; page 2 tells the receiver
// front-end tune-up frequencies. Every mode the radio can hold is open
// while the screen runs; the blank modes at the end are closed again when
// it is left.
#include "screens/program.h"

namespace qtr {

void runModeDataScreen(Program& p);

}  // namespace qtr
