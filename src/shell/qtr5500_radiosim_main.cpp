// The stand-alone radio simulator: a Serial Link Adapter with a radio on its
// bus, behind a Unix socket that the field programming tool opens as COM1 or
// COM2. For training without a radio, and for end-to-end tests.
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "codeplug/create_codeplug.h"
#include "codeplug/encode.h"
#include "codeplug/image.h"
#include "codeplug/model_table.h"
#include "codeplug/session.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/scheduling.h"
#include "platform/serial_ports.h"
#include "platform/signals.h"
#include "shell/command_line.h"
#include "transfer/archive_format.h"
#include "transfer/radio_sim.h"
#include "transfer/radio_sim_server.h"
#include "transfer/radio_sim_timing.h"

namespace {

using namespace qtr;

// Base 0 lets the prefix choose the notation: "17", "0x11" and "021" all give 17. The whole text
// must be used up, so "17x" is refused. A leading minus is tested for because strtoul would accept
// it and wrap the value round. On a refusal `value` may already have been overwritten, so callers
// must look at the result first.
bool parseNumber(const std::string& text, unsigned long max, unsigned long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoul sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  value = std::strtoul(text.c_str(), &end, 0);
  return errno == 0 && *end == '\0' && value <= max && text[0] != '-';
}

// Splits at the dots and reads each part with parseNumber, so a part may be 0 to 65535. When a
// later part is refused, the earlier ones are already stored in `version`.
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
bool saveMemory(FileSystem& files, const std::string& path, const std::vector<uint8_t>& bytes) {
  const int error = writeFileAtomically(files, path, path + ".new", bytes);
  if (error == 0) return true;
  std::fprintf(stderr, "qtr5500-radiosim: cannot keep memory in %s: %s\n", path.c_str(),
               std::strerror(error));
  return false;
}

// Keeps the radio's memory in its file without holding up the link: the
// memory is copied when a link that wrote to it ends, and a thread of its
// own writes the copy to the disk (which may take long on a busy machine).
class MemoryKeeper {
 public:
  MemoryKeeper(FileSystem& files, std::string path, SimTiming* timing)
      : files_(files), path_(std::move(path)), timing_(timing), thread_([this] { run(); }) {}
  ~MemoryKeeper() { finish(); }

  // Holds at most one waiting copy: a newer one replaces a copy that the thread has not yet picked
  // up. Nothing is lost by that, as each copy is the whole memory. The caller waits only for the
  // mutex, not for the disk.
  void keep(std::vector<uint8_t> bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = std::move(bytes);
    hasPending_ = true;
    wake_.notify_one();
  }
  // Writes what is still to be kept and ends the thread; true when every
  // copy reached its file.
  bool finish() {
    {
      // The flag changes under the mutex, so the thread cannot miss it between testing its
      // condition and going to sleep. The block ends before the join, because run() needs the
      // mutex to reach its end.
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
      wake_.notify_one();
    }
    // main calls finish() for its result and the destructor calls it again; by then the thread is
    // no longer joinable and the second call only returns the same answer. After the join kept_
    // can be read without the lock.
    if (thread_.joinable()) thread_.join();
    return kept_;
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return hasPending_ || done_; });
      // Tests for a waiting copy rather than for done_, so that a copy handed over just before
      // finish() is still written before the thread ends.
      if (!hasPending_) return;
      std::vector<uint8_t> bytes = std::move(pending_);
      hasPending_ = false;
      // The lock is released for the disk write, so keep() can leave a newer copy meanwhile. The
      // loop finds it at the next wait, which returns at once when hasPending_ is set.
      lock.unlock();
      const int64_t start = monotonicNowNs();
      const bool saved = saveMemory(files_, path_, bytes);
      // Appended without the mutex. main asks for the report only after finish() has joined this
      // thread, and that order must stay.
      if (timing_) timing_->saveNs.push_back(monotonicNowNs() - start);
      lock.lock();
      // One failed save makes the result false for good, even when later saves succeed.
      kept_ = saved && kept_;
    }
  }

  FileSystem& files_;
  std::string path_;
  SimTiming* timing_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<uint8_t> pending_;
  bool hasPending_ = false;
  bool done_ = false;
  bool kept_ = true;
  std::thread thread_;  // last: it starts when everything above is ready
};

std::string hexByte(unsigned byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte & 0xFFu);
  return text;
}

// The model and range numbers of --new-codeplug, and the identification
// bytes of radios of each, for --list-models.
void listModels() {
  std::printf("MODEL  MODEL NUMBER    EXTERNAL EEPROM  RANGES  DESCRIPTION\n");
  for (size_t m = 1; m <= ModelTable.size(); ++m) {
    const RadioModel& row = ModelTable[m - 1];
    std::printf("%5zu  %-14s  %-15s  %-6s  %s\n", m, std::string(row.modelNumber).c_str(),
                row.memoryClass == MemoryClass::class0 ? "2 KiB" : "8 KiB",
                row.band == Band::vhf ? "1 2" : "3 4", std::string(row.description).c_str());
  }
  // The identification byte is the range's, with the synthesizer bit set
  // for a fast lock radio (a codeplug with OPT04 or OPT11 goes only there).
  std::printf("\nMODEL:RANGE  FREQUENCIES  --ident: STANDARD LOCK  FAST LOCK\n");
  for (size_t m = 1; m <= ModelTable.size(); ++m)
    for (size_t r = 1; r <= RangeTable.size(); ++r) {
      // The same test as in parseNewCodeplug, so the pairs listed here and those accepted there
      // stay in step.
      if (!rangeFitsModel(static_cast<int>(m), static_cast<int>(r))) continue;
      const unsigned ident = RangeTable[r - 1].rangeKey;
      std::printf("%9zu:%zu  %-11s  %22s  %s\n", m, r, std::string(RangeTable[r - 1].text).c_str(),
                  hexByte(ident).c_str(), hexByte(ident | kFastLockIdentBit).c_str());
    }
}

// "M:R" of --new-codeplug: an empty text when it is a model and a range of
// that model's band, else the refusal, which names what is accepted.
std::string parseNewCodeplug(const std::string& text, int& model, int& range) {
  char rest = 0;
  // The trailing %c catches surplus text: "4:4" converts two items and passes, "4:4x" converts
  // three and "4" only one, so both of these are refused.
  if (std::sscanf(text.c_str(), "%d:%d%c", &model, &range, &rest) != 2)
    return "'" + text + "' is not MODEL:RANGE, such as 4:4 (see --list-models)";
  // Must come before the range test, whose refusal dereferences findModel(model).
  if (!findModel(model))
    return "model " + std::to_string(model) + " is not one of 1 to 12 (see --list-models)";
  if (!rangeFitsModel(model, range)) {
    const bool vhf = findModel(model)->band == Band::vhf;
    return "model " + std::to_string(model) + " (" + std::string(findModel(model)->modelNumber) +
           ") takes range " + (vhf ? "1 or 2" : "3 or 4") + ", not " + std::to_string(range) +
           " (see --list-models)";
  }
  return "";
}

}  // namespace

// Goes from text to radio in a fixed order: read the options, convert them into `setup`, build the
// simulator, load its starting codeplug, then apply the options that override what was loaded.
// Only then does it listen and serve until the stop descriptor ends the loop. Bad usage returns 2;
// a file, codeplug or socket that fails returns 1.
int main(int argc, char** argv) {
  RadioSimSetup setup;
  std::string socketPath = portFileName(1), archivePath, memoryPath, identText, memoryText,
              versionText, newCodeplugText, timeScaleText, timingPath;
  std::vector<std::string> faultTexts;
  int newModel = 0, newRange = 0;
  std::vector<FaultRule> faults;
  int timeScale = 1;
  bool list = false;

  CommandLine line(
      "qtr5500-radiosim",
      "A Serial Link Adapter with a QTR5500 radio on its bus, behind a Unix socket that\n"
      "qtr5500 opens as COM1 or COM2: for training without a radio, and for tests.");
  std::string kinds;  // every fault the simulator knows, from its own table
  // Walks the fault numbers from 0 until faultName answers "?", so a new fault appears in the help
  // by itself, provided the numbers have no gaps.
  for (int k = 0; std::string(faultName(static_cast<SimFault>(k))) != "?"; ++k)
    kinds += std::string(k == 0 ? "" : " ") + faultName(static_cast<SimFault>(k));
  line.footer("Fault KINDs: " + kinds + ".\nSee qtr5500-radiosim(1).\n");
  // Builds the check for a numeric option; the maximum comes first. number(1000, 1) accepts 1 to
  // 1000, and for 0 the user reads "a number from 1 to 1000". The limits are captured by value
  // because the returned check outlives this call.
  auto number = [](unsigned long max, unsigned long min = 0) -> ValueCheck {
    return [max, min](const std::string& text) {
      unsigned long n = 0;
      return parseNumber(text, max, n) && n >= min
                 ? std::string()
                 : "a number from " + std::to_string(min) + " to " + std::to_string(max);
    };
  };
  line.option("--socket", socketPath, "listen here (default: COM1 in the working folder)",
              {"PATH"});
  line.option("--ident", identText,
              "radio identification byte: band, synthesizer, range (default 0x11)",
              {"BYTE", number(0xFF)});
  line.option("--memory", memoryText, "external EEPROM in KiB (default 8; an archive sets it)",
              {"2|8", [](const std::string& text) {
                 return text == "2" || text == "8" ? std::string()
                                                   : std::string("not 2 or 8: ") + text;
               }});
  line.option("--version", versionText, "radio software version (default 1.0.0)",
              {"A.B.C", [](const std::string& text) {
                 std::array<uint16_t, 3> v{};
                 return parseVersion(text, v) ? std::string() : std::string("not A.B.C: ") + text;
               }});
  line.option(
      "--serial", setup.serialNumber, "radio serial number, 10 characters (default 1234567890)",
      {"TEXT", [](const std::string& text) {
         return text.size() == 10 ? std::string() : std::string("not 10 characters: ") + text;
       }});
  line.option("--software", setup.softwareText, "radio software text, at most 7 characters",
              {"TEXT", [](const std::string& text) {
                 return text.size() <= 7 ? std::string() : std::string("longer than 7: ") + text;
               }});
  line.option("--archive", archivePath,
              "start with the codeplug of an archive file (default: a blank radio)", {"FILE"});
  line.option("--new-codeplug", newCodeplugText,
              "start with a new codeplug of model M and range R (see --list-models)", {"M:R"});
  line.option("--memory-file", memoryPath, "keep the radio's memory in FILE between runs",
              {"FILE"});
  line.option("--fault", faultTexts,
              "a fault on the bus: KIND, KIND:once, KIND:always or KIND@ADDRESS, and for\n"
              "late-echo and late-reply KIND:SHARE%,DELAYms (2%,15ms); repeatable",
              {"RULE"});
  line.option("--time-scale", timeScaleText, "run N times faster than a real adapter (tests only)",
              {"N", number(1000, 1)});
  line.option("--timing-report", timingPath, "at the end, write to FILE how late the simulator was",
              {"FILE"});
  line.flag("--list-models", list,
            "list the model and range numbers of --new-codeplug, with the --ident of a "
            "standard lock and of a fast lock radio of each");
  if (const std::optional<int> status = line.parse(argc, argv)) return *status;
  if (list) {
    listModels();
    return 0;
  }
  unsigned long n = 0;
  // The texts start empty, so a filled one means that the option was given. --serial writes
  // straight into `setup`, where a default may already stand, so the parser has to be asked
  // instead.
  const bool identGiven = !identText.empty(), memoryGiven = !memoryText.empty(),
             versionGiven = !versionText.empty(), serialGiven = line.given("--serial");
  // The check during the parse only accepted the text and threw its number away, so it is
  // converted again here.
  if (identGiven && parseNumber(identText, 0xFF, n)) setup.identByte = static_cast<uint8_t>(n);
  if (memoryGiven) setup.largeExternal = memoryText == "8";
  if (versionGiven) parseVersion(versionText, setup.version);
  if (!timeScaleText.empty() && parseNumber(timeScaleText, 1000, n))
    timeScale = static_cast<int>(n);
  if (!newCodeplugText.empty()) {
    // Checked after the parse, since the two numbers are needed as well as the verdict. The status
    // 2 matches what parse() returns for a refusal by default.
    const std::string refusal = parseNewCodeplug(newCodeplugText, newModel, newRange);
    if (!refusal.empty()) {
      std::fprintf(stderr, "qtr5500-radiosim: --new-codeplug: %s\n", refusal.c_str());
      return 2;
    }
  }
  for (const std::string& text : faultTexts) {
    FaultRule rule;
    if (!parseFaultRule(text, rule)) {
      std::fprintf(stderr, "qtr5500-radiosim: --fault: unknown fault: %s\n", text.c_str());
      return 2;
    }
    faults.push_back(rule);
  }

  PosixFileSystem files;
  RadioSimulator radio(setup);
  // Where the codeplug comes from: the kept memory, else an archive, else blank.
  std::string startPath = archivePath;
  FileInfo info;
  // A memory file that does not exist yet is no error: the first run starts from the archive, the
  // new codeplug or a blank radio. Once the file exists it wins over both options, so the same
  // command line can be repeated and carries on with the kept memory.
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
    // Editing is finished before the checksums are computed, so that they cover the final bytes,
    // and both come before the images are loaded into the radio.
    finishEditing(session);
    computeChecksums(session.image, session.memoryClass);
    radio.loadImages(session.image.internal.data(), session.image.external.data(),
                     layoutOf(session.memoryClass).externalSize);
    // Set whether or not --serial was given, with the default of `setup` if need be. For a loaded
    // file it is set only on request, so that the number in the file stands.
    radio.setSerialNumber(setup.serialNumber);
    // The third part of the version is kept in the internal memory, which the load has just
    // filled, so it is put in again afterwards: for 1.2.3 this writes the 3.
    if (versionGiven) radio.setRevisionWord(setup.version[2]);
    // Without --ident the radio identifies itself to match its new codeplug: the mask keeps only
    // the band and range bits of the model byte.
    if (!identGiven)
      radio.identByte =
          static_cast<uint8_t>(session.image.internal[InternalMap::kModelRange] & kBandRangeMask);
  }
  if (!startPath.empty()) {
    std::vector<uint8_t> bytes;
    const int error = files.readFile(startPath, bytes, kArchiveReadLimit);
    if (error != 0) return fail(startPath + ": " + std::strerror(error));
    std::string why;
    if (!loadArchiveIntoRadio(radio, bytes, why)) return fail(startPath + ": " + why);
    // The file decides the memory size, so --memory serves here as a cross-check: --memory 2 with
    // a file for 8 KiB ends with status 1 instead of cutting the data.
    if (memoryGiven && radio.external.size() != externalSize(setup.memoryClass()))
      return fail(startPath + " does not fit the --memory size");
    if (versionGiven) radio.setRevisionWord(setup.version[2]);
    if (serialGiven) radio.setSerialNumber(setup.serialNumber);
  }
  radio.faults = faults;
  radio.timeScale = timeScale;

  // Stop cleanly on a signal: the memory is kept and the socket removed.
  const int stopFd = stopSignalDescriptor();
  runAheadOfOrdinaryWork();

  RadioSimServer server(radio);
  std::unique_ptr<SimTiming> timing;
  if (!timingPath.empty()) {
    timing = std::make_unique<SimTiming>();
    server.timing = timing.get();
  }
  std::string error;
  if (!server.listenAt(socketPath, error)) return fail(error);
  std::fprintf(stderr, "qtr5500-radiosim: radio %02X, %zu KiB, version %u.%u.%u, listening at %s\n",
               radio.identByte, radio.external.size() / 1024, unsigned{radio.romVersion[0]},
               unsigned{radio.romVersion[1]},
               unsigned{readWord(radio.internal.data(), InternalMap::kRevisionWord)},
               socketPath.c_str());
  std::unique_ptr<MemoryKeeper> keeper;
  // Created only once the socket is listening, so a failure there ends the program without a
  // writer thread having been started.
  if (!memoryPath.empty()) keeper = std::make_unique<MemoryKeeper>(files, memoryPath, timing.get());
  server.serve(stopFd, [&] {
    // The copy is made here, before keep() passes it on, so the writer thread never reads `radio`
    // itself.
    if (keeper) keeper->keep(radioMemoryFile(radio));
  });
  // Called explicitly, not left to the destructor, because the result decides the exit status and
  // the report below needs the times of all saves.
  const bool kept = !keeper || keeper->finish();
  if (timing) {
    const std::string text = timing->report();
    const int error = writeFileAtomically(
        files, timingPath, timingPath + ".new",
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (error != 0) return fail(timingPath + ": " + std::strerror(error));
  }
  // Memory that could not be kept makes the run fail even though the serving itself ended
  // normally.
  return kept ? 0 : 1;
}
