/*
 * Stops a program that runs on without asking for a key. Clock reads, virtual time, screen updates
 * and beeps are counted from the last key, and passing a limit throws MonkeyHang. Both objects
 * must be told of each key, or their counts run on. The backend holds at most one key pressed
 * early.
 */
#include "monkey/monkey_terminal.h"

#include <algorithm>

namespace qtr::test {

int64_t WatchdogClock::nowNs() {
  if (++reads_ > limits_.clockReads)
    throw MonkeyHang("the clock was read " + std::to_string(reads_) + " times without a key");
  return time_.nowNs();
}

void WatchdogClock::sleepNs(int64_t ns) {
  // Sleeps before checking, so the time that broke the limit still counts in the longest quiet.
  time_.sleepNs(ns);
  const int64_t quiet = time_.nowNs() - keyAt_;
  if (quiet > limits_.quietNs)
    throw MonkeyHang("virtual time ran " + std::to_string(quiet / 1000000000) + " s without a key");
}

void WatchdogClock::keyPressed() {
  longestQuietNs = std::max(longestQuietNs, time_.nowNs() - keyAt_);
  mostClockReads = std::max(mostClockReads, reads_);
  keyAt_ = time_.nowNs();
  reads_ = 0;
}

void MonkeyBackend::present(const ScreenGrid&) {
  if (++presents_ > limits_.presents)
    throw MonkeyHang("the screen was shown " + std::to_string(presents_) + " times without a key");
  mostPresents = std::max(mostPresents, presents_);
}

int MonkeyBackend::readKey() {
  if (buffered_) {
    const int k = *buffered_;
    buffered_.reset();
    return k;
  }
  return source_.press();
}

bool MonkeyBackend::keyWaiting() {
  // A key already held is kept, so polling repeatedly presses only one.
  if (!buffered_ && source_.pressesWhileBusy()) buffered_ = source_.press();
  return buffered_.has_value();
}

void MonkeyBackend::waitForKey() {
  if (!buffered_) buffered_ = source_.press();
}

void MonkeyBackend::toneOn(int) {
  ++beeps;
  if (++beeps_ > limits_.beeps)
    throw MonkeyHang("the speaker beeped " + std::to_string(beeps_) + " times without a key");
}

}  // namespace qtr::test
