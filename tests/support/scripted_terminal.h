#pragma once
// A terminal for screen tests: keys come from a queue, time is virtual, and
// beeps and printed bytes are recorded. Running out of keys throws
// ScriptExhausted, which fails the test instead of hanging it.
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/printer.h"
#include "tui/terminal.h"

namespace qtr::test {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

struct Beep {
  int frequencyHz;
  int64_t startNs;
  int64_t endNs;
};

class ScriptedBackend final : public TerminalBackend {
 public:
  explicit ScriptedBackend(Clock& clock) : clock_(clock) {}
  void present(const ScreenGrid&) override { ++presents; }
  int readKey() override;
  bool keyWaiting() override { return !keys.empty(); }
  void waitForKey() override {
    if (keys.empty()) throw ScriptExhausted();
  }
  // The script is typed ahead of the program, so a flush keeps it, except
  // the keys marked typeAhead(): they stand for keys already in the buffer.
  void flushKeys() override;
  void toneOn(int frequencyHz) override;
  void toneOff() override;

  std::deque<int> keys;
  std::vector<Beep> beeps;
  int presents = 0;
  int flushes = 0;
  int keysRead = 0;

 private:
  Clock& clock_;
};

class MemoryPrinter final : public Printer {
 public:
  uint8_t status() override { return statusByte; }
  void beginJob() override { ++jobs; }
  void putByte(uint8_t ch) override { bytes.push_back(static_cast<char>(ch)); }
  void endJob() override {}
  uint8_t statusByte = 0x90;
  std::string bytes;
  int jobs = 0;
};

// A key that is already waiting when the program flushes the keyboard: the
// next flush discards it.
inline constexpr int kTypeAheadFlag = 0x10000;
constexpr int typeAhead(int k) { return k | kTypeAheadFlag; }

// Text of a key script: every character is a key; use the constants of
// tui/keys.h for the others.
std::vector<int> keysOf(const std::string& text);

}  // namespace qtr::test
