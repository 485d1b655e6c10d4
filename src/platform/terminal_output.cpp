#include "platform/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace qtr {

bool writeToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A terminal left non-blocking by another program: wait until it drains.
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (::poll(&out, 1, 1000) >= 0 || errno == EINTR) continue;
    }
    return false;
  }
  return true;
}

}  // namespace qtr
