#include "platform/console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qtr {

bool onTerminal() {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

bool inputIsTerminal() {
  return isatty(STDIN_FILENO) == 1;
}

bool errorOutputIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

bool readInputLine(std::string& line) {
  line.clear();
  for (;;) {
    char c = 0;
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n <= 0) return false;  // the end, an error, or interrupted (EINTR)
    if (c == '\n') return true;
    line += c;
  }
}

bool terminalInputEnded(int fd) {
  pollfd in{fd, POLLIN, 0};
  if (::poll(&in, 1, 0) <= 0) return false;  // nothing to read: still there
  if ((in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  // Readable with nothing to read is the end of the input; a key that
  // arrived since the read leaves bytes waiting.
  int waiting = 0;
  return ::ioctl(fd, FIONREAD, &waiting) != 0 || waiting == 0;
}

}  // namespace qtr
