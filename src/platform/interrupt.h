#pragma once
// Ctrl-C for the command-line tool. It never ends the program by itself: a
// transfer asks between its blocks whether to stop, so the radio is never
// left in the middle of a block and the link is always closed. What the
// technician is told at once (on standard error) is set for each phase.
#include <cstdint>

namespace qtr {

struct InterruptRule {
  // Presses that stop: 1, or 2 within `windowNs` of each other (a first
  // press that stays alone longer is forgotten).
  int pressesToStop = 1;
  int64_t windowNs = 0;
  // Written at once on the first press and on the press that stops; null
  // for nothing. Static texts: the handler keeps the pointers.
  const char* firstNotice = nullptr;
  const char* stopNotice = nullptr;
};

// Catches SIGINT from now on, under the rule: the presses so far are
// forgotten, a stop already asked for stays.
void catchInterrupts(const InterruptRule& rule);
// True once the presses of a rule have come.
bool interruptRequested();

// A reader of the output that has gone (a closed pipe) makes a write fail
// with EPIPE instead of ending the program in the middle of a transfer.
void ignoreBrokenPipes();

}  // namespace qtr
