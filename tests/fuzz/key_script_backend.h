#pragma once
// A terminal for the fuzzers: keys come from the fuzz input, nothing is
// shown, and running out of keys ends the run by throwing ScriptEnded.
#include <deque>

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

}  // namespace qtr::fuzz
