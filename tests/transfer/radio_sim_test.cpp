// The radio simulator's own rules: its fault list, late bytes, and what it
// says about its busy line.
#include "transfer/radio_sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "transfer/radio_sim_timing.h"

namespace qtr {
namespace {

TEST(RadioSimFaults, RulesAsTyped) {
  struct Case {
    const char* text;
    bool valid;
    SimFault kind = SimFault::NoPower;
    FaultWhen when = FaultWhen::Always;
    double share = 1.0;
    int64_t delayNs = 0;
  };
  const Case cases[] = {
      {"no-power", true, SimFault::NoPower, FaultWhen::Always, 1.0, 30000000},
      {"late-echo", true, SimFault::LateEcho, FaultWhen::Always, 1.0, 30000000},
      {"late-echo:once", true, SimFault::LateEcho, FaultWhen::Once, 1.0, 30000000},
      {"late-echo@0x4010", true, SimFault::LateEcho, FaultWhen::AtAddress, 1.0, 30000000},
      {"late-echo:2%,30ms", true, SimFault::LateEcho, FaultWhen::Always, 0.02, 30000000},
      {"late-echo:0.5%,12.5ms", true, SimFault::LateEcho, FaultWhen::Always, 0.005, 12500000},
      {"late-echo:100%,1ms", true, SimFault::LateEcho, FaultWhen::Always, 1.0, 1000000},
      {"late-reply:2%,30ms", true, SimFault::LateReply, FaultWhen::Always, 0.02, 30000000},
      {"late-reply:once", true, SimFault::LateReply, FaultWhen::Once, 1.0, 30000000},
      {"late-echo:0%,30ms", false},
      {"late-echo:101%,30ms", false},
      {"late-echo:2%", false},
      {"late-echo:2%,30", false},
      {"late-echo:2%,0ms", false},
      {"late-echo:2%,30msx", false},
      {"late-echo:,30ms", false},
      {"no-power:2%,30ms", false},  // a share and a delay only for late bytes
      {"late", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FaultRule rule;
    ASSERT_EQ(parseFaultRule(c.text, rule), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(rule.kind, c.kind);
    EXPECT_EQ(rule.when, c.when);
    EXPECT_DOUBLE_EQ(rule.share, c.share);
    EXPECT_EQ(rule.delayNs, c.delayNs);
  }
  EXPECT_STREQ(faultName(SimFault::LateEcho), "late-echo");
  EXPECT_STREQ(faultName(SimFault::LateReply), "late-reply");
}

// Sends one read message for `address` at `t` and gives the times at which
// its echoes and its reply reach the PC.
std::vector<int64_t> readMessageTimes(RadioSimulator& radio, int64_t t, uint16_t address) {
  const BusMessage m = makeBusMessage(address, 0, kControlRead);
  radio.pcSetDtr(t, true);
  for (const uint8_t b : m.bytes) radio.pcSend(t, b);
  radio.pcSetDtr(t, false);
  std::vector<int64_t> times;
  int64_t at = 0;
  uint8_t byte = 0;
  while (radio.takeByte(INT64_MAX, at, byte)) times.push_back(at - t);
  return times;
}

// 2 % of the echoes (or of the reply bytes) come 30 ms late, and what
// follows a late byte waits behind it: nothing overtakes on the way.
TEST(RadioSimFaults, LateBytesComeLateByTheirDelayAndHoldBackTheRest) {
  const std::vector<int64_t> onTime = [] {
    RadioSimulator plain;
    plain.linked = true;
    return readMessageTimes(plain, 0, 0x4000);
  }();
  ASSERT_EQ(onTime.size(), 10u);  // five echoes, then a five-byte reply
  for (const char* fault : {"late-echo:2%,30ms", "late-reply:2%,30ms"}) {
    SCOPED_TRACE(fault);
    const bool echoes = std::string(fault).rfind("late-echo", 0) == 0;
    RadioSimulator radio;
    radio.linked = true;
    FaultRule rule;
    ASSERT_TRUE(parseFaultRule(fault, rule));
    radio.faults.push_back(rule);
    int struck = 0;
    for (int m = 0; m < 2000; ++m) {
      const int64_t t = int64_t{m} * 1000000000;  // far apart: every message on its own
      const std::vector<int64_t> times = readMessageTimes(radio, t, 0x4000);
      ASSERT_EQ(times.size(), 10u);
      size_t first = 0;
      while (first < times.size() && times[first] == onTime[first]) ++first;
      if (first == times.size()) continue;
      ++struck;
      EXPECT_EQ(first < 5, echoes)
          << "only " << (echoes ? "echoes" : "reply bytes") << " come late";
      EXPECT_EQ(times[first], onTime[first] + 30000000);
      // Each byte after it comes behind the one before it, or late itself.
      for (size_t i = first + 1; i < times.size(); ++i) {
        const bool behind = times[i] == std::max(onTime[i], times[i - 1]);
        const bool lateItself = times[i] == onTime[i] + 30000000 && times[i] >= times[i - 1];
        EXPECT_TRUE(behind || lateItself) << i << ": " << times[i];
      }
    }
    // A message is struck when one of its five bytes is: 1 - 0.98^5, 9.6 %
    // of 2000, give or take what chance gives.
    EXPECT_GT(struck, 140);
    EXPECT_LT(struck, 250);
  }
}

TEST(RadioSimBusyLine, SaysUntilWhenItHolds) {
  RadioSimulator radio;
  int64_t until = 0;
  EXPECT_FALSE(radio.busyLine(1000, &until));
  EXPECT_EQ(until, INT64_MAX) << "free until the PC does something";

  radio.pcSetDtr(2000, true);
  EXPECT_TRUE(radio.busyLine(2500, &until));
  EXPECT_EQ(until, INT64_MAX) << "the PC holds it";

  // A message that broke off: the radio holds the line for 40 units past the release.
  radio.pcSend(3000, 0x40);
  radio.pcSetDtr(10000, false);
  const int64_t holdEnd = 10000 + 40 * radio.unitNs();
  EXPECT_TRUE(radio.busyLine(10001, &until));
  EXPECT_EQ(until, holdEnd);
  EXPECT_FALSE(radio.busyLine(holdEnd, &until));
  EXPECT_EQ(until, INT64_MAX);

  // A line stuck once: busy for a second and a half from the first look.
  radio.faults.push_back({SimFault::BusyStuck, FaultWhen::Once});
  const int64_t first = 5000000000;
  EXPECT_TRUE(radio.busyLine(first, &until));
  EXPECT_EQ(until, first + kBusyWaitLimitNs * 3 / 2);
  EXPECT_FALSE(radio.busyLine(until, &until));
}

TEST(RadioSimWire, PauseOfTheSimulatorIsNotThePcs) {
  // The PC sends a byte 100 units after the echo before it: a message that
  // broke off, rejected on the busy line after the release...
  RadioSimulator radio;
  radio.linked = true;
  const BusMessage m = makeBusMessage(0x4000, 0x12, kControlWrite);
  const int64_t gap = 100 * radio.unitNs();
  auto sendWithGap = [&](RadioSimulator& r, bool echoReachedPcLate) {
    r.pcSetDtr(0, true);
    int64_t t = 0;
    for (int i = 0; i < 5; ++i) {
      r.pcSend(t, m.bytes[i]);
      int64_t at = 0;
      uint8_t byte = 0;
      EXPECT_TRUE(r.takeByte(INT64_MAX, at, byte));
      // ...unless the echo before it reached the PC only then, late: the
      // simulator was held up, not the PC.
      if (i == 1 && echoReachedPcLate) r.byteReachedPcAt(at + gap);
      t = at + (i == 1 ? gap : 0);
    }
    r.pcSetDtr(t + 40 * r.unitNs(), false);
    return r.busyLine(t + 40 * r.unitNs() + 1);
  };
  EXPECT_TRUE(sendWithGap(radio, false));
  EXPECT_EQ(radio.writesTaken, 0u);
  RadioSimulator held;
  held.linked = true;
  EXPECT_FALSE(sendWithGap(held, true));
  EXPECT_EQ(held.writesTaken, 1u);
  EXPECT_EQ(held.peek(0x4000), 0x12);
}

TEST(RadioSimTiming, PercentilesOfDurations) {
  EXPECT_EQ(percentileLine({}), "n=0");
  std::vector<int64_t> microseconds;
  for (int i = 1000; i >= 1; --i) microseconds.push_back(int64_t{i} * 1000);
  EXPECT_EQ(percentileLine(microseconds),
            "n=1000 mean 500.5 p50 501.0 p90 900.0 p99 990.0 p99.9 999.0 p99.99 1000.0 max 1000.0 "
            "us");
  // Early is negative; of two, the median is the later.
  EXPECT_EQ(
      percentileLine({-2500000, 1500000}),
      "n=2 mean -500.0 p50 1500.0 p90 1500.0 p99 1500.0 p99.9 1500.0 p99.99 1500.0 max 1500.0 "
      "us");
}

}  // namespace
}  // namespace qtr
