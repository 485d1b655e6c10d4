/*
 * Finds the path for a port, then picks the kind of Uart by the file's type: a socket, a character
 * device, or ENOTTY for the rest.
 */
#include "platform/serial_ports.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/socket_uart.h"
#include "platform/tty_uart.h"

namespace qtr {

std::string portFileName(int port) {
  return port == 1 ? "COM1" : "COM2";
}
std::string portDevicePath(int port) {
  return port == 1 ? "/dev/ttyS0" : "/dev/ttyS1";
}

int SystemPortOpener::openPort(int port, LineSpeed speed, std::unique_ptr<Uart>& out,
                               std::string& name) {
  name = portFileName(port);
  std::string path = name;
  struct stat st {};
  // lstat doesn't follow a link, so a dangling one counts as present and doesn't fall back to the
  // device path.
  if (::lstat(path.c_str(), &st) != 0) {
    path = portDevicePath(port);
  } else if (::stat(path.c_str(), &st) != 0) {
    return errno;  // a COM1 symlink whose device is gone: say so, do not guess
  }
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (S_ISSOCK(st.st_mode)) return openSocketUart(path, speed, out);
  if (!S_ISCHR(st.st_mode)) return ENOTTY;
  return openTtyUart(path, speed, out);
}

}  // namespace qtr
