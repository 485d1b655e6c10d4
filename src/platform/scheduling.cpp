/*
 * Asks Linux for prompt wake-ups and real-time priority 1, falling back to nice -10 when that is
 * refused.
 */
#include "platform/scheduling.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace qtr {

void runAheadOfOrdinaryWork() {
  prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
  sched_param realTime{};
  realTime.sched_priority = 1;
  if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &realTime) != 0)
    setpriority(PRIO_PROCESS, 0, -10);
}

}  // namespace qtr
