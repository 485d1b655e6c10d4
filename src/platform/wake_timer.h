#pragma once
// Waits that end on time without spinning. The machine wakes a sleeping
// process some tens of microseconds after the moment it asked for; a wake
// timer learns how late the wakes come and asks that much earlier. A wait
// that ends a little before its moment counts as ended at it: the caller
// keeps a time of its own (the simulator's wire) that it moves on to the
// moment, so that nothing it does afterwards lies before it.
#include <cstdint>
#include <ctime>

namespace qtr {

class WakeTimer {
 public:
  // The most a wake is asked ahead of its moment for lateness: far less
  // than any wait of the bus, and than the lead the simulator allows a
  // request's stamp.
  static constexpr int64_t kMaxLeadNs = 200000;

  // `aheadNs`: how far the caller's own time may run ahead of the clock; a
  // moment counts as reached that much sooner besides the lead.
  explicit WakeTimer(int64_t aheadNs = 0) : ahead_(aheadNs) {}

  // How much earlier than a moment the wake is asked for, for lateness.
  int64_t leadNs() const { return lead_; }
  // The moment on the clock a wake for moment `t` is asked for.
  int64_t askedFor(int64_t t) const { return t - lead_ - ahead_; }
  // Whether moment `t` counts as reached at `now`.
  bool reached(int64_t t, int64_t now) const { return now >= askedFor(t); }
  // Learns from a wake at `now` that was asked for `asked`: a late wake
  // moves the lead up by a quarter of the difference, an early one down by
  // a thirty-second, so that most wakes come just before their moment.
  void woke(int64_t asked, int64_t now);

  // Blocks until `t` (the monotonic clock) counts as reached.
  void sleepUntil(int64_t t);
  // The timeout of a poll that is to end when `t` counts as reached.
  timespec pollTimeout(int64_t t, int64_t now) const;

 private:
  int64_t ahead_;
  int64_t lead_ = 0;
};

}  // namespace qtr
