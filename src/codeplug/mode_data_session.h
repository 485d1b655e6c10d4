#pragma once
// What the MODE DATA screen does to the codeplug around its editing: every
// mode the radio can hold is open while it runs, and when it is left the
// blank modes at the end are closed again and the bits that follow from
// the receive frequencies are brought up to date.
#include "codeplug/session.h"

namespace qtr {

// Raises the mode count to the capacity of the memory class, every new
// mode blank. Gives the count.
int openAllModes(CodeplugSession& session);

// Lowers the mode count to the last mode with a receive or a transmit
// frequency, keeping at least one mode; the modes above it are removed,
// the last one first. Then the clock-harmonic flags, the tune-up values
// and, when a receive frequency exists, the filter-select bits.
void closeModeData(CodeplugSession& session);

}  // namespace qtr
