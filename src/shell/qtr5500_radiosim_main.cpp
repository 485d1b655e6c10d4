// The stand-alone radio simulator: a Serial Link Adapter with a radio on its
// bus, behind a Unix socket that the field programming tool opens as COM1 or
// COM2. For training without a radio, and for end-to-end tests.
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codeplug/create_codeplug.h"
#include "codeplug/encode.h"
#include "codeplug/image.h"
#include "codeplug/session.h"
#include "platform/file_system.h"
#include "transfer/radio_sim.h"
#include "transfer/radio_sim_server.h"

namespace {

using namespace qtr;

constexpr const char* kUsage =
    "usage: qtr5500-radiosim [options]\n"
    "  --socket PATH       listen here (default: COM1 in the working folder)\n"
    "  --ident BYTE        radio identification byte (default 0x11)\n"
    "  --memory 2|8        external EEPROM in KiB (default 8; an archive sets it)\n"
    "  --version A.B.C     radio software version (default 1.0.0)\n"
    "  --serial TEXT       radio serial number, 10 characters (default 1234567890)\n"
    "  --software TEXT     radio software text, 7 characters\n"
    "  --archive FILE      start with the codeplug of an archive file (default blank)\n"
    "  --new-codeplug M:R  start with a new codeplug of model M (1-12) and range R (1-4),\n"
    "                      made as the tool makes one; the identification byte follows\n"
    "  --memory-file FILE  keep the radio's memory in FILE between runs\n"
    "  --fault RULE        KIND, KIND:once, KIND:always or KIND@ADDRESS; repeatable.\n"
    "                      KIND: no-power echo-differs echo-stops wrong-check\n"
    "                      wrong-control short-reply no-reply busy-stuck\n"
    "                      write-rejected slow-reply stray-bytes\n"
    "  --time-scale N      run N times faster than a real adapter (tests only)\n";

bool parseNumber(const std::string& text, unsigned long max, unsigned long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoul(text.c_str(), &end, 0);
  return errno == 0 && *end == '\0' && value <= max && text[0] != '-';
}

bool parseVersion(const std::string& text, std::array<uint16_t, 3>& version) {
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t dot = text.find('.', start);
    if ((i < 2) != (dot != std::string::npos)) return false;
    unsigned long n = 0;
    if (!parseNumber(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start),
                     0xFFFF, n))
      return false;
    version[i] = static_cast<uint16_t>(n);
    start = dot + 1;
  }
  return true;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "qtr5500-radiosim: %s\n", message.c_str());
  return 1;
}

// Writes the memory file whole or not at all: a new file, then a rename.
bool saveMemory(FileSystem& files, const std::string& path, const RadioSimulator& radio) {
  const std::vector<uint8_t> bytes = radioMemoryFile(radio);
  const std::string temp = path + ".new";
  std::unique_ptr<WritableFile> out;
  int error = files.createFile(temp, out);
  if (error == 0) error = out->write(bytes.data(), bytes.size());
  if (error == 0) error = out->sync();
  const int closeError = out ? out->close() : 0;
  if (error == 0) error = closeError;
  if (error == 0) error = files.rename(temp, path);
  if (error != 0) {
    files.remove(temp);
    std::fprintf(stderr, "qtr5500-radiosim: cannot keep memory in %s: %s\n", path.c_str(),
                 std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  RadioSimSetup setup;
  std::string socketPath = "COM1", archivePath, memoryPath;
  bool versionGiven = false, serialGiven = false, memoryGiven = false, identGiven = false;
  int newModel = 0, newRange = 0;
  std::vector<FaultRule> faults;
  int timeScale = 1;

  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    const std::string value = argv[++i];
    unsigned long n = 0;
    if (option == "--socket") {
      socketPath = value;
    } else if (option == "--ident" && parseNumber(value, 0xFF, n)) {
      setup.identByte = static_cast<uint8_t>(n);
      identGiven = true;
    } else if (option == "--memory" && (value == "2" || value == "8")) {
      setup.largeExternal = value == "8";
      memoryGiven = true;
    } else if (option == "--version" && parseVersion(value, setup.version)) {
      versionGiven = true;
    } else if (option == "--serial" && value.size() == 10) {
      setup.serialNumber = value;
      serialGiven = true;
    } else if (option == "--software" && value.size() <= 7) {
      setup.softwareText = value;
    } else if (option == "--archive") {
      archivePath = value;
    } else if (option == "--new-codeplug" &&
               std::sscanf(value.c_str(), "%d:%d", &newModel, &newRange) == 2 && newModel >= 1 &&
               newModel <= 12 && newRange >= 1 && newRange <= 4) {
      // taken below
    } else if (option == "--memory-file") {
      memoryPath = value;
    } else if (option == "--fault") {
      FaultRule rule;
      if (!parseFaultRule(value, rule)) return fail("unknown fault: " + value);
      faults.push_back(rule);
    } else if (option == "--time-scale" && parseNumber(value, 1000, n) && n >= 1) {
      timeScale = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "qtr5500-radiosim: bad option or value: %s %s\n%s", option.c_str(),
                   value.c_str(), kUsage);
      return 2;
    }
  }

  PosixFileSystem files;
  RadioSimulator radio(setup);
  // Where the codeplug comes from: the kept memory, else an archive, else blank.
  std::string startPath = archivePath;
  FileInfo info;
  if (!memoryPath.empty() && files.stat(memoryPath, info) == 0 && info.exists)
    startPath = memoryPath;
  if (startPath.empty() && newModel != 0) {
    // A codeplug as the tool creates one, with the radio's serial number.
    static CodeplugSession session;  // large: kept off the stack
    session.model.model = newModel;
    session.model.range = newRange;
    const CreateOutcome made = createOrChange(session, 0, 0);
    if (!made.created)
      return fail(made.message ? made.message->line1 : "the codeplug cannot be made");
    finishEditing(session);
    computeChecksums(session.image, session.memoryClass);
    radio.loadImages(session.image.internal.data(), session.image.external.data(),
                     layoutOf(session.memoryClass).externalSize);
    radio.setSerialNumber(setup.serialNumber);
    if (versionGiven) radio.setRevisionWord(setup.version[2]);
    if (!identGiven) radio.identByte = static_cast<uint8_t>(session.image.internal[0x13] & 0x77);
  }
  if (!startPath.empty()) {
    std::vector<uint8_t> bytes;
    const int error = files.readFile(startPath, bytes, 8788);
    if (error != 0) return fail(startPath + ": " + std::strerror(error));
    std::string why;
    if (!loadArchiveIntoRadio(radio, bytes, why)) return fail(startPath + ": " + why);
    if (memoryGiven && radio.external.size() != (setup.largeExternal ? 8192u : 2048u))
      return fail(startPath + " does not fit the --memory size");
    if (versionGiven) radio.setRevisionWord(setup.version[2]);
    if (serialGiven) radio.setSerialNumber(setup.serialNumber);
  }
  radio.faults = faults;
  radio.timeScale = timeScale;

  // Stop cleanly on a signal: the memory is kept and the socket removed.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  const int stopFd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
  // Byte times are about a millisecond: wake up on time, and ahead of
  // ordinary work where the system allows it (it blocks, it never spins).
  prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
  sched_param realTime{};
  realTime.sched_priority = 1;
  if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &realTime) != 0)
    setpriority(PRIO_PROCESS, 0, -10);

  RadioSimServer server(radio);
  std::string error;
  if (!server.listenAt(socketPath, error)) return fail(error);
  std::fprintf(stderr, "qtr5500-radiosim: radio %02X, %zu KiB, version %u.%u.%u, listening at %s\n",
               radio.identByte, radio.external.size() / 1024, unsigned{radio.romVersion[0]},
               unsigned{radio.romVersion[1]},
               unsigned{readWord(radio.internal.data(), kRevisionOffset)}, socketPath.c_str());
  bool kept = true;
  server.serve(stopFd, [&] {
    if (!memoryPath.empty()) kept = saveMemory(files, memoryPath, radio) && kept;
  });
  return kept ? 0 : 1;
}
