// The socket back end against the stand-alone radio simulator, in real time.
#include "platform/socket_uart.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/serial_ports.h"
#include "platform/sim_protocol.h"
#include "support/radiosim_process.h"
#include "transfer/serial_bus.h"

namespace qtr {
namespace {

using test::RadioSimProcess;
using test::TempFolder;

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Link {
  SteadyClock clock;
  SocketPortOpener ports;
  SerialBus bus;
  uint8_t result = 0;
  // The byte path is checked here; the bus timing itself is checked on the
  // virtual clock. Generous waits keep a busy test machine from failing it.
  explicit Link(const std::string& path) : ports(path) {
    bus.ports = &ports;
    bus.delayUnitNs = 8 * kNominalDelayUnitNs;
  }
  uint8_t run(uint16_t command, uint16_t lastIndex = 0, uint16_t address = 0,
              uint8_t* buffer = nullptr) {
    result = 0;
    bus.transact(clock, 1, command, lastIndex, address, buffer, result);
    return result;
  }
};

// A simulator started in a fresh folder, and a link to it with the
// link-open message gone through.
struct LinkedSimulator {
  TempFolder dir;
  RadioSimProcess sim;
  std::optional<Link> link;
  ::testing::AssertionResult start(const std::vector<std::string>& options = {}) {
    if (!sim.start(dir.file("COM1"), options))
      return ::testing::AssertionFailure() << "the simulator did not start";
    link.emplace(dir.file("COM1"));
    link->run(bus::openPort);
    if (link->run(bus::linkOpen) != bus::ok) return ::testing::AssertionFailure() << "no link";
    return ::testing::AssertionSuccess();
  }
};

TEST(SocketUart, BlockOf256BytesWrittenReadBackAndKept) {
  TempFolder dir;
  const std::string socket = dir.file("COM1"), memory = dir.file("radio.mem");
  std::vector<uint8_t> block(256);
  for (int i = 0; i < 256; ++i) block[i] = static_cast<uint8_t>(i * 37 + 11);
  {
    RadioSimProcess sim;
    ASSERT_TRUE(sim.start(socket, {"--memory-file", memory}));
    Link link(socket);
    link.run(bus::openPort);
    ASSERT_TRUE(link.bus.portOpen()) << link.bus.openError();
    ASSERT_EQ(link.run(bus::linkOpen), bus::ok);
    link.bus.settleTime = 10;
    ASSERT_EQ(link.run(bus::writeBytes, 255, 0x4100, block.data()), bus::ok);
    std::vector<uint8_t> back(256, 0);
    ASSERT_EQ(link.run(bus::readBytes, 255, 0x4100, back.data()), bus::ok)
        << "index " << int(link.bus.lastTransaction().index) << " count "
        << int(link.bus.lastTransaction().count) << " attempts "
        << int(link.bus.lastTransaction().attempts);
    EXPECT_EQ(back, block);
    EXPECT_EQ(link.run(bus::linkClose), bus::ok);
    link.run(bus::closePort);
    EXPECT_EQ(sim.stop(), 0);
  }
  // The memory file is an archive-layout file holding what was written.
  const std::vector<uint8_t> kept = readAll(memory);
  ASSERT_EQ(kept.size(), 8788u);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), kept.begin() + 512 + 0x100));
  struct stat st {};
  EXPECT_NE(stat(socket.c_str(), &st), 0) << "the socket is removed at the end";

  // The next run starts from the kept memory.
  RadioSimProcess again;
  ASSERT_TRUE(again.start(socket, {"--memory-file", memory}));
  Link link(socket);
  link.run(bus::openPort);
  ASSERT_EQ(link.run(bus::linkOpen), bus::ok);
  std::vector<uint8_t> first(4, 0);
  ASSERT_EQ(link.run(bus::readBytes, 3, 0x4100, first.data()), bus::ok);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), block.begin()));
  link.run(bus::linkClose);
}

TEST(SocketUart, OneProgramAtATimeAndClearRefusals) {
  TempFolder dir;
  const std::string socket = dir.file("COM1");
  std::unique_ptr<Uart> uart;
  EXPECT_EQ(openSocketUart(socket, LineSpeed::Baud9600, uart), ENOENT);

  RadioSimProcess sim;
  ASSERT_TRUE(sim.start(socket, {}));
  Link first(socket);
  first.run(bus::openPort);
  ASSERT_TRUE(first.bus.portOpen());
  EXPECT_EQ(openSocketUart(socket, LineSpeed::Baud9600, uart), EBUSY);
  first.run(bus::closePort);
  // Once the first lets go, the port is free again.
  for (int i = 0; i < 100 && openSocketUart(socket, LineSpeed::Baud9600, uart) != 0; ++i)
    usleep(10000);
  EXPECT_NE(uart, nullptr);
  uart.reset();

  // A second simulator refuses a path in use, and a file that is not a socket.
  RadioSimProcess second;
  EXPECT_EQ(second.startExpectingRefusal(socket, {}), 1);
  const std::string plain = dir.file("COM2");
  std::ofstream(plain) << "not a socket";
  RadioSimProcess third;
  EXPECT_EQ(third.startExpectingRefusal(plain, {}), 1);
  EXPECT_EQ(readAll(plain).size(), 12u) << "left alone";
}

// The simulator gone in the middle of a link: the port cannot be written
// any more, and the call ends with that well within a second (the message
// whose echo it waited for in vain is not the radio's power).
TEST(SocketUart, SimulatorThatStopsIsAPortThatCannotBeWritten) {
  LinkedSimulator s;
  ASSERT_TRUE(s.start());
  s.sim.stop();
  Link& link = *s.link;
  link.bus.delayUnitNs = kNominalDelayUnitNs;
  const int64_t start = link.clock.nowNs();
  EXPECT_EQ(link.run(bus::linkClose), bus::portWriteFailed);
  EXPECT_LT(link.clock.nowNs() - start, 1000000000);
  EXPECT_EQ(busErrorMessage(link.bus, link.result).line1, "Cannot write to COM1.");
  link.run(bus::closePort);
}

// Holds a process again and again (SIGSTOP, then SIGCONT), as a machine
// busy with other work may hold the simulator, until it is destroyed.
class Holder {
 public:
  Holder(pid_t pid, int64_t holdNs, int64_t gapNs)
      : thread_([this, pid, holdNs, gapNs] {
          while (!done_) {
            sleepNs(gapNs);
            if (done_) break;
            kill(pid, SIGSTOP);
            sleepNs(holdNs);
            kill(pid, SIGCONT);
            ++holds;
          }
        }) {}
  ~Holder() {
    done_ = true;
    thread_.join();
  }
  std::atomic<int> holds{0};

 private:
  static void sleepNs(int64_t ns) {
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    nanosleep(&ts, nullptr);
  }
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST(SocketUart, SimulatorHeldUpSlowsTheLinkButNeverFailsIt) {
  LinkedSimulator s;
  ASSERT_TRUE(s.start());
  Link& link = *s.link;
  link.bus.delayUnitNs = kNominalDelayUnitNs;  // the real waits: an echo within 12.7 ms
  std::vector<uint8_t> data(64), back(64, 0);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 13 + 5);
  int holds = 0;
  {
    Holder holder(s.sim.pid(), 200000000, 150000000);
    link.bus.settleTime = 40;
    EXPECT_EQ(link.run(bus::writeBytes, 63, 0x4200, data.data()), bus::ok);
    EXPECT_EQ(link.run(bus::readBytes, 63, 0x4200, back.data()), bus::ok);
    holds = holder.holds;
  }
  EXPECT_EQ(back, data);
  EXPECT_GE(holds, 3) << "the simulator was held up while the bytes went";
  EXPECT_EQ(link.run(bus::linkClose), bus::ok);
}

// A peer that takes the port and then says nothing at all (a simulator that
// hangs): the first message ends with no echo, in well under a second.
TEST(SocketUart, PeerThatNeverAnswersIsAPowerFaultInWellUnderASecond) {
  TempFolder dir;
  const std::string socket = dir.file("COM1");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, socket.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  std::thread peer([listener] {
    pollfd p{listener, POLLIN, 0};
    if (poll(&p, 1, 5000) != 1) return;
    const int fd = accept(listener, nullptr, nullptr);
    uint8_t frame[simwire::kRequestSize];
    if (recv(fd, frame, sizeof frame, MSG_WAITALL) == sizeof frame) {
      uint8_t welcome[simwire::kAnswerSize] = {simwire::Welcome, 0};
      send(fd, welcome, sizeof welcome, MSG_NOSIGNAL);
      // Read everything, answer nothing, until the program lets go.
      pollfd q{fd, POLLIN, 0};
      while (poll(&q, 1, 5000) == 1 && recv(fd, frame, sizeof frame, 0) > 0) {
      }
    }
    close(fd);
  });
  {
    Link link(socket);
    link.bus.delayUnitNs = kNominalDelayUnitNs;
    link.run(bus::openPort);
    ASSERT_TRUE(link.bus.portOpen());
    const int64_t start = link.clock.nowNs();
    EXPECT_EQ(link.run(bus::linkOpen), bus::noEcho);
    const int64_t took = link.clock.nowNs() - start;
    EXPECT_EQ(link.bus.lastTransaction().messagesSent, 1u);
    EXPECT_LT(took, 700000000);
    link.run(bus::closePort);
  }
  peer.join();
  close(listener);
}

TEST(SocketUart, PortOneIsCom1InTheWorkingFolder) {
  TempFolder dir;
  RadioSimProcess sim;
  ASSERT_TRUE(sim.start(dir.file("COM1"), {}));
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  SystemPortOpener ports;
  std::unique_ptr<Uart> uart;
  std::string name;
  const int error = ports.openPort(1, LineSpeed::Baud9600, uart, name);
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(name, "COM1");
  EXPECT_NE(uart, nullptr);
}

TEST(SocketUart, SimulatorFaultsReachTheDriver) {
  LinkedSimulator s;
  ASSERT_TRUE(s.start({"--fault", "no-reply@0x4001"}));
  Link& link = *s.link;
  std::vector<uint8_t> buffer(2, 0);
  EXPECT_EQ(link.run(bus::readBytes, 1, 0x4000, buffer.data()), bus::noReply);
  EXPECT_EQ(link.bus.lastTransaction().messagesSent, 1u + 9u);
}

}  // namespace
}  // namespace qtr
