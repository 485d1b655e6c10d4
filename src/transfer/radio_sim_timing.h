#pragma once
// How late the stand-alone radio simulator was: what its link looked like
// in real time beside the simulated wire. Kept only when asked for
// (--timing-report), printed when the simulator ends.
#include <cstdint>
#include <string>
#include <vector>

namespace qtr {

// The mean and percentiles of a set of durations, in microseconds, as one
// line: "n=1234 mean 20.1 p50 12.3 p90 ... max 456.7 us". Empty sets say so.
std::string percentileLine(std::vector<int64_t> samples);

struct SimTiming {
  // Per request: when the simulator took it in, after the program sent it.
  std::vector<int64_t> requestLagNs;
  // Per byte for the program: when its frame went out, against the byte's
  // time on the wire (negative: ahead of the wire, as it should be).
  std::vector<int64_t> byteSentLateNs;
  // The memory file kept after a link that wrote: how long each save took
  // (beside the link, not in its way).
  std::vector<int64_t> saveNs;
  // The longest time the simulator spent between two waits for the program.
  int64_t longestTurnNs = 0;

  SimTiming();
  std::string report() const;
};

}  // namespace qtr
