#pragma once
// Whether the program was started on a terminal.

namespace qtr {

// True when standard input and standard output are both a terminal.
bool onTerminal();

}  // namespace qtr
