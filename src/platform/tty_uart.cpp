#include "platform/tty_uart.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/clock.h"

namespace qtr {

namespace {

timespec toTimespec(int64_t ns) {
  if (ns < 0) ns = 0;
  return timespec{static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
}

void sleepFor(int64_t ns) {
  timespec req = toTimespec(ns), rem{};
  while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

// USB serial adapters answer modem-line calls through a USB transfer of
// about a millisecond and some report a cached RI: the sample after a
// change of the busy line waits for that.
int64_t samplePauseFor(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  std::string device = real ? real : path;
  free(real);
  const bool usb =
      device.find("/ttyUSB") != std::string::npos || device.find("/ttyACM") != std::string::npos;
  return usb ? 2000000 : 20000;
}

class TtyUart final : public Uart {
 public:
  TtyUart(int fd, const termios& saved, bool serialChanged, const serial_struct& savedSerial,
          int64_t pause)
      : fd_(fd),
        saved_(saved),
        serialChanged_(serialChanged),
        savedSerial_(savedSerial),
        pause_(pause) {}

  ~TtyUart() override {
    int dtr = TIOCM_DTR;
    ioctl(fd_, TIOCMBIC, &dtr);
    tcdrain(fd_);
    if (serialChanged_) ioctl(fd_, TIOCSSERIAL, &savedSerial_);
    tcsetattr(fd_, TCSANOW, &saved_);
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);  // also gives up the lock
  }

  bool send(uint8_t byte) override {
    for (int tries = 0; tries < 2; ++tries) {
      const ssize_t n = ::write(fd_, &byte, 1);
      if (n == 1) return true;
      if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
      pollfd p{fd_, POLLOUT, 0};
      const timespec wait = toTimespec(50000000);
      ppoll(&p, 1, &wait, nullptr);
    }
    return false;
  }

  bool receive(uint8_t& byte, int64_t timeoutNs) override {
    const int64_t deadline = monotonicNowNs() + timeoutNs;
    for (;;) {
      const ssize_t n = ::read(fd_, &byte, 1);
      if (n == 1) return true;
      const int64_t left = deadline - monotonicNowNs();
      if (left <= 0) return false;
      if (n < 0 && errno != EAGAIN && errno != EINTR) {
        sleepFor(left);  // a port that went away: wait out the time, do not spin
        return false;
      }
      pollfd p{fd_, POLLIN, 0};
      const timespec wait = toTimespec(left);
      const int r = ppoll(&p, 1, &wait, nullptr);
      if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        // A port that hung up (an adapter pulled out) stays "ready": take
        // what is left, then wait out the time instead of spinning.
        if (::read(fd_, &byte, 1) == 1) return true;
        sleepFor(deadline - monotonicNowNs());
        return false;
      }
    }
  }

  void discardInput() override { tcflush(fd_, TCIFLUSH); }

  void setBusy(bool asserted) override {
    int dtr = TIOCM_DTR;
    ioctl(fd_, asserted ? TIOCMBIS : TIOCMBIC, &dtr);
  }

  bool busySensed() override {
    int lines = 0;
    if (ioctl(fd_, TIOCMGET, &lines) != 0) return false;
    return (lines & TIOCM_RI) != 0;
  }

  int64_t samplePauseNs() const override { return pause_; }

 private:
  int fd_;
  termios saved_;
  bool serialChanged_;
  serial_struct savedSerial_;
  int64_t pause_;
};

bool settingsTook(const termios& t, speed_t speed) {
  return cfgetispeed(&t) == speed && cfgetospeed(&t) == speed && (t.c_cflag & CSIZE) == CS8 &&
         !(t.c_cflag & (PARENB | CSTOPB | CRTSCTS)) &&
         (t.c_cflag & (CLOCAL | CREAD)) == (CLOCAL | CREAD) &&
         !(t.c_iflag & (IXON | IXOFF | IXANY | INPCK | ICRNL | ISTRIP)) &&
         !(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(t.c_oflag & OPOST) &&
         t.c_cc[VMIN] == 0 && t.c_cc[VTIME] == 0;
}

}  // namespace

int openTtyUart(const std::string& path, LineSpeed speed, std::unique_ptr<Uart>& out) {
  // The bus counts waits of a few milliseconds: let timed waits end on
  // time rather than up to 50 us late.
  prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  auto fail = [fd](int error) {
    ::close(fd);
    return error;
  };
  if (!isatty(fd)) return fail(ENOTTY);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(errno == EWOULDBLOCK ? EBUSY : errno);
  // The kernel raised DTR and RTS in open(): let go of the busy line at
  // once. The adapter knows only DTR; RTS stays off for the whole link.
  int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &lines);

  termios saved{};
  if (tcgetattr(fd, &saved) != 0) return fail(errno);
  if (ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) return fail(errno);

  const speed_t baud = speed == LineSpeed::Baud9600 ? B9600 : B1200;
  termios t = saved;
  cfmakeraw(&t);
  t.c_cflag &= ~(CSTOPB | CRTSCTS | PARENB | CSIZE);
  t.c_cflag |= CS8 | CLOCAL | CREAD | HUPCL;  // HUPCL: a crash still releases the bus
  t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, baud);
  cfsetospeed(&t, baud);
  auto restore = [&](int error) {
    tcsetattr(fd, TCSANOW, &saved);
    ioctl(fd, TIOCNXCL);
    return fail(error);
  };
  if (tcsetattr(fd, TCSANOW, &t) != 0) return restore(errno);
  // tcsetattr succeeds when any one change did: look at what the port took.
  termios now{};
  if (tcgetattr(fd, &now) != 0) return restore(errno);
  if (!settingsTook(now, baud)) return restore(EINVAL);
  // A port that was left at speed 0 raises both lines again with its new speed.
  ioctl(fd, TIOCMBIC, &lines);

  // A USB adapter's default receive latency (16 ms on FTDI) is longer than
  // the echo wait: ask for the low-latency mode. Drivers without it say ENOTTY.
  serial_struct savedSerial{};
  bool serialChanged = false;
  if (ioctl(fd, TIOCGSERIAL, &savedSerial) == 0 && !(savedSerial.flags & ASYNC_LOW_LATENCY)) {
    serial_struct low = savedSerial;
    low.flags |= ASYNC_LOW_LATENCY;
    serialChanged = ioctl(fd, TIOCSSERIAL, &low) == 0;
  }
  tcflush(fd, TCIOFLUSH);
  out = std::make_unique<TtyUart>(fd, saved, serialChanged, savedSerial, samplePauseFor(path));
  return 0;
}

}  // namespace qtr
