// Ports named on the tool's command line.
#include "platform/serial_ports.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "support/radiosim_process.h"

namespace qtr {
namespace {

// A bare word passes only as COM1 to COM4, in either letter case; the other accepted cases all
// contain a slash, so "./COM1" is a port while "ttyUSB0" is not.
TEST(NamedPorts, ComOneToFourOrAPath) {
  const struct {
    const char* text;
    bool port;
  } cases[] = {
      {"COM1", true},
      {"com4", true},
      {"Com2", true},
      {"COM5", false},
      {"COM0", false},
      {"COM", false},
      {"ttyUSB0", false},
      {"/dev/ttyUSB0", true},
      {"/dev/serial/by-id/usb-FTDI-if00", true},
      {"./COM1", true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isPortName(c.text), c.port) << c.text;
}

// The COM form is put in capitals, but a path keeps its letters, since case matters in file names.
TEST(NamedPorts, NamedInMessagesAsTheProgramNamesThem) {
  EXPECT_EQ(NamedPortOpener("com3").name(), "COM3");
  EXPECT_EQ(NamedPortOpener("/dev/ttyUSB0").name(), "/dev/ttyUSB0");
}

TEST(NamedPorts, WhatIsNotAPortIsRefused) {
  test::TempFolder dir;
  std::ofstream(dir.file("plain")) << "x";
  std::unique_ptr<Uart> uart;
  std::string name;
  NamedPortOpener missing(dir.file("nothing"));
  // The name is filled in even though the open fails, so a message can still say which port was
  // meant.
  EXPECT_EQ(missing.openPort(1, LineSpeed::Baud9600, uart, name), ENOENT);
  EXPECT_EQ(name, dir.file("nothing"));
  NamedPortOpener plain(dir.file("plain"));
  // The file exists but is no terminal, hence a different error from the missing path.
  EXPECT_EQ(plain.openPort(1, LineSpeed::Baud9600, uart, name), ENOTTY);
  EXPECT_EQ(uart, nullptr);
}

}  // namespace
}  // namespace qtr
