#pragma once
// Everything a screen test needs: a Program over the scripted terminal, a
// memory file system, a memory printer and a virtual clock, with helpers to
// type keys and to read what the screen shows.
#include <cerrno>
#include <memory>
#include <string>

#include "screens/program.h"
#include "support/screen_fixture.h"
#include "transfer/radio_sim.h"
#include "transfer/sim_uart.h"

namespace qtr::test {

// Serial ports with nothing behind them: a test never reaches the machine's own.
class NoPorts final : public PortOpener {
 public:
  int openPort(int port, LineSpeed, std::unique_ptr<Uart>&, std::string& name) override {
    name = port == 1 ? "COM1" : "COM2";
    return ENOENT;
  }
};

class ProgramFixture : public ScreenFixture {
 protected:
  ProgramFixture() : program{term, files, printer, clock} { program.bus.ports = &noPorts; }

  // Plugs a simulated adapter and radio into serial port `port`.
  RadioSimulator& plugRadio(const RadioSimSetup& setup = {}, int port = 1) {
    program.bus.transact(clock, 1, bus::closePort, 0, 0, nullptr, unusedResult);
    radio = std::make_unique<RadioSimulator>(setup);
    radioPorts = std::make_unique<SimulatedPorts>(*radio, clock, port);
    program.bus.ports = radioPorts.get();
    return *radio;
  }

  // The screen: a whole row, a piece of a row, an attribute.
  std::string row(int r) const { return gridRowText(term.grid(), r); }
  std::string textAt(int r, int c, int length) const { return row(r).substr(c, length); }
  uint8_t attrAt(int r, int c) const { return term.grid().cells[r][c].attr; }
  // The screen as text, ready to read in a failure message.
  std::string screen() const;
  // The first cell that differs between two screens, "" when they are the
  // same: compare screens with EXPECT_EQ(firstDifference(a, b), "").
  using Cells = decltype(ScreenGrid::cells);
  Cells cells() const { return term.grid().cells; }
  static std::string firstDifference(const Cells& a, const Cells& b);
  const Ui& uiUnderTest() const override { return program; }

  NoPorts noPorts;
  std::unique_ptr<RadioSimulator> radio;  // after plugRadio()
  std::unique_ptr<SimulatedPorts> radioPorts;
  uint8_t unusedResult = 0;
  Program program;
};

}  // namespace qtr::test
