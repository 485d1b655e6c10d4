// Four radios programmed at once from the shell, as a shop with four
// adapters does: four stand-alone simulators of a 2 KiB radio on COM1 to
// COM4 at real timing, and four `qtr5500-tool program --yes` started
// together (each reads the radio, writes it and verifies it). The figures
// to look at: the wall time of each tool against the bound of one such
// program alone (the first read, the write and the verify at the bus's
// timing, link set-up included), and their ratio; the goal is 1.02 or less.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "codeplug/image.h"
#include "platform/clock.h"
#include "support/archive_codeplug.h"
#include "support/radiosim_process.h"
#include "transfer/radio_transfer.h"
#include "transfer/serial_bus.h"

extern char** environ;

namespace qtr {
namespace {

constexpr int kRadios = 4;

std::string beside(const std::string& name) {
  const std::string sim = test::RadioSimProcess::binary();
  return sim.substr(0, sim.rfind('/') + 1) + name;
}

// Starts the tool in `folder`, its output into files there.
pid_t startTool(const std::string& folder, int port, const std::string& archive) {
  const std::string n = std::to_string(port);
  std::vector<std::string> args = {
      beside("qtr5500-tool"), "program", "--port", "COM" + n, "--yes", archive};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (folder + "/out" + n).c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (folder + "/err" + n).c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void BM_FourToolsProgram2KiBRadiosAtOnce(benchmark::State& state) {
  test::TempFolder dir;
  auto fleet = testing::fleetCodeplug();
  const std::vector<uint8_t> bytes = testing::archiveBytes(*fleet);
  const std::string archive = dir.file("FLEET.qtr");
  std::ofstream(archive, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));

  SerialBus bus;  // the nominal delay unit: the bound of the tool's own transfers
  const double bound = static_cast<double>(readTimeNs(bus, MemoryClass::class0) +
                                           programTimeNs(bus, MemoryClass::class0, true)) /
                       1e9;
  std::vector<double> wall(kRadios, 0.0);
  int failed = 0;
  for (auto _ : state) {
    test::RadioSimProcess sims[kRadios];
    for (int r = 0; r < kRadios; ++r) {
      const std::string serial = "4471D0000" + std::to_string(r + 1);
      if (!sims[r].start(dir.file("COM" + std::to_string(r + 1)),
                         {"--new-codeplug", "3:4", "--serial", serial})) {
        state.SkipWithError("a radio simulator did not start");
        return;
      }
    }
    std::vector<pid_t> tools(kRadios);
    std::vector<int64_t> start(kRadios);
    for (int r = 0; r < kRadios; ++r) {
      start[r] = monotonicNowNs();
      tools[r] = startTool(dir.path, r + 1, archive);
    }
    // Each tool's wall time from its start to its end, as `time` would give it.
    for (int left = kRadios; left > 0; --left) {
      int status = 0;
      const pid_t pid = waitpid(-1, &status, 0);
      const int64_t now = monotonicNowNs();
      for (int r = 0; r < kRadios; ++r) {
        if (tools[r] != pid) continue;
        wall[r] = static_cast<double>(now - start[r]) / 1e9;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
      }
    }
    double longest = 0;
    for (double w : wall) longest = std::max(longest, w);
    state.SetIterationTime(longest);
  }
  state.counters["bound_s"] = bound;
  for (int r = 0; r < kRadios; ++r) {
    const std::string n = std::to_string(r + 1);
    state.counters["wall" + n + "_s"] = wall[r];
    state.counters["ratio" + n] = wall[r] / bound;
  }
  state.counters["failed_tools"] = failed;
}

BENCHMARK(BM_FourToolsProgram2KiBRadiosAtOnce)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qtr
