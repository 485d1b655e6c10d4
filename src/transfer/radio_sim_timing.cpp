/*
 * Turns nanosecond samples into a text report in microseconds: percentileLine summarises one set,
 * and report joins those summaries with the longest turn.
 */
#include "transfer/radio_sim_timing.h"

#include <algorithm>
#include <cstdio>

namespace qtr {

std::string percentileLine(std::vector<int64_t> samples) {
  // Without this exit, size() - 1 would wrap around and the mean would divide by zero.
  if (samples.empty()) return "n=0";
  std::sort(samples.begin(), samples.end());
  auto at = [&](double share) {
    // Nearest rank, no interpolation: with 11 samples, 0.9 gives 9.5, cut to index 9, while 0.99
    // gives 10.4 and so already the maximum.
    const size_t i = static_cast<size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    return static_cast<double>(samples[i]) / 1000.0;
  };
  double sum = 0;
  for (const int64_t v : samples) sum += static_cast<double>(v);
  char text[220];
  std::snprintf(text, sizeof text,
                "n=%zu mean %.1f p50 %.1f p90 %.1f p99 %.1f p99.9 %.1f p99.99 %.1f max %.1f us",
                samples.size(), sum / static_cast<double>(samples.size()) / 1000.0, at(0.5),
                at(0.9), at(0.99), at(0.999), at(0.9999), at(1.0));
  return text;
}

SimTiming::SimTiming() {
  // Room for a few full transfers, so that taking a sample never allocates
  // in the middle of a link.
  requestLagNs.reserve(1 << 20);
  byteSentLateNs.reserve(1 << 20);
  saveNs.reserve(1 << 10);
}

std::string SimTiming::report() const {
  char turn[80];
  std::snprintf(turn, sizeof turn, "%.1f us", static_cast<double>(longestTurnNs) / 1000.0);
  // Each set is passed by value, so the sorting leaves the members in recorded order.
  return "  request taken in after it was sent: " + percentileLine(requestLagNs) +
         "\n  byte frame sent after its wire time: " + percentileLine(byteSentLateNs) +
         "\n  memory file saves: " + percentileLine(saveNs) +
         "\n  longest turn between two waits: " + turn + "\n";
}

}  // namespace qtr
