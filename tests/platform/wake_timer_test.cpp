// Waits that end on time without spinning: the lead a wake timer learns,
// and its sleeps on the machine's clock.
#include "platform/wake_timer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <vector>

#include "platform/clock.h"

namespace qtr {
namespace {

// Feeds the timer wakes that come `late` after the moment asked for.
int64_t leadAfter(const std::vector<int64_t>& lateness, int rounds) {
  WakeTimer timer;
  int64_t asked = 1000000000;
  for (int r = 0; r < rounds; ++r) {
    for (const int64_t late : lateness) {
      timer.woke(asked, asked + late);
      asked += 1000000;
    }
  }
  return timer.leadNs();
}

TEST(WakeTimer, LearnsHowLateMostWakesCome) {
  const struct {
    const char* what;
    std::vector<int64_t> lateness;
    int64_t low, high;
  } cases[] = {
      {"wakes on time", {0}, 0, 0},
      {"always 50 us late", {50000}, 49000, 50000},
      {"40 to 60 us late", {40000, 45000, 50000, 55000, 60000}, 50000, 60000},
      {"early wakes pull it down", {-10000}, 0, 0},
      {"a wake held up by milliseconds says nothing", {30000, 30000, 30000, 5000000}, 29000, 30000},
      {"never beyond the most", {190000, 199000, 200000}, 190000, WakeTimer::kMaxLeadNs},
  };
  for (const auto& c : cases) {
    const int64_t lead = leadAfter(c.lateness, 400);
    EXPECT_GE(lead, c.low) << c.what;
    EXPECT_LE(lead, c.high) << c.what;
  }
}

TEST(WakeTimer, AMomentCountsAsReachedWithinTheLead) {
  WakeTimer timer;
  for (int i = 0; i < 100; ++i) timer.woke(0, 40000);
  EXPECT_TRUE(timer.reached(100000, 100000 - timer.leadNs()));
  EXPECT_FALSE(timer.reached(100000, 100000 - timer.leadNs() - 1));
  EXPECT_EQ(timer.pollTimeout(1000000000 + timer.leadNs(), 0).tv_sec, 1);
  EXPECT_EQ(timer.pollTimeout(0, 5).tv_nsec, 0) << "a moment passed is no wait";

  // A caller whose time runs up to 0.1 ms ahead of the clock: reached that
  // much sooner again, and asked for that much earlier.
  WakeTimer ahead(100000);
  for (int i = 0; i < 100; ++i) ahead.woke(0, 40000);
  EXPECT_EQ(ahead.leadNs(), timer.leadNs());
  EXPECT_TRUE(ahead.reached(1000000, 1000000 - ahead.leadNs() - 100000));
  EXPECT_FALSE(ahead.reached(1000000, 1000000 - ahead.leadNs() - 100001));
  EXPECT_EQ(ahead.askedFor(1000000), 900000 - ahead.leadNs());
}

long threadCpuUs() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000L + u.ru_utime.tv_usec +
         u.ru_stime.tv_usec;
}

// Two hundred waits of a millisecond, as a transfer makes them: each ends
// when its moment counts as reached, and the thread sleeps through them.
TEST(WakeTimer, SleepsEndOnTimeAndBlockInsteadOfSpinning) {
  WakeTimer timer;
  const long cpuBefore = threadCpuUs();
  const int64_t start = monotonicNowNs();
  int64_t moment = start;
  for (int i = 0; i < 200; ++i) {
    moment += 1000000;
    timer.sleepUntil(moment);
    EXPECT_TRUE(timer.reached(moment, monotonicNowNs()));
  }
  const int64_t wall = monotonicNowNs() - start;
  const long cpu = threadCpuUs() - cpuBefore;
  EXPECT_GE(wall, 200000000 - WakeTimer::kMaxLeadNs);
  // A wait that looked at the clock for its last 60 us would take 6 %.
  EXPECT_LT(cpu, 6000) << "microseconds of CPU in " << wall / 1000 << " us of waits";
}

}  // namespace
}  // namespace qtr
