#pragma once
// A terminal for the fuzzers: keys come from the fuzz input, nothing is
// shown, and running out of keys ends the run by throwing ScriptEnded.
// And a printer that is always ready and only counts what it is sent.
#include <cstddef>
#include <deque>

#include "platform/printer.h"
#include "tui/terminal.h"

namespace qtr::fuzz {

struct ScriptEnded {};

class KeyScriptBackend final : public TerminalBackend {
 public:
  void present(const ScreenGrid&) override {}
  int readKey() override {
    if (keys.empty()) throw ScriptEnded{};
    const int k = keys.front();
    keys.pop_front();
    return k;
  }
  bool keyWaiting() override { return !keys.empty(); }
  void waitForKey() override {
    if (keys.empty()) throw ScriptEnded{};
  }
  void flushKeys() override {}
  void toneOn(int) override {}
  void toneOff() override {}
  std::deque<int> keys;
};

class NullPrinter final : public Printer {
 public:
  uint8_t status() override { return 0x90; }
  size_t bytes = 0;

 protected:
  PrinterSend send(std::string_view piece, bool) override {
    bytes += piece.size();
    return {piece.size(), PrinterState::Printing};
  }
};

}  // namespace qtr::fuzz
