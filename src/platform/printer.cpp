#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace qtr {

namespace {

constexpr uint8_t kCancelByte = 0x18;  // the printer drops its unprinted line
constexpr int kWatchSliceMs = 200;     // the longest wait between two questions

int64_t monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

void Printer::beginJob(PrinterWatch watch) {
  held_.clear();
  watch_ = std::move(watch);
  state_ = PrinterState::Printing;
  taken_ = 0;
  pageEnded_ = false;
  openJob();
}

void Printer::putByte(uint8_t ch) {
  held_.push_back(static_cast<char>(ch));
  if (ch == '\n') sendHeld();
}

void Printer::flush() {
  sendHeld();
}

void Printer::sendHeld() {
  if (held_.empty()) return;
  std::string bytes;
  bytes.swap(held_);
  switch (state_) {
    case PrinterState::Printing: {
      const PrinterSend sent = send(bytes, true);
      taken_ += sent.taken;
      if (sent.outcome == PrinterState::Cancelled) {
        cancelJob();
      } else {
        state_ = sent.outcome;
      }
      break;
    }
    case PrinterState::Cancelled:
      // Of a cancelled job only the form feed that ends the page goes out,
      // and only if the printer takes it at once.
      if (!pageEnded_ && bytes.find('\f') != std::string::npos) {
        pageEnded_ = true;
        taken_ += send("\f", false).taken;
      }
      break;
    case PrinterState::Failed:
    case PrinterState::TimedOut:
      break;  // the job has ended: its bytes are lost
  }
}

void Printer::cancelJob() {
  if (state_ != PrinterState::Printing) return;  // ended already, or cancelled
  state_ = PrinterState::Cancelled;
  // The piece of a line held goes with the cancel byte, which tells the
  // printer to drop it: the printer sees what it would have seen had every
  // byte been sent at once.
  std::string last;
  last.swap(held_);
  last.push_back(static_cast<char>(kCancelByte));
  taken_ += send(last, false).taken;
}

void Printer::endJob() {
  sendHeld();
  closeJob();
}

FilePrinter::~FilePrinter() {
  closeJob();
}

int FilePrinter::openDevice() {
  // Non-blocking: a named pipe without a reader is "not ready" instead of
  // hanging the program, and a device that does not take bytes makes a
  // write return at once, so that the job can wait with the keyboard.
  return ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
}

uint8_t FilePrinter::status() {
  if (fd_ >= 0) return 0x90;
  const int fd = openDevice();
  if (fd < 0) return kPrinterIoError;
  ::close(fd);
  return 0x90;  // not busy, selected
}

void FilePrinter::openJob() {
  if (fd_ < 0) fd_ = openDevice();
}

void FilePrinter::closeJob() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool FilePrinter::waitForDevice(int ms) {
  const PrinterWatch& w = watch();
  if (w.cancelRequested && w.cancelRequested()) return false;
  pollfd fds[2] = {{fd_, POLLOUT, 0}, {w.keyboardFd, POLLIN, 0}};
  // A signal (SIGTERM, SIGHUP) ends the poll early: the question below is
  // where the program learns of it.
  ::poll(fds, w.keyboardFd >= 0 ? 2 : 1, ms);
  return !(w.cancelRequested && w.cancelRequested());
}

PrinterSend FilePrinter::send(std::string_view bytes, bool wait) {
  PrinterSend sent;
  if (fd_ < 0) {
    sent.outcome = PrinterState::Failed;
    return sent;
  }
  int64_t lastTaken = monotonicMs();
  while (sent.taken < bytes.size()) {
    ++writeCalls_;
    const ssize_t n = ::write(fd_, bytes.data() + sent.taken, bytes.size() - sent.taken);
    if (n > 0) {
      sent.taken += static_cast<size_t>(n);
      lastTaken = monotonicMs();
      continue;
    }
    const bool full = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    if (!full) {
      // A device that is gone, a pipe whose reader has left, a full disk.
      sent.outcome = PrinterState::Failed;
      return sent;
    }
    if (!wait) return sent;  // what it does not take now is dropped
    const int64_t left = stallMs_ - (monotonicMs() - lastTaken);
    if (left <= 0) {
      sent.outcome = PrinterState::TimedOut;
      return sent;
    }
    if (!waitForDevice(static_cast<int>(std::min<int64_t>(left, kWatchSliceMs)))) {
      sent.outcome = PrinterState::Cancelled;
      return sent;
    }
  }
  return sent;
}

void printerPutChar(Printer& printer, uint8_t ch) {
  printer.putByte(ch);
}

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

void printerFormFeed(Printer& printer) {
  printer.putByte(0x0C);
}

void printerCancel(Printer& printer) {
  printer.cancelJob();
}

}  // namespace qtr
