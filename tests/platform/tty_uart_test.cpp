// The tty back end against a pseudo-terminal. A pty has no modem lines, no
// low-latency mode and no baud pacing: those are not checked here (the bus
// behaviour is checked on the simulator); the settings, their restoring,
// the exclusive open and the byte path are.
#include "platform/tty_uart.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "transfer/serial_bus.h"

namespace qtr {
namespace {

int64_t nowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

class TtyUartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
      GTEST_SKIP() << "no pseudo-terminals here";
    path_ = ptsname(master_);
    // An observer on the slave side sees the settings the back end sets.
    observer_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(observer_, 0);
    ASSERT_EQ(tcgetattr(observer_, &before_), 0);
  }
  void TearDown() override {
    if (observer_ >= 0) close(observer_);
    if (master_ >= 0) close(master_);
  }
  int master_ = -1, observer_ = -1;
  std::string path_;
  termios before_{};
};

TEST_F(TtyUartTest, RawNineSixHundredEightNOneAndRestoredAtClose) {
  std::unique_ptr<Uart> uart;
  ASSERT_EQ(openTtyUart(path_, LineSpeed::Baud9600, uart), 0);
  termios t{};
  ASSERT_EQ(tcgetattr(observer_, &t), 0);
  EXPECT_EQ(cfgetispeed(&t), B9600);
  EXPECT_EQ(cfgetospeed(&t), B9600);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD | HUPCL), static_cast<tcflag_t>(CLOCAL | CREAD | HUPCL));
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | INPCK | ICRNL | ISTRIP), 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 0);

  // Nobody else gets the port while it is ours.
  std::unique_ptr<Uart> second;
  EXPECT_EQ(openTtyUart(path_, LineSpeed::Baud9600, second), EBUSY);

  uart.reset();
  termios after{};
  ASSERT_EQ(tcgetattr(observer_, &after), 0);
  EXPECT_EQ(after.c_cflag, before_.c_cflag);
  EXPECT_EQ(after.c_iflag, before_.c_iflag);
  EXPECT_EQ(after.c_lflag, before_.c_lflag);
  EXPECT_EQ(after.c_oflag, before_.c_oflag);
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before_));
  EXPECT_EQ(openTtyUart(path_, LineSpeed::Baud1200, second), 0) << "free again after the close";
  ASSERT_EQ(tcgetattr(observer_, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B1200);
}

TEST_F(TtyUartTest, BytesBothWaysAndTimedWaits) {
  std::unique_ptr<Uart> uart;
  ASSERT_EQ(openTtyUart(path_, LineSpeed::Baud9600, uart), 0);
  // Every byte value passes unchanged (raw: no CR/LF or flow-control mapping).
  for (int value : {0x00, 0x0D, 0x0A, 0x11, 0x13, 0x7F, 0xFF}) {
    const uint8_t out = static_cast<uint8_t>(value);
    ASSERT_EQ(write(master_, &out, 1), 1);
    uint8_t in = 0;
    ASSERT_TRUE(uart->receive(in, 1000000000LL)) << value;
    EXPECT_EQ(in, out);
    ASSERT_TRUE(uart->send(out));
    uint8_t echo = 0;
    for (int i = 0; i < 100 && read(master_, &echo, 1) != 1; ++i) usleep(1000);
    EXPECT_EQ(echo, out) << value;
  }
  // Nothing to read: the wait lasts its time and no more.
  uint8_t in = 0;
  const int64_t start = nowNs();
  EXPECT_FALSE(uart->receive(in, 20000000));
  const int64_t took = nowNs() - start;
  EXPECT_GE(took, 20000000);
  EXPECT_LT(took, 200000000);
  // Waiting input is thrown away.
  const uint8_t junk[3] = {1, 2, 3};
  ASSERT_EQ(write(master_, junk, 3), 3);
  usleep(20000);
  uart->discardInput();
  EXPECT_FALSE(uart->receive(in, 10000000));
  // The modem lines of a pty are not there: the busy line reads as free.
  uart->setBusy(true);
  EXPECT_FALSE(uart->busySensed());
}

TEST_F(TtyUartTest, HungUpPortWaitsOutItsTimeWithoutSpinning) {
  std::unique_ptr<Uart> uart;
  ASSERT_EQ(openTtyUart(path_, LineSpeed::Baud9600, uart), 0);
  close(master_);  // the other end goes away, as a pulled-out adapter does
  master_ = -1;
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  uint8_t in = 0;
  const int64_t start = nowNs();
  EXPECT_FALSE(uart->receive(in, 50000000));
  EXPECT_GE(nowNs() - start, 50000000);
  getrusage(RUSAGE_SELF, &after);
  const auto usec = [](const rusage& u) {
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000L + u.ru_utime.tv_usec +
           u.ru_stime.tv_usec;
  };
  EXPECT_LT(usec(after) - usec(before), 25000) << "it must block, not spin";
}

// The bus on the pseudo-terminal, opened as port 1.
class PtyPort final : public PortOpener {
 public:
  explicit PtyPort(std::string path) : path_(std::move(path)) {}
  int openPort(int, LineSpeed speed, std::unique_ptr<Uart>& out, std::string& name) override {
    name = "COM1";
    return openTtyUart(path_, speed, out);
  }

 private:
  std::string path_;
};

TEST_F(TtyUartTest, HungUpPortCannotBeWrittenAndTheBusSaysSo) {
  PtyPort ports(path_);
  SerialBus bus;
  bus.ports = &ports;
  SteadyClock clock;
  uint8_t result = 0;
  bus.transact(clock, 1, bus::openPort, 0, 0, nullptr, result);
  ASSERT_TRUE(bus.portOpen());
  close(master_);  // the adapter is pulled out
  master_ = -1;
  close(observer_);
  observer_ = -1;
  bus.transact(clock, 1, bus::linkOpen, 0, 0, nullptr, result);
  EXPECT_EQ(result, bus::portWriteFailed);
  EXPECT_EQ(busErrorMessage(bus, result).line1, "Cannot write to COM1.");
  bus.transact(clock, 1, bus::closePort, 0, 0, nullptr, result);
}

TEST(TtyUart, PathsThatAreNoTty) {
  std::unique_ptr<Uart> uart;
  EXPECT_EQ(openTtyUart("/nonexistent/ttyS9", LineSpeed::Baud9600, uart), ENOENT);
  EXPECT_EQ(openTtyUart("/dev/null", LineSpeed::Baud9600, uart), ENOTTY);
  EXPECT_EQ(uart, nullptr);
}

}  // namespace
}  // namespace qtr
