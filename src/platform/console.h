#pragma once
// Whether the program was started on a terminal, and whether the terminal
// that the keys come from is still there.

namespace qtr {

// True when standard input and standard output are both a terminal.
bool onTerminal();

// Asked after a key read gave nothing: true when `fd` will give no more
// (hung up, closed, or at the end of its input).
bool terminalInputEnded(int fd);

}  // namespace qtr
