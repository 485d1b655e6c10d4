// A whole 8 KiB codeplug read and written through the stand-alone radio
// simulator over its socket, in real time at 9600 baud. The figures to look
// at: wall time against the wire's lower bound (plus the simulator's own
// reply turnaround), and the CPU time of this process against its wall time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "bench/codeplug_blocks.h"
#include "platform/clock.h"
#include "support/radiosim_process.h"
#include "transfer/radio_sim.h"
#include "transfer/serial_bus.h"
#include "platform/socket_uart.h"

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
using bench::kCodeplugRuns;
using bench::kExternalBytes;
using bench::kInternalBytes;

void runCodeplug(benchmark::State& state, bool write) {
  test::TempFolder dir;
  const std::string socket = dir.file("COM1");
  test::RadioSimProcess sim;
  if (!sim.start(socket, {})) {
    state.SkipWithError("the radio simulator did not start");
    return;
  }
  SteadyClock clock;
  SocketPortOpener ports(socket);
  SerialBus bus;
  bus.ports = &ports;
  calibrateDelayUnit(bus, clock);
  uint8_t result = 0;
  bus.transact(clock, 1, bus::openPort, 0, 0, nullptr, result);
  bus.transact(clock, 1, bus::linkOpen, 0, 0, nullptr, result);
  if (result != 0) {
    state.SkipWithError("link-open failed");
    return;
  }
  std::vector<uint8_t> block(256);
  for (int i = 0; i < 256; ++i) block[i] = static_cast<uint8_t>(i);
  uint32_t messages = 0;
  int failedBlocks = 0;
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const double cpuStart = cpuSeconds(RUSAGE_SELF);
    const int64_t start = clock.nowNs();
    for (const bench::EepromRun& run : kCodeplugRuns) {
      bus.settleTime = run.settle;
      for (int b = 0; b < run.blocks; ++b) {
        const uint16_t address = static_cast<uint16_t>(run.address + 256 * b);
        // The first block keeps the radio's size word in place.
        if (write && b == 0) {
          block[0] = run.address == 0xB600 ? 0xB7 : 0x5F;
          block[1] = 0xFF;
        }
        // A block that fails (a machine too busy to keep a 3.8 ms gap) is
        // counted and sent again, as a technician would read again.
        for (int tries = 0;; ++tries) {
          result = 0;
          bus.transact(clock, 1, write ? bus::writeBytes : bus::readBytes, 255, address,
                       block.data(), result);
          messages += bus.lastTransaction().messagesSent;
          if (result == 0) break;
          ++failedBlocks;
          if (tries == 3) {
            state.SkipWithError(("bus failure " + std::to_string(result)).c_str());
            return;
          }
        }
      }
    }
    wall = static_cast<double>(clock.nowNs() - start) / 1e9;
    cpu = cpuSeconds(RUSAGE_SELF) - cpuStart;
    state.SetIterationTime(wall);
  }
  bus.transact(clock, 1, bus::linkClose, 0, 0, nullptr, result);
  bus.transact(clock, 1, bus::closePort, 0, 0, nullptr, result);
  sim.stop();

  const int bytes = kInternalBytes + kExternalBytes;
  // Read: five bytes out, each after its echo, and a five-byte reply: ten
  // byte times. Write: five byte times and the settle time.
  const double bound =
      write ? bytes * 5 * kByte + (kInternalBytes * 134 + kExternalBytes * 40) * kUnit
            : bytes * 10 * kByte;
  RadioSimulator model;
  const double simWaits = write ? 0.0 : bytes * static_cast<double>(model.turnaroundNs) / 1e9;
  state.counters["bound_s"] = bound;
  state.counters["sim_waits_s"] = simWaits;
  state.counters["wall_s"] = wall;
  state.counters["over_bound_pct"] = 100.0 * (wall - bound - simWaits) / (bound + simWaits);
  state.counters["cpu_s"] = cpu;
  state.counters["cpu_pct_of_wall"] = 100.0 * cpu / wall;
  state.counters["retries"] = messages - bytes;
  state.counters["failed_blocks"] = failedBlocks;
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
