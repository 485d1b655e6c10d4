#pragma once
// Everything a screen test needs: a Program over the scripted terminal, a
// memory file system, a memory printer and a virtual clock, with helpers to
// type keys and to read what the screen shows.
#include <gtest/gtest.h>

#include <cerrno>
#include <initializer_list>
#include <memory>
#include <string>

#include "screens/program.h"
#include "support/memory_file_system.h"
#include "support/screen_assert.h"
#include "support/scripted_terminal.h"
#include "transfer/radio_sim.h"
#include "transfer/sim_uart.h"
#include "tui/keys.h"
#include "tui/ui.h"

namespace qtr::test {

// Serial ports with nothing behind them: a test never reaches the machine's own.
class NoPorts final : public PortOpener {
 public:
  int openPort(int port, LineSpeed, std::unique_ptr<Uart>&, std::string& name) override {
    name = port == 1 ? "COM1" : "COM2";
    return ENOENT;
  }
};

class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture() : backend(clock), term(backend, clock), program{term, files, printer, clock} {
    program.bus.ports = &noPorts;
  }

  // Plugs a simulated adapter and radio into serial port `port`.
  RadioSimulator& plugRadio(const RadioSimSetup& setup = {}, int port = 1) {
    program.bus.transact(clock, 1, bus::closePort, 0, 0, nullptr, unusedResult);
    radio = std::make_unique<RadioSimulator>(setup);
    radioPorts = std::make_unique<SimulatedPorts>(*radio, clock, port);
    program.bus.ports = radioPorts.get();
    return *radio;
  }

  // Queues keys: characters of a string, or key codes.
  void type(const std::string& text) {
    for (const char c : text) backend.keys.push_back(static_cast<unsigned char>(c));
  }
  void press(std::initializer_list<int> keyCodes) {
    for (const int k : keyCodes) backend.keys.push_back(k);
  }
  // Empties the field being edited (eight times Del: each Del leaves the
  // text as long as it was, so only a field that starts empty beeps), types
  // `text` and ends the field with `endKey`.
  void retype(const std::string& text, int endKey) {
    for (int i = 0; i < 8; ++i) backend.keys.push_back(key::Del);
    type(text);
    backend.keys.push_back(endKey);
  }
  // Queues the characters of a string as one burst, all arriving at once.
  void paste(const std::string& text) {
    for (const int k : burstOf(text)) backend.keys.push_back(k);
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
  int beepCount() const { return static_cast<int>(backend.beeps.size()); }
  // EXPECT_TRUE(showsAt(7, 1, "MODE")), errorLine() == "...", and whole rows
  // compared with EXPECT_TRUE(rowsAre(6, {"...", "..."})).
  ::testing::AssertionResult showsAt(int r, int c, std::string_view text) const {
    return test::showsAt(term, r, c, text);
  }
  ::testing::AssertionResult editingAt(int r, int c) const {
    return test::editingAt(term, r, c, program.attrs.reverse);
  }
  std::string errorLine(int line = 1) const { return test::errorLine(term, line); }
  std::string promptLine(int line) const { return test::promptLine(term, line); }
  ::testing::AssertionResult rowsAre(int firstRow, const std::vector<std::string>& rows) const {
    return test::rowsAre(term, firstRow, rows);
  }

  VirtualClock clock;
  ScriptedBackend backend;
  Terminal term;
  MemoryFileSystem files;
  MemoryPrinter printer;
  NoPorts noPorts;
  std::unique_ptr<RadioSimulator> radio;  // after plugRadio()
  std::unique_ptr<SimulatedPorts> radioPorts;
  uint8_t unusedResult = 0;
  Program program;
};

}  // namespace qtr::test
