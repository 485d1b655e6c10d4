/*
 * Offers two ways to stop on a signal: a handler that leaves its number in a shared atomic for
 * polling, or a descriptor that a poll loop can watch.
 */
#include "platform/signals.h"

#include <signal.h>
#include <sys/signalfd.h>

#include <atomic>

namespace qtr {

namespace {

std::atomic<int> gTerminationSignal{0};  // set only by the signal handler

extern "C" void onTerminationSignal(int sig) {
  gTerminationSignal.store(sig);
}

}  // namespace

void installTerminateHandlers() {
  struct sigaction sa {};
  sa.sa_handler = onTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking key read returns at once
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}

bool terminateRequested() {
  return gTerminationSignal.load() != 0;
}

int stopSignalDescriptor() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  // Left unblocked, these signals would take their usual action, by default ending the process,
  // instead of staying pending for the descriptor.
  sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return signalfd(-1, &stopSignals, SFD_CLOEXEC);
}

}  // namespace qtr
