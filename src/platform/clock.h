#pragma once
// Time for the program: a monotonic clock that can also wait. The PC's
// timer tick (65536 / 1193180 s, about 18.2 a second) is derived from it
// in one place, tickCount().
#include <cstdint>

namespace qtr {

// A date and a time of day as a wall clock shows them.
struct CivilTime {
  int year = 0, month = 0, day = 0;  // month and day from 1
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Nanoseconds since an arbitrary fixed start; never goes back.
  virtual int64_t nowNs() = 0;
  // Blocks for at least the given time (never spins).
  virtual void sleepNs(int64_t ns) = 0;
  // The date and time where the machine stands, for the names of files.
  virtual CivilTime localTime() = 0;
  // True when the waits run on the machine's monotonic clock, each timed
  // to the nanosecond: nothing then needs measuring against the tick.
  virtual bool monotonic() const { return false; }
};

// One timer tick in nanoseconds, exactly 65536 / 1193180 s.
inline constexpr int64_t kTickNumerator = 65536LL * 1000000000LL;
inline constexpr int64_t kTickDenominator = 1193180LL;

// The 18.2 Hz tick counter of the PC timer, as read from the clock.
uint32_t tickCount(Clock& clock);

// Waits until the tick counter has changed `ticks` times.
void waitTicks(Clock& clock, int ticks);

// The machine's monotonic clock in nanoseconds (CLOCK_MONOTONIC).
int64_t monotonicNowNs();

// The machine's monotonic clock; waits block in nanosleep.
class SteadyClock final : public Clock {
 public:
  int64_t nowNs() override;
  void sleepNs(int64_t ns) override;
  CivilTime localTime() override;
  bool monotonic() const override { return true; }
};

// A clock for tests and the in-process radio: time moves only when
// somebody waits or advances it, and then instantly. Its wall clock starts
// at 2026-12-22 14:30:05 and moves with it.
class VirtualClock final : public Clock {
 public:
  int64_t nowNs() override { return now_; }
  void sleepNs(int64_t ns) override {
    if (ns > 0) now_ += ns;
  }
  void advanceNs(int64_t ns) { sleepNs(ns); }
  CivilTime localTime() override;

 private:
  int64_t now_ = 0;
};

}  // namespace qtr
