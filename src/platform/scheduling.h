#pragma once
// How the radio simulator asks the system for its time.

namespace qtr {

// Byte times are about a millisecond: timed waits of this process end on
// time (a timer slack of a microsecond), and the process runs ahead of
// ordinary work where the system allows it (real-time priority, else a
// higher nice level). It still blocks in every wait; it never spins.
void runAheadOfOrdinaryWork();

}  // namespace qtr
