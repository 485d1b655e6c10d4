#pragma once
// The signals the programs answer. The full-screen program ends its own way
// on SIGTERM and SIGHUP (its terminal is restored first) and never on
// Ctrl-C or Ctrl-\; the radio simulator stops cleanly on SIGINT, SIGTERM
// and SIGHUP. A peer that went away never kills either (SIGPIPE).

namespace qtr {

// SIGTERM and SIGHUP ask the program to end: terminateRequested() then
// says so, and a blocking read or wait returns at once. SIGINT, SIGQUIT
// and SIGPIPE are ignored.
void installTerminateHandlers();

// True once SIGTERM or SIGHUP has arrived.
bool terminateRequested();

// SIGINT, SIGTERM and SIGHUP are blocked and become readable on the
// descriptor returned (-1 when the system refused one); SIGPIPE is ignored.
int stopSignalDescriptor();

}  // namespace qtr
