/*
 * Counts Ctrl-C presses in a signal handler and turns enough of them into a stop flag that the
 * program polls. The rule is copied into atomics, which the handler reads at each press; once set,
 * the flag is not cleared here.
 */
#include "platform/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/clock.h"

namespace qtr {

namespace {

// The handler's state: a signal handler can reach nothing else. Lock-free
// atomics are safe to use in it.
std::atomic<int> gPresses{0};
std::atomic<int64_t> gFirstPressNs{0};
std::atomic<bool> gStop{false};
std::atomic<int> gPressesToStop{1};
std::atomic<int64_t> gWindowNs{0};
std::atomic<const char*> gFirstNotice{nullptr};
std::atomic<const char*> gStopNotice{nullptr};

void say(const char* text) {
  if (text == nullptr) return;
  const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

void onInterrupt(int) {
  const int savedErrno = errno;
  const int64_t now = monotonicNowNs();  // clock_gettime: safe in a handler
  // With 2 presses and a window of 2000 ms, presses at 0 and 1500 ms stop; at 0 and 2500 ms the
  // second counts as a first again.
  const bool alone = gPresses.load() == 0 || now - gFirstPressNs.load() > gWindowNs.load();
  const int presses = alone ? 1 : gPresses.load() + 1;
  if (alone) gFirstPressNs.store(now);
  gPresses.store(presses);
  if (presses >= gPressesToStop.load()) {
    // The exchange lets the stop notice out only once, however many presses follow.
    if (!gStop.exchange(true)) say(gStopNotice.load());
  } else {
    say(gFirstNotice.load());
  }
  errno = savedErrno;
}

}  // namespace

void catchInterrupts(const InterruptRule& rule) {
  static_assert(std::atomic<int64_t>::is_always_lock_free);
  gPressesToStop.store(rule.pressesToStop < 1 ? 1 : rule.pressesToStop);
  gWindowNs.store(rule.windowNs);
  gFirstNotice.store(rule.firstNotice);
  gStopNotice.store(rule.stopNotice);
  // The rule is stored before the handler is installed, so the first catch already finds it
  // complete.
  gPresses.store(0);
  struct sigaction sa {};
  sa.sa_handler = onInterrupt;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
}

bool interruptRequested() {
  return gStop.load();
}

void ignoreBrokenPipes() {
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace qtr
