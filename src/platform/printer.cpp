#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace qtr {

FilePrinter::~FilePrinter() { endJob(); }

int FilePrinter::openDevice() {
  // Non-blocking open: a named pipe without a reader is "not ready"
  // instead of hanging the program.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd >= 0) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  return fd;
}

uint8_t FilePrinter::status() {
  if (fd_ >= 0) return 0x90;
  const int fd = openDevice();
  if (fd < 0) return kPrinterIoError;
  ::close(fd);
  return 0x90;  // not busy, selected
}

void FilePrinter::beginJob() {
  failed_ = false;
  if (fd_ < 0) fd_ = openDevice();
}

void FilePrinter::putByte(uint8_t ch) {
  if (failed_) return;
  if (fd_ < 0) fd_ = openDevice();
  // A device that is gone, a pipe whose reader has left, a full disk.
  ssize_t n = 0;
  do {
    n = fd_ >= 0 ? ::write(fd_, &ch, 1) : -1;
  } while (n < 0 && fd_ >= 0 && errno == EINTR);
  if (n != 1) failed_ = true;
}

void FilePrinter::endJob() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void printerPutChar(Printer& printer, uint8_t ch) { printer.putByte(ch); }

void printerPutText(Printer& printer, std::string_view text) {
  int column = 0;
  for (const char c : text) {
    if (c == '\t') {
      // Same rule as the screen: a tab on a multiple of 8 adds nothing.
      while (column % 8 != 0) {
        printer.putByte(' ');
        ++column;
      }
    } else {
      printer.putByte(static_cast<uint8_t>(c));
      ++column;
    }
  }
}

void printerPrint(Printer& printer, const char* format, ...) {
  char buffer[200];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  printerPutText(printer, buffer);
}

void printerSpaces(Printer& printer, int n) {
  for (int i = 0; i < n; ++i) printer.putByte(' ');
}

void printerFormFeed(Printer& printer) { printer.putByte(0x0C); }

void printerCancel(Printer& printer) { printer.putByte(0x18); }

}  // namespace qtr
