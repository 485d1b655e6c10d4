/*
 * Derives the PC timer tick from a nanosecond clock and waits on it. The tick is computed from
 * nowNs at each call, with no counter kept, so waitTicks works alike on real and virtual time.
 */
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace qtr {

uint32_t tickCount(Clock& clock) {
  // In 64 bits the product would overflow after about two hours. One second gives 18.2, cut to 18.
  const __int128 ns = clock.nowNs();
  return static_cast<uint32_t>(ns * kTickDenominator / kTickNumerator);
}

void waitTicks(Clock& clock, int ticks) {
  if (ticks <= 0) return;
  const uint32_t start = tickCount(clock);
  const uint32_t target = start + static_cast<uint32_t>(ticks);
  // The next tick boundary after `target - 1` changes, computed exactly.
  const __int128 targetNs =
      (static_cast<__int128>(target) * kTickNumerator + kTickDenominator - 1) / kTickDenominator;
  while (static_cast<int32_t>(tickCount(clock) - target) < 0) {
    const int64_t remaining = static_cast<int64_t>(targetNs - clock.nowNs());
    // At least 1 ns is slept, because a virtual clock moves only when slept on.
    clock.sleepNs(remaining > 0 ? remaining : 1);
  }
}

int64_t monotonicNowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

int64_t SteadyClock::nowNs() {
  return monotonicNowNs();
}

void SteadyClock::sleepNs(int64_t ns) {
  if (ns <= 0) return;
  timespec req{static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
  // A signal cuts nanosleep short; the loop goes on with the time left.
  timespec rem{};
  while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

namespace {

CivilTime civilFrom(const std::tm& t) {
  return {t.tm_year + 1900,
          t.tm_mon + 1,
          t.tm_mday,
          t.tm_hour,
          t.tm_min,
          t.tm_sec,
          static_cast<int>(t.tm_gmtoff / 60)};
}

}  // namespace

CivilTime SteadyClock::localTime() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return civilFrom(t);
}

CivilTime VirtualClock::localTime() {
  std::tm start{};
  start.tm_year = 2026 - 1900;
  start.tm_mon = 11;
  start.tm_mday = 22;
  start.tm_hour = 14;
  start.tm_min = 30;
  start.tm_sec = 5;
  // Both conversions use UTC, so the machine's time zone has no effect; 90 s of waiting gives
  // 14:31:35.
  const std::time_t at = timegm(&start) + static_cast<std::time_t>(now_ / 1000000000LL);
  std::tm t{};
  gmtime_r(&at, &t);
  return civilFrom(t);
}

}  // namespace qtr
