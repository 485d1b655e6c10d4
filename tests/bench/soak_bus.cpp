// Soak of the bus at real timing through the stand-alone radio simulator:
// whole 8 KiB reads and PROGRAM runs with their verify read, one after the
// other, optionally with every core kept busy and with a second simulator
// and transfer running beside them on the same cores. Reports every
// transfer (failed or not, attempts repeated, wall time against the wire's
// bound), how late echoes and reply bytes reached this program, and the
// simulator's own account of how late it was. Run on demand (make soak),
// never in CI: it takes about half an hour with the defaults.
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/codeplug_blocks.h"
#include "platform/clock.h"
#include "platform/socket_uart.h"
#include "support/forwarding_uart.h"
#include "support/radiosim_process.h"
#include "transfer/radio_sim.h"
#include "transfer/radio_sim_timing.h"
#include "transfer/serial_bus.h"

namespace qtr {
namespace {

volatile sig_atomic_t stopRequested = 0;
void onStop(int) {
  stopRequested = 1;
}

struct Options {
  int reads = 10;
  int programs = 5;
  bool load = false;  // one busy process on every core
  int loadNice = 19;
  bool beside = false;  // a second simulator and transfer on the same cores
  std::string cpus;     // "0-1": the transfers and their simulators run there
  int timeScale = 1;
  std::vector<std::string> simOptions;  // passed on to the simulator
  int limitSeconds = 3600;
  bool besideRole = false;
};

// How late echoes and reply bytes reached this program, against the time
// the wire needed for them.
struct Latencies {
  std::vector<int64_t> echoNs, replyNs;
  uint64_t echoesMissed = 0, repliesMissed = 0;
};

// The socket back end with every byte timed as the driver receives it.
class TimedUart final : public test::ForwardingUart {
 public:
  TimedUart(std::unique_ptr<Uart> inner, Latencies& lat, int64_t byteNs, int64_t turnaroundNs)
      : ForwardingUart(std::move(inner)), lat_(lat), byteNs_(byteNs), turnaroundNs_(turnaroundNs) {}
  bool send(uint8_t byte) override {
    sentAt_ = monotonicNowNs();
    awaitingEcho_ = true;
    // The fourth byte of a message is its control byte: bit 7, a reply follows.
    if (++sentInMessage_ == 4) replyExpected_ = (byte & 0x80) != 0;
    return ForwardingUart::send(byte);
  }
  bool receive(uint8_t& byte, int64_t timeoutNs) override {
    const bool got = ForwardingUart::receive(byte, timeoutNs);
    const int64_t now = monotonicNowNs();
    if (!got) {
      // A write's settle time ends without a byte, as it should.
      if (awaitingEcho_)
        ++lat_.echoesMissed;
      else if (replyExpected_)
        ++lat_.repliesMissed;
    } else if (awaitingEcho_) {
      lat_.echoNs.push_back(now - sentAt_ - byteNs_);
      lastWasEcho_ = true;
    } else {
      lat_.replyNs.push_back(now - last_ - byteNs_ - (lastWasEcho_ ? turnaroundNs_ : 0));
      lastWasEcho_ = false;
    }
    if (got) last_ = now;
    awaitingEcho_ = false;
    return got;
  }
  void setBusy(bool asserted) override {
    if (asserted) sentInMessage_ = 0;  // the driver takes the bus for a new message
    ForwardingUart::setBusy(asserted);
  }

 private:
  Latencies& lat_;
  int64_t byteNs_, turnaroundNs_;
  int64_t sentAt_ = 0, last_ = 0;
  int sentInMessage_ = 0;
  bool awaitingEcho_ = false, lastWasEcho_ = false, replyExpected_ = false;
};

// The simulator's socket at `path`, every port it opens timed.
struct TimedPorts {
  TimedPorts(const std::string& path, Latencies& lat, int timeScale)
      : socket(path), ports(socket, [&lat, timeScale](std::unique_ptr<Uart> uart) {
          RadioSimulator model;
          return std::make_unique<TimedUart>(std::move(uart), lat, kByteTimeNs9600 / timeScale,
                                             model.turnaroundNs / timeScale);
        }) {}
  SocketPortOpener socket;
  test::WrappingPorts ports;
};

using bench::EepromRun;
using bench::kCodeplugRuns;

// One transfer: its result, the messages it needed and sent, its bus time.
struct Outcome {
  const char* kind = "";
  uint8_t code = 0;
  const char* where = "";
  int64_t needed = 0, sent = 0;
  double wallS = 0, boundS = 0;
};

class Transfers {
 public:
  Transfers(PortOpener& ports, int timeScale) : scale_(timeScale) {
    bus_.ports = &ports;
    calibrateDelayUnit(bus_, clock_);
  }

  Outcome read() {
    Outcome o{"read"};
    const int64_t start = clock_.nowNs();
    readAll(o);
    o.wallS = static_cast<double>(clock_.nowNs() - start) / 1e9;
    return o;
  }

  Outcome programWithVerify() {
    Outcome o{"program+verify"};
    int64_t busNs = 0;
    int64_t start = clock_.nowNs();
    if (open(o)) {
      std::vector<uint8_t> serial(10);
      if (step(o, bus::readBytes, 9, 0xB7F6, serial.data(), "serial number", readBound(10)))
        for (const EepromRun& run : kCodeplugRuns) {
          bus_.settleTime = run.settle;
          for (int b = 0; b < run.blocks && o.code == 0; ++b)
            step(o, bus::writeBytes, 255, blockAddress(run, b), pattern(run, b).data(), "write",
                 256 * writeBound(run.settle));
          if (o.code != 0) break;
        }
      close(o);
    }
    busNs += clock_.nowNs() - start;
    if (o.code == 0) {
      waitTicks(clock_, 37);  // as the PROGRAM RADIO screen waits before verifying
      start = clock_.nowNs();
      readAll(o, true);
      busNs += clock_.nowNs() - start;
    }
    o.wallS = static_cast<double>(busNs) / 1e9;
    return o;
  }

 private:
  static uint16_t blockAddress(const EepromRun& run, int block) {
    return static_cast<uint16_t>(run.address + 256 * block);
  }
  // The bytes written to a block: the size words stay in place.
  static std::vector<uint8_t> pattern(const EepromRun& run, int block) {
    std::vector<uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(i * 29 + block * 7 + 1);
    if (block == 0) {
      bytes[0] = run.address == 0xB600 ? 0xB7 : 0x5F;
      bytes[1] = 0xFF;
    }
    return bytes;
  }
  double byteS() const { return static_cast<double>(kByteTimeNs9600 / scale_) / 1e9; }
  double unitS() const { return static_cast<double>(bus_.delayUnitNs) / 1e9; }
  double readBound(int bytes) const {
    RadioSimulator model;
    return bytes * (10 * byteS() + static_cast<double>(model.turnaroundNs / scale_) / 1e9);
  }
  double writeBound(int settle) const { return 5 * byteS() + settle * unitS(); }
  double linkBound() const { return writeBound(bus_.settleTime == 0 ? 256 : bus_.settleTime); }

  bool step(Outcome& o, uint16_t command, uint16_t lastIndex, uint16_t address, uint8_t* buffer,
            const char* where, double bound) {
    uint8_t result = 0;
    bus_.transact(clock_, 1, command, lastIndex, address, buffer, result);
    o.needed += bus_.lastTransaction().index + 1u;  // the bytes done, and a failed one
    o.sent += bus_.lastTransaction().messagesSent;
    o.boundS += bound;
    if (result != 0 && o.code == 0) {
      o.code = result;
      o.where = where;
    }
    return result == 0;
  }
  bool open(Outcome& o) {
    uint8_t result = 0;
    bus_.transact(clock_, 1, bus::openPort, 0, 0, nullptr, result);
    return step(o, bus::linkOpen, 0, 0, nullptr, "link-open", linkBound());
  }
  void close(Outcome& o) {
    const uint8_t code = o.code;
    step(o, bus::linkClose, 0, 0, nullptr, "link-close", linkBound());
    if (code != 0) o.code = code;
    uint8_t result = 0;
    bus_.transact(clock_, 1, bus::closePort, 0, 0, nullptr, result);
  }
  void readAll(Outcome& o, bool verify = false) {
    if (!open(o)) return close(o);
    std::vector<uint8_t> block(256);
    uint8_t ident[1];
    step(o, bus::readBytes, 0, kRadioIdentAddress, ident, "identification", readBound(1));
    for (const EepromRun& run : kCodeplugRuns) {
      for (int b = 0; b < run.blocks && o.code == 0; ++b) {
        if (!step(o, bus::readBytes, 255, blockAddress(run, b), block.data(), "read",
                  readBound(256)))
          break;
        if (verify && block != pattern(run, b)) {
          o.code = 0xFE;
          o.where = "verification";
        }
      }
    }
    close(o);
  }

  SteadyClock clock_;
  SerialBus bus_;
  int scale_;
};

std::string describe(const Outcome& o) {
  char text[240];
  std::snprintf(text, sizeof text,
                "%-15s %-8s wall %8.3f s  bound %8.3f s  (%+.2f %%)  attempts repeated %lld",
                o.kind, o.code == 0 ? "ok" : "FAILED", o.wallS, o.boundS,
                o.boundS > 0 ? 100.0 * (o.wallS - o.boundS) / o.boundS : 0.0,
                static_cast<long long>(o.sent - o.needed));
  std::string line = text;
  if (o.code != 0) line += "  code " + std::to_string(o.code) + " in " + o.where;
  return line;
}

bool pinTo(const std::string& cpus) {
  if (cpus.empty()) return true;
  cpu_set_t set;
  CPU_ZERO(&set);
  std::stringstream in(cpus);
  std::string part;
  while (std::getline(in, part, ',')) {
    int first = 0, last = 0;
    if (std::sscanf(part.c_str(), "%d-%d", &first, &last) != 2)
      last = first = std::atoi(part.c_str());
    for (int c = first; c <= last; ++c) CPU_SET(c, &set);
  }
  return sched_setaffinity(0, sizeof set, &set) == 0;
}

// Every core kept busy by a process of its own at the given niceness.
std::vector<pid_t> loadEveryCore(int niceness) {
  std::vector<pid_t> pids;
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  for (long c = 0; c < cores; ++c) {
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the soak
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(static_cast<int>(c), &set);
      sched_setaffinity(0, sizeof set, &set);
      setpriority(PRIO_PROCESS, 0, niceness);
      // Ordinary work: check sums over a buffer, for ever.
      std::vector<uint8_t> data(1 << 16, 0x5A);
      volatile uint8_t sink = 0;
      for (;;) sink = static_cast<uint8_t>(sink + crc8(data.data(), data.size()));
    }
    if (pid > 0) pids.push_back(pid);
  }
  return pids;
}

void stopAll(std::vector<pid_t>& pids) {
  for (const pid_t pid : pids) kill(pid, SIGKILL);
  for (const pid_t pid : pids) waitpid(pid, nullptr, 0);
  pids.clear();
}

void printLatencies(const char* who, const Latencies& lat) {
  std::printf("%s echoes, late beyond the wire:      %s; missed %llu\n", who,
              percentileLine(lat.echoNs).c_str(),
              static_cast<unsigned long long>(lat.echoesMissed));
  std::printf("%s reply bytes, late beyond the wire: %s; missed %llu\n", who,
              percentileLine(lat.replyNs).c_str(),
              static_cast<unsigned long long>(lat.repliesMissed));
}

void printFile(const char* title, const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::printf("%s\n%s", title, text.str().c_str());
}

// The second pair: reads, one after the other, until told to stop.
int runBeside(const Options& options) {
  test::TempFolder dir;
  const std::string socket = dir.file("COM1"), report = dir.file("timing");
  std::vector<std::string> simOptions = options.simOptions;
  simOptions.insert(simOptions.end(), {"--timing-report", report});
  test::RadioSimProcess sim;
  if (!sim.start(socket, simOptions)) return 2;
  Latencies lat;
  TimedPorts timed(socket, lat, options.timeScale);
  Transfers transfers(timed.ports, options.timeScale);
  int done = 0, failed = 0;
  while (!stopRequested) {
    const Outcome o = transfers.read();
    if (stopRequested && o.code != 0) break;  // cut short by the end of the soak
    ++done;
    if (o.code != 0) ++failed;
    std::printf("beside: %s\n", describe(o).c_str());
    std::fflush(stdout);
  }
  sim.stop();
  std::printf("beside: %d transfers, %d failed\n", done, failed);
  printLatencies("beside:", lat);
  printFile("beside: the simulator's account:", report);
  std::fflush(stdout);
  return 0;
}

int soak(const Options& options) {
  std::vector<pid_t> load;
  if (options.load) load = loadEveryCore(options.loadNice);
  if (!pinTo(options.cpus)) std::printf("cannot pin to cpus %s\n", options.cpus.c_str());
  pid_t beside = -1;
  if (options.beside) {
    beside = fork();
    if (beside == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      Options child = options;
      child.besideRole = true;
      std::exit(runBeside(child));
    }
  }
  std::printf("soak: %d reads, %d programs with verify; load %s (nice %d); beside %s; cpus %s\n",
              options.reads, options.programs, options.load ? "on every core" : "none",
              options.loadNice, options.beside ? "yes" : "no",
              options.cpus.empty() ? "all" : options.cpus.c_str());
  std::fflush(stdout);

  test::TempFolder dir;
  const std::string socket = dir.file("COM1"), report = dir.file("timing");
  std::vector<std::string> simOptions = options.simOptions;
  simOptions.insert(simOptions.end(),
                    {"--memory-file", dir.file("radio.mem"), "--timing-report", report});
  test::RadioSimProcess sim;
  int failed = 0, done = 0;
  int64_t repeated = 0;
  double wall = 0, bound = 0;
  Latencies lat;
  const int64_t deadline = monotonicNowNs() + options.limitSeconds * 1000000000LL;
  if (!sim.start(socket, simOptions)) {
    std::printf("the radio simulator did not start\n");
    failed = 1;
  } else {
    TimedPorts timed(socket, lat, options.timeScale);
    Transfers transfers(timed.ports, options.timeScale);
    for (int i = 0; i < options.reads + options.programs && monotonicNowNs() < deadline; ++i) {
      const Outcome o = i < options.reads ? transfers.read() : transfers.programWithVerify();
      ++done;
      if (o.code != 0) ++failed;
      repeated += o.sent - o.needed;
      wall += o.wallS;
      bound += o.boundS;
      std::printf("%2d %s\n", i + 1, describe(o).c_str());
      std::fflush(stdout);
    }
    sim.stop();
  }
  if (beside > 0) {
    kill(beside, SIGTERM);
    waitpid(beside, nullptr, 0);
  }
  stopAll(load);
  std::printf(
      "soak: %d of %d transfers failed; %lld attempts repeated; wall %.3f s against a "
      "bound of %.3f s (%+.2f %%)\n",
      failed, done, static_cast<long long>(repeated), wall, bound,
      bound > 0 ? 100.0 * (wall - bound) / bound : 0.0);
  printLatencies("soak:", lat);
  printFile("soak: the simulator's account:", report);
  return failed == 0 ? 0 : 1;
}

int runSoak(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--reads")
      o.reads = std::atoi(value().c_str());
    else if (a == "--programs")
      o.programs = std::atoi(value().c_str());
    else if (a == "--load")
      o.load = true;
    else if (a == "--load-nice")
      o.loadNice = std::atoi(value().c_str());
    else if (a == "--beside")
      o.beside = true;
    else if (a == "--cpus")
      o.cpus = value();
    else if (a == "--time-scale") {
      o.timeScale = std::max(1, std::atoi(value().c_str()));
      o.simOptions.insert(o.simOptions.end(), {"--time-scale", std::to_string(o.timeScale)});
    } else if (a == "--sim")
      o.simOptions.push_back(value());
    else if (a == "--limit")
      o.limitSeconds = std::atoi(value().c_str());
    else {
      std::fprintf(
          stderr,
          "usage: soak_bus [--reads N] [--programs N] [--load] [--load-nice N] [--beside]\n"
          "                [--cpus LIST] [--time-scale N] [--sim OPTION]... [--limit S]\n");
      return 2;
    }
  }
  struct sigaction stop {};
  stop.sa_handler = onStop;
  sigaction(SIGTERM, &stop, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return soak(o);
}

}  // namespace
}  // namespace qtr

int main(int argc, char** argv) {
  return qtr::runSoak(argc, argv);
}
