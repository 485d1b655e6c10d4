#pragma once
// Whether the program was started on a terminal, whether the terminal that
// the keys come from is still there, and a line typed in answer.
#include <string>

namespace qtr {

// True when standard input and standard output are both a terminal.
bool onTerminal();
// True when standard input, or standard error, is a terminal.
bool inputIsTerminal();
bool errorOutputIsTerminal();

// One line typed on standard input, without its line feed. False at the end
// of the input, or when a signal (Ctrl-C) interrupts the wait.
bool readInputLine(std::string& line);

// Asked after a key read gave nothing: true when `fd` will give no more
// (hung up, closed, or at the end of its input).
bool terminalInputEnded(int fd);

}  // namespace qtr
