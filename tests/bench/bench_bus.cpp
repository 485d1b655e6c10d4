// A whole 8 KiB codeplug read and programmed by the program's own transfer
// functions through the stand-alone radio simulator over its socket, in
// real time at 9600 baud. The figures to look
// at: wall time against the wire's lower bound (plus the simulator's own
// reply turnaround), and the CPU time of this process against its wall time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "codeplug/post_load.h"
#include "platform/clock.h"
#include "platform/socket_uart.h"
#include "support/radiosim_process.h"
#include "transfer/radio_sim.h"
#include "transfer/radio_transfer.h"
#include "transfer/serial_bus.h"

namespace qtr {
namespace {

double cpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

constexpr double kByte = static_cast<double>(kByteTimeNs9600) / 1e9;
constexpr double kUnit = static_cast<double>(kNominalDelayUnitNs) / 1e9;
constexpr int kInternalBytes = kInternalSize;
constexpr int kExternalBytes = externalSize(MemoryClass::class1);

// The program's own read or program of a whole 8 KiB codeplug (a new one
// of model 4 in range 4 that the simulator makes); the time measured runs
// from the first block to the end of the last one.
void runCodeplug(benchmark::State& state, bool write) {
  test::TempFolder dir;
  const std::string socket = dir.file("COM1");
  test::RadioSimProcess sim;
  if (!sim.start(socket, {"--new-codeplug", "4:4"})) {
    state.SkipWithError("the radio simulator did not start");
    return;
  }
  SteadyClock clock;
  SocketPortOpener ports(socket);
  SerialBus bus;
  bus.ports = &ports;
  calibrateDelayUnit(bus, clock);
  const RadioLink link{bus, clock, 1};
  CodeplugSession session;
  resetSession(session, {kProgramVersion.first, kProgramVersion.second});
  // What is written is what the radio held.
  if (write && !readRadio(link, session).ok()) {
    state.SkipWithError("the codeplug to write could not be read");
    return;
  }

  int64_t blocksStart = 0, blocksEnd = 0;
  uint64_t messages = 0;
  TransferHooks hooks;
  hooks.stage = [&](TransferStage stage) {
    if (stage == TransferStage::Blocks) blocksStart = clock.nowNs();
  };
  hooks.progress = [&](const TransferProgress&) {
    blocksEnd = clock.nowNs();
    messages += bus.lastTransaction().messagesSent;
  };
  int failedTransfers = 0;
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    // A transfer that fails (a machine too busy to keep a 3.8 ms gap) is
    // counted and run again, as a technician would.
    for (int tries = 0;; ++tries) {
      messages = 0;
      const double cpuStart = cpuSeconds(RUSAGE_SELF);
      const TransferResult r =
          write ? programRadio(link, session, hooks) : readRadio(link, session, hooks);
      cpu = cpuSeconds(RUSAGE_SELF) - cpuStart;
      if (r.ok()) break;
      ++failedTransfers;
      if (tries == 3) {
        state.SkipWithError(("transfer failed: " + r.message.line1).c_str());
        return;
      }
      if (!write) resetSession(session, {kProgramVersion.first, kProgramVersion.second});
    }
    wall = static_cast<double>(blocksEnd - blocksStart) / 1e9;
    state.SetIterationTime(wall);
  }
  sim.stop();

  const int bytes = kInternalBytes + kExternalBytes;
  // Read: five bytes out, each after its echo, and a five-byte reply: ten
  // byte times. Write: five byte times and the settle time.
  const double bound =
      write ? bytes * 5 * kByte +
                  (kInternalBytes * settleTimeOf(Eeprom::Internal, MemoryClass::class1) +
                   kExternalBytes * settleTimeOf(Eeprom::External, MemoryClass::class1)) *
                      kUnit
            : bytes * 10 * kByte;
  RadioSimulator model;
  const double simWaits = write ? 0.0 : bytes * static_cast<double>(model.turnaroundNs) / 1e9;
  state.counters["bound_s"] = bound;
  state.counters["sim_waits_s"] = simWaits;
  state.counters["wall_s"] = wall;
  state.counters["over_bound_pct"] = 100.0 * (wall - bound - simWaits) / (bound + simWaits);
  // The CPU of the whole transfer (link, identification, blocks).
  state.counters["cpu_s"] = cpu;
  state.counters["cpu_pct_of_wall"] = 100.0 * cpu / wall;
  state.counters["retries"] = static_cast<double>(messages) - bytes;
  state.counters["failed_transfers"] = failedTransfers;
  state.counters["sim_cpu_s"] = cpuSeconds(RUSAGE_CHILDREN);
}

void BM_Read8KiBCodeplug(benchmark::State& state) {
  runCodeplug(state, false);
}
void BM_Write8KiBCodeplug(benchmark::State& state) {
  runCodeplug(state, true);
}

BENCHMARK(BM_Read8KiBCodeplug)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Write8KiBCodeplug)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qtr
