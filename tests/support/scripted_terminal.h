#pragma once
// A terminal for screen tests: keys come from a queue, time is virtual, and
// beeps and printed bytes are recorded. Running out of keys throws
// ScriptExhausted, which fails the test instead of hanging it.
#include <deque>
#include <functional>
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
  void present(const ScreenGrid& grid) override {
    ++presents;
    if (onPresent) onPresent(grid);
  }
  int readKey() override;
  // Asked between printed lines or radio blocks, while time goes by: every
  // key of the script has arrived by then.
  bool keyWaiting() override { return !keys.empty(); }
  void waitForKey() override {
    if (keys.empty()) throw ScriptExhausted();
  }
  // A plain key of the script arrives when the program next waits for a
  // key, so a flush keeps it. A flush discards the keys at the head of the
  // script that have already arrived: those marked typeAhead(), those that
  // came together() with a key already taken, and those that came
  // duringBeep() when a tone has sounded since the last key was taken. (A
  // refusal drops the rest of its paste before it beeps, so keys typed
  // duringBeep() outlive it, as they do on a terminal.)
  void flushKeys() override;
  void toneOn(int frequencyHz) override;
  void toneOff() override;

  std::deque<int> keys;
  std::vector<Beep> beeps;
  int presents = 0;
  // Called with every screen presented, to see what a terminal is sent.
  std::function<void(const ScreenGrid&)> onPresent;
  int flushes = 0;
  int keysRead = 0;

 private:
  Clock& clock_;
  bool toneSinceLastKey_ = false;
};

class MemoryPrinter final : public Printer {
 public:
  uint8_t status() override { return statusByte; }
  void beginJob() override {
    ++jobs;
    failed_ = false;
  }
  void putByte(uint8_t ch) override {
    if (failAfterBytes >= 0 && static_cast<long>(bytes.size()) >= failAfterBytes) failed_ = true;
    if (!failed_) bytes.push_back(static_cast<char>(ch));
  }
  void endJob() override { ++jobsEnded; }
  bool failed() const override { return failed_; }
  uint8_t statusByte = 0x90;
  std::string bytes;
  int jobs = 0;
  int jobsEnded = 0;
  long failAfterBytes = -1;  // bytes taken in all before the device fails; -1 never

 private:
  bool failed_ = false;
};

// Marks on a key of the script that tell when it arrives.
inline constexpr int kTypeAheadFlag = 0x10000;   // already waiting: the next flush discards it
inline constexpr int kTogetherFlag = 0x20000;    // arrives with the key before it
inline constexpr int kDuringBeepFlag = 0x40000;  // arrives while the next tone sounds
inline constexpr int kArrivalFlags = kTypeAheadFlag | kTogetherFlag | kDuringBeepFlag;
constexpr int typeAhead(int k) {
  return k | kTypeAheadFlag;
}
constexpr int together(int k) {
  return k | kTogetherFlag;
}
constexpr int duringBeep(int k) {
  return k | kDuringBeepFlag;
}

// The keys of a text that arrive all at once, as a paste, a barcode
// scanner or a remote terminal delivers them: the first when the program
// waits, the others with it.
std::vector<int> burstOf(const std::string& text);

// Text of a key script: every character is a key; use the constants of
// tui/keys.h for the others.
std::vector<int> keysOf(const std::string& text);

// The letters whose code page 437 bytes are the program's key codes (F1 to
// F10, Down, Shift-Tab), as the terminal delivers them typed in UTF-8.
std::vector<int> typedCollidingLetters();

}  // namespace qtr::test
