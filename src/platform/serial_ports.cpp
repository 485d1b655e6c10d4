#include "platform/serial_ports.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/socket_uart.h"
#include "platform/tty_uart.h"

namespace qtr {

namespace {

// "COM1" to "COM4" in any case gives 1 to 4, anything else 0.
int comNumber(const std::string& text) {
  if (text.size() != 4) return 0;
  for (int i = 0; i < 3; ++i)
    if ((text[i] & ~0x20) != "COM"[i]) return 0;
  const int n = text[3] - '0';
  return n >= 1 && n <= kNamedPorts ? n : 0;
}

std::string comFile(int n) {
  return "COM" + std::to_string(n);
}
std::string comDevice(int n) {
  return "/dev/ttyS" + std::to_string(n - 1);
}

// `file` when it exists (a symlink must lead somewhere), else `fallback`;
// then a socket is the simulator and a character device a tty.
int openAt(const std::string& file, const std::string& fallback, LineSpeed speed,
           std::unique_ptr<Uart>& out) {
  std::string path = file;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (fallback.empty()) return errno;
    path = fallback;
  } else if (::stat(path.c_str(), &st) != 0) {
    return errno;  // a COM1 symlink whose device is gone: say so, do not guess
  }
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (S_ISSOCK(st.st_mode)) return openSocketUart(path, speed, out);
  if (!S_ISCHR(st.st_mode)) return ENOTTY;
  return openTtyUart(path, speed, out);
}

}  // namespace

std::string portFileName(int port) {
  return comFile(port == 1 ? 1 : 2);
}
std::string portDevicePath(int port) {
  return comDevice(port == 1 ? 1 : 2);
}

int SystemPortOpener::openPort(int port, LineSpeed speed, std::unique_ptr<Uart>& out,
                               std::string& name) {
  name = portFileName(port);
  return openAt(name, portDevicePath(port), speed, out);
}

bool isPortName(const std::string& text) {
  return comNumber(text) != 0 || text.find('/') != std::string::npos;
}

NamedPortOpener::NamedPortOpener(std::string text) : name_(std::move(text)), file_(name_) {
  if (const int n = comNumber(name_)) {
    name_ = file_ = comFile(n);
    fallback_ = comDevice(n);
  }
}

int NamedPortOpener::openPort(int, LineSpeed speed, std::unique_ptr<Uart>& out, std::string& name) {
  name = name_;
  return openAt(file_, fallback_, speed, out);
}

}  // namespace qtr
