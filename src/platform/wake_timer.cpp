#include "platform/wake_timer.h"

#include <algorithm>
#include <cerrno>

#include "platform/clock.h"

namespace qtr {

namespace {

timespec timespecOf(int64_t ns) {
  if (ns < 0) ns = 0;
  return {static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
}

}  // namespace

void WakeTimer::woke(int64_t asked, int64_t now) {
  // A wake held up far longer (the machine ran something else) says
  // nothing about how late wakes usually come.
  const int64_t late = std::max<int64_t>(now - asked, 0);
  if (late > kMaxLeadNs) return;
  if (late > lead_)
    lead_ += (late - lead_ + 3) / 4;
  else
    lead_ -= (lead_ - late) / 32;
  lead_ = std::clamp<int64_t>(lead_, 0, kMaxLeadNs);
}

void WakeTimer::sleepUntil(int64_t t) {
  for (;;) {
    int64_t now = monotonicNowNs();
    if (reached(t, now)) return;
    const int64_t asked = askedFor(t);
    const timespec at = timespecOf(asked);
    const int r = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    now = monotonicNowNs();
    if (r == 0) woke(asked, now);
  }
}

timespec WakeTimer::pollTimeout(int64_t t, int64_t now) const {
  return timespecOf(askedFor(t) - now);
}

}  // namespace qtr
