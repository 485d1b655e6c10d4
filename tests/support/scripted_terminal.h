#pragma once
// A terminal for screen tests: keys come from a queue, time is virtual, and
// beeps and printed bytes are recorded. Running out of keys throws
// ScriptExhausted, which fails the test instead of hanging it.
#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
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
  // Asked between printed lines, while time goes by: every key of the
  // script has arrived by then (and the `arriving` ones whose time has come).
  bool keyWaiting() override {
    return !keys.empty() || (!arriving.empty() && arriving.front().atNs <= clock_.nowNs());
  }
  void waitForKey() override {
    if (keys.empty() && arriving.empty()) throw ScriptExhausted();
  }
  // A plain key of the script arrives when the program next waits for a
  // key, so a flush keeps it. A flush discards the keys at the head of the
  // script that have already arrived: those marked typeAhead(), those that
  // came together() with a key already taken, and those that came
  // duringBeep() when a tone has sounded since the last key was taken. (A
  // refusal drops the rest of its paste before it beeps, so keys typed
  // duringBeep() outlive it, as they do on a terminal.)
  void flushKeys() override;
  // Work between key waits sees only keys that have arrived: one at the
  // head of the script marked typeAhead() or together(), or one of
  // `arriving` whose time has come. A plain key of the script waits for the
  // next key wait, as before.
  int pollKey() override;
  bool terminateRequested() override {
    return terminateAtNs >= 0 && clock_.nowNs() >= terminateAtNs;
  }
  void toneOn(int frequencyHz) override;
  void toneOff() override;

  std::deque<int> keys;
  // Keys typed while the program works, at a time of the virtual clock, in
  // time order; a key wait takes them after `keys` (waiting for their time).
  struct TimedKey {
    int64_t atNs;
    int key;
  };
  std::deque<TimedKey> arriving;
  // A termination signal from this time on (-1 never).
  int64_t terminateAtNs = -1;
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

// A printer that keeps what it takes. It can fail after a number of bytes
// (a device that refuses a write), or stall (take nothing more): then a
// waiting piece asks the job's watch as a real printer's wait would, every
// 200 ms for 30 s, and ends cancelled or timed out.
class MemoryPrinter final : public Printer {
 public:
  uint8_t status() override { return statusByte; }
  uint8_t statusByte = 0x90;
  std::string bytes;
  int jobs = 0;
  int jobsEnded = 0;
  int sends = 0;              // pieces sent: one write each on a real device
  long failAfterBytes = -1;   // bytes taken in all before the device fails; -1 never
  long stallAfterBytes = -1;  // bytes taken in all before the device stalls; -1 never
  int stallQuestions = 0;     // times the watch was asked while the device stalled
  // Called once when the device stalls: a technician who presses a key then.
  std::function<void()> onStall;

 protected:
  void openJob() override { ++jobs; }
  void closeJob() override { ++jobsEnded; }
  PrinterSend send(std::string_view piece, bool wait) override {
    ++sends;
    size_t room = piece.size();
    PrinterState outcome = PrinterState::Printing;
    bool stalled = false;
    auto limit = [&](long after) {
      if (after < 0) return false;
      const size_t left =
          static_cast<size_t>(std::max(0L, after - static_cast<long>(bytes.size())));
      if (left >= room) return false;
      room = left;
      return true;
    };
    if (limit(failAfterBytes)) outcome = PrinterState::Failed;
    if (limit(stallAfterBytes)) stalled = true;
    bytes.append(piece.substr(0, room));
    if (stalled && outcome == PrinterState::Printing && wait) {
      if (onStall) std::exchange(onStall, nullptr)();
      outcome = PrinterState::TimedOut;
      for (int i = 0; i < kPrinterStallMs / 200; ++i) {
        ++stallQuestions;
        if (watch().cancelRequested && watch().cancelRequested()) {
          outcome = PrinterState::Cancelled;
          break;
        }
      }
    }
    return {room, outcome};
  }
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
