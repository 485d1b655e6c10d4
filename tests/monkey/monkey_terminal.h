#pragma once
// The terminal, clock and printer the monkey runs the program on. Every key
// the monkey presses comes from a KeySource, which checks the screen before
// it hands the key out. A program that goes on without reading a key, while
// virtual time runs far or while it shows the screen or reads the clock
// over and over, is hung: the watchdogs throw MonkeyHang.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/clock.h"
#include "platform/printer.h"
#include "tui/terminal.h"

namespace qtr::test {

struct MonkeyHang : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The technician presses the next key.
  virtual int press() = 0;
  // Whether a key comes while the program works (it asks between printed lines).
  virtual bool pressesWhileBusy() = 0;
};

// How far a program may go between two keys before it counts as hung. The
// longest legitimate stretch is programming and verifying a radio with an
// 8 KiB codeplug: a few minutes of bus time and some millions of clock reads.
struct HangLimits {
  int64_t quietNs = 30LL * 60 * 1000000000;  // 30 minutes of virtual time
  long clockReads = 50000000;
  long presents = 1000000;
  long beeps = 10000;
};

// The virtual clock, watched: it counts the program's reads and waits
// since the last key and stops a run that exceeds the limits.
class WatchdogClock final : public Clock {
 public:
  explicit WatchdogClock(const HangLimits& limits = {}) : limits_(limits) {}
  int64_t nowNs() override;
  void sleepNs(int64_t ns) override;
  CivilTime localTime() override { return time_.localTime(); }
  // A key was pressed: the counts start again.
  void keyPressed();

  // The longest stretches between two keys seen so far.
  int64_t longestQuietNs = 0;
  long mostClockReads = 0;

 private:
  HangLimits limits_;
  VirtualClock time_;
  int64_t keyAt_ = 0;
  long reads_ = 0;
};

// The keyboard and screen: keys come from the source when the program
// reads or waits for one; a key pressed while the program works stays in
// the keyboard buffer until it is read or flushed.
class MonkeyBackend final : public TerminalBackend {
 public:
  MonkeyBackend(KeySource& source, const HangLimits& limits = {})
      : source_(source), limits_(limits) {}
  void present(const ScreenGrid&) override;
  int readKey() override;
  bool keyWaiting() override;
  void waitForKey() override;
  void flushKeys() override { buffered_.reset(); }
  void toneOn(int) override;
  void toneOff() override {}
  // A key was pressed: the counts start again.
  void keyPressed() {
    presents_ = 0;
    beeps_ = 0;
  }

  long beeps = 0;
  long mostPresents = 0;

 private:
  KeySource& source_;
  HangLimits limits_;
  std::optional<int> buffered_;
  long presents_ = 0;
  long beeps_ = 0;
};

// A printer that keeps only the count of its bytes; out of paper when not ready.
class CountingPrinter final : public Printer {
 public:
  uint8_t status() override { return ready ? 0x90 : 0x90 | kPrinterOutOfPaper; }
  bool ready = true;
  long jobs = 0;
  long bytes = 0;

 protected:
  void openJob() override { ++jobs; }
  PrinterSend send(std::string_view piece, bool) override {
    bytes += static_cast<long>(piece.size());
    return {piece.size(), PrinterState::Printing};
  }
};

}  // namespace qtr::test
