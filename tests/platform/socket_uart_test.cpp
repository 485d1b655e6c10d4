// The socket back end against the stand-alone radio simulator, in real time.
#include "platform/socket_uart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "platform/clock.h"
#include "support/radiosim_process.h"
#include "transfer/serial_bus.h"
#include "platform/serial_ports.h"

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

TEST(SocketUart, SimulatorThatStopsIsAPortThatCannotBeWritten) {
  TempFolder dir;
  const std::string socket = dir.file("COM1");
  RadioSimProcess sim;
  ASSERT_TRUE(sim.start(socket, {}));
  Link link(socket);
  link.run(bus::openPort);
  ASSERT_EQ(link.run(bus::linkOpen), bus::ok);
  sim.stop();
  const int64_t start = link.clock.nowNs();
  EXPECT_EQ(link.run(bus::linkClose), bus::portWriteFailed);
  EXPECT_LT(link.clock.nowNs() - start, 2 * kBusyWaitLimitNs);
  EXPECT_EQ(busErrorMessage(link.bus, link.result).line1, "Cannot write to COM1.");
  link.run(bus::closePort);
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
  TempFolder dir;
  const std::string socket = dir.file("COM1");
  RadioSimProcess sim;
  ASSERT_TRUE(sim.start(socket, {"--fault", "no-reply@0x4001"}));
  Link link(socket);
  link.run(bus::openPort);
  ASSERT_EQ(link.run(bus::linkOpen), bus::ok);
  std::vector<uint8_t> buffer(2, 0);
  EXPECT_EQ(link.run(bus::readBytes, 1, 0x4000, buffer.data()), bus::noReply);
  EXPECT_EQ(link.bus.lastTransaction().messagesSent, 1u + 9u);
}

}  // namespace
}  // namespace qtr
