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

#include "codeplug/post_load.h"
#include "platform/clock.h"
#include "platform/socket_uart.h"
#include "support/forwarding_uart.h"
#include "support/radiosim_process.h"
#include "transfer/radio_sim.h"
#include "transfer/radio_sim_timing.h"
#include "transfer/radio_transfer.h"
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

// The simulated radio's codeplug: a new one of model 4 (8 KiB, UHF) in
// range 4 (440-470 MHz).
constexpr const char* kRadioCodeplug = "4:4";

// One transfer: its result, the messages it needed and sent, its bus time.
struct Outcome {
  const char* kind = "";
  uint8_t code = 0;
  const char* where = "";
  int64_t needed = 0, sent = 0;
  double wallS = 0, boundS = 0;
};

const char* stageName(TransferStage stage) {
  switch (stage) {
    case TransferStage::LinkOpen:
      return "link-open";
    case TransferStage::SerialNumber:
      return "serial number";
    case TransferStage::Identification:
      return "identification";
    case TransferStage::VersionCheck:
      return "version check";
    case TransferStage::Checks:
      return "checks";
    case TransferStage::Blocks:
      return "blocks";
    case TransferStage::Accept:
      return "accept";
  }
  return "";
}

// The radio holds a whole 8 KiB codeplug (the simulator makes one); the
// soak reads it, and programs what it read back into the radio with the
// verify read after it, through the program's own transfer functions.
class Transfers {
 public:
  Transfers(PortOpener& ports, int timeScale) : scale_(timeScale) {
    bus_.ports = &ports;
    calibrateDelayUnit(bus_, clock_);
  }

  Outcome read() {
    Outcome o{"read"};
    const BusTotals before = bus_.totals();
    const int64_t start = clock_.nowNs();
    resetSession(session_, {kProgramVersion.first, kProgramVersion.second});
    const TransferResult r = readRadio(link_, session_);
    o.wallS = static_cast<double>(clock_.nowNs() - start) / 1e9;
    o.boundS = linkBound() + readBound(kIdentificationBytes + r.bytesDone);
    account(o, r, before);
    return o;
  }

  Outcome programWithVerify() {
    Outcome o{"program+verify"};
    // A codeplug to program: the one the last read found.
    if (!session_.haveCodeplug) read();
    if (!session_.haveCodeplug) {
      o.code = 0xFD;
      o.where = "the read before programming";
      return o;
    }
    const BusTotals before = bus_.totals();
    const int64_t start = clock_.nowNs();
    const TransferResult p = programRadio(link_, session_);
    o.boundS = linkBound() +
               readBound(static_cast<int>(kSerialNumberLength) + kIdentificationBytes) +
               writeBound(session_.memoryClass, p.bytesDone);
    if (p.ok()) {
      // programRadio has waited for the radio to store the last block.
      o.boundS += static_cast<double>(kVerifyWaitTicks * kTickNumerator / kTickDenominator) / 1e9;
      const TransferResult v = verifyRadio(link_, session_);
      o.boundS += linkBound() + readBound(v.bytesDone);
      account(o, v, before);
    } else {
      account(o, p, before);
    }
    o.wallS = static_cast<double>(clock_.nowNs() - start) / 1e9;
    return o;
  }

 private:
  static constexpr int kIdentificationBytes = 14;

  void account(Outcome& o, const TransferResult& r, const BusTotals& before) {
    o.needed = static_cast<int64_t>(bus_.totals().messagesNeeded - before.messagesNeeded);
    o.sent = static_cast<int64_t>(bus_.totals().messagesSent - before.messagesSent);
    if (r.ok()) return;
    o.code = r.end == TransferEnd::BusFailure ? r.busCode : 0xFE;
    o.where = r.end == TransferEnd::Differs ? "verification" : stageName(r.stage);
  }
  double byteS() const { return static_cast<double>(kByteTimeNs9600 / scale_) / 1e9; }
  double unitS() const { return static_cast<double>(bus_.delayUnitNs) / 1e9; }
  double readBound(int bytes) const {
    RadioSimulator model;
    return bytes * (10 * byteS() + static_cast<double>(model.turnaroundNs / scale_) / 1e9);
  }
  double writeByteBound(int settle) const { return 5 * byteS() + settle * unitS(); }
  // The blocks written, each EEPROM at its settle time.
  double writeBound(MemoryClass memoryClass, int bytes) const {
    const int internal = std::min(bytes, static_cast<int>(kInternalSize));
    return internal * writeByteBound(settleTimeOf(Eeprom::Internal, memoryClass)) +
           (bytes - internal) * writeByteBound(settleTimeOf(Eeprom::External, memoryClass));
  }
  // Link-open and link-close, held for the settle time the bus has then.
  double linkBound() const {
    return 2 * writeByteBound(bus_.settleTime == 0 ? 256 : bus_.settleTime);
  }

  SteadyClock clock_;
  SerialBus bus_;
  RadioLink link_{bus_, clock_, 1};
  CodeplugSession session_;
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
  simOptions.insert(simOptions.end(),
                    {"--new-codeplug", kRadioCodeplug, "--timing-report", report});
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
  simOptions.insert(simOptions.end(), {"--new-codeplug", kRadioCodeplug, "--memory-file",
                                       dir.file("radio.mem"), "--timing-report", report});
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
