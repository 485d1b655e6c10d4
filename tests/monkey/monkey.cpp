/*
 * Runs the whole program on generated keys, against a disk in memory, a simulated radio, a
 * counting printer and a virtual clock. Control turns on press(): whenever the program wants a
 * key, it first checks what the previous one left on the screen and on the disk, then chooses the
 * next. A run ends by an exception thrown through the program, which run() turns into the report.
 * When the program exits by itself, run() checks the end screen and starts it again with the same
 * disk, radio and printer.
 */
#include "monkey/monkey.h"

#include <cstdio>
#include <deque>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "base/identity.h"
#include "codeplug/description_text.h"
#include "codeplug/encode.h"
#include "codeplug/options.h"
#include "monkey/monkey_keys.h"
#include "monkey/save_watch.h"
#include "screens/program.h"
#include "shell/program_run.h"
#include "support/archive_codeplug.h"
#include "support/codeplug_builder.h"
#include "support/frame_check.h"
#include "support/memory_file_system.h"
#include "support/new_codeplug.h"
#include "support/screen_assert.h"
#include "support/source_files.h"
#include "transfer/archive_files.h"
#include "transfer/archive_format.h"
#include "transfer/radio_backup.h"
#include "transfer/radio_sim.h"
#include "transfer/sim_uart.h"
#include "tui/keys.h"

namespace qtr::test {

namespace {

// Thrown by press() when the agreed number of keys is used up. It has no base class, so a handler
// for std::exception does not take this normal end for a failure.
struct MonkeyDone {};
struct MonkeyFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The archive file of a codeplug, as SAVE writes it.
std::vector<uint8_t> archiveOf(CodeplugSession& s, const std::string& description) {
  // Both values go into the session's own image, so the caller's session is changed as well as
  // encoded.
  setDescriptionText(s.image.description, description);
  s.image.trailerWords = {kSoftwareVersion[0], kSoftwareVersion[1]};
  return testing::archiveBytes(s);
}

// A new codeplug as the model screen creates it, with options switched
// on as the OPTIONS screen does, left through the CHANGE/CREATE/VIEW menu.
std::vector<uint8_t> createdArchive(int model, int range, const std::string& description,
                                    void (*switchOn)(OptionSet&) = nullptr) {
  auto s = testing::newCodeplug(model, range);
  if (switchOn != nullptr) {
    // The snapshot has to come before switchOn; taken later, it would already hold the new values.
    takeOptionSnapshot(*s);
    switchOn(s->options);
    applyOptionChanges(*s);
  }
  finishEditing(*s);
  return archiveOf(*s, description);
}

// A VHF 128-mode codeplug with modes, zones and selectable lists filled in.
std::vector<uint8_t> filledArchive() {
  CodeplugSession s;
  testing::CodeplugShape shape;
  shape.modes = 24;
  shape.selectableCodes = 6;
  shape.selectableTones = 4;
  shape.seed = 7;
  testing::buildCodeplug(s, shape);
  s.image.internal[InternalMap::kModelRange] = 0x11;  // VHF dash mount, 136-162 MHz
  encodeImage(s.image, s.working, s.memoryClass);
  return archiveOf(s, "MONKEY FILLED 24 MODES");
}

// The order of the members matters: the terminal, the save watch and the ports refer to members
// declared above them. program_ comes after all of these, so it is destroyed before the things it
// works on.
class Monkey final : public KeySource {
 public:
  explicit Monkey(const MonkeySetup& setup)
      : setup_(setup), keys_(setup.seed), clock_(setup.limits), backend_(*this, setup.limits) {
    report_.seed = setup.seed;
  }

  MonkeyReport run();
  int press() override;
  bool pressesWhileBusy() override { return keys_.chance(150); }

 private:
  void prepareDisk();
  void restock();
  void troubleNowAndThen();
  void checkScreen();
  void checkSaves();
  void checkEndScreen();
  [[noreturn]] void fail(const std::string& what) { throw MonkeyFailure(what); }
  std::string failureText(const std::string& what) const;

  MonkeySetup setup_;
  MonkeyKeys keys_;
  WatchdogClock clock_;
  MonkeyBackend backend_;
  Terminal term_{backend_, clock_};
  MemoryFileSystem disk_;
  // The program gets files_, while the stock is put straight into disk_, so that only the
  // program's own saves are up for checking.
  SaveWatch files_{disk_};
  CountingPrinter printer_;
  RadioSimulator radio_{};
  SimulatedPorts ports_{radio_, clock_, 1};
  // Empty until the first start and built anew for each one. press() and the checks use it without
  // asking, so they may run only once run() has filled it.
  std::optional<Program> program_;
  MonkeyReport report_;
  // Zero means the title screen of the current start, where no frame is drawn yet.
  long pressesThisRun_ = 0;
  // True until the typed opening keys are used up, and never set again, so only the first start is
  // checked for its codeplug.
  bool startingGet_ = true;
  std::deque<std::string> lastKeys_;
  // One file under two names: fullName has the drive letter, as in "A:FLEET.qtr", and is resolved
  // by archivePath(); path is where the disk keeps it, as in "A/FLEET.QTR".
  struct StockFile {
    std::string fullName;
    std::string path;
    std::vector<uint8_t> bytes;
    bool valid;  // GET takes it
  };
  std::vector<StockFile> stock_;
};

// The archive files on drives C and A, made by the creation code; one
// that GET refuses, one from the fuzz corpus.
void Monkey::prepareDisk() {
  putShippedData(disk_);
  disk_.folders.insert("A");
  disk_.folders.insert("B");
  disk_.readOnlyFolders.insert("B");
  // Options that open the selectable lists, the ANI and other data screens
  // and, on a second codeplug, the dual singletone screen.
  const std::vector<uint8_t> fleet = createdArchive(2, 1, "MONKEY FLEET VHF 128", [](OptionSet& o) {
    o.OPT09 = o.OPT13 = o.OPT16 = o.OPT20 = true;
  });
  const std::vector<uint8_t> dual = createdArchive(
      8, 2, "MONKEY DUAL SINGLETONE", [](OptionSet& o) { o.OPT09 = o.OPT17 = o.OPT21 = true; });
  const std::vector<uint8_t> car12 = testing::archiveBytes(*testing::fleetCodeplug());
  const std::vector<uint8_t> filled = filledArchive();
  std::vector<uint8_t> broken = fleet;
  broken[0x40] ^= 0x5A;  // the internal checksum no longer fits
  const std::string truck = sourceFile("tests/fuzz/corpus/archive/large.qtr");
  stock_ = {
      {"C:FLEET.qtr", "FLEET.QTR", fleet, true},
      {"C:CAR12.qtr", "CAR12.qtr", car12, true},
      {"C:DUAL.qtr", "DUAL.QTR", dual, true},
      {"C:FILLED.qtr", "FILLED.QTR", filled, true},
      {"C:BROKEN.qtr", "BROKEN.QTR", broken, false},
      {"A:TRUCK.qtr", "A/TRUCK.QTR", {truck.begin(), truck.end()}, false},
      {"A:FLEET.qtr", "A/FLEET.QTR", fleet, true},
  };
  // A stock file that went bad would otherwise show up much later, as a puzzling failure in the
  // middle of the keys. Only the files marked valid are held to this.
  for (const StockFile& f : stock_) {
    CodeplugImage image;
    MemoryClass memoryClass{};
    const std::string refusal = archiveRefusal(f.bytes, image, memoryClass);
    if (f.valid && !refusal.empty())
      fail("the archive " + f.path + " made for the run is refused: " + refusal);
  }
  restock();
  std::string error;
  // Gives the radio a codeplug before the first key. restock() leaves the radio alone, so whatever
  // the keys program into it stays there for later starts.
  if (!loadArchiveIntoRadio(radio_, filled, error))
    fail("the radio refuses its codeplug: " + error);
}

// The files the keys deleted or renamed are copied in again, as a
// technician would before starting the program.
void Monkey::restock() {
  // Only missing files are put back. One that the program has saved over keeps its new contents.
  for (const StockFile& f : stock_)
    if (!disk_.has(archivePath(disk_, f.fullName))) disk_.put(f.path, f.bytes);
}

// Now and then the printer runs out of paper (or gets it back), and the
// radio answers one message wrongly.
void Monkey::troubleNowAndThen() {
  // This is a switch, not a single event: the printer stays out of paper until a later key happens
  // to turn it back. The chances are drawn from the same generator as the keys, so the seed
  // governs both.
  if (keys_.chance(300)) printer_.ready = !printer_.ready;
  // A new fault is added only when none is waiting, so at most one is pending.
  if (radio_.faults.empty() && keys_.chance(400)) {
    constexpr SimFault kinds[] = {
        SimFault::NoPower,       SimFault::EchoDiffers, SimFault::EchoStops, SimFault::WrongCheck,
        SimFault::WrongControl,  SimFault::ShortReply,  SimFault::NoReply,   SimFault::BusyStuck,
        SimFault::WriteRejected, SimFault::SlowReply,   SimFault::StrayBytes};
    FaultRule rule;
    rule.kind = kinds[keys_.below(static_cast<int>(std::size(kinds)))];
    rule.when = FaultWhen::Once;
    radio_.faults.push_back(rule);
    ++report_.radioFaults;
  }
  // Spent rules go after the test above, so a fault used up since the last key still holds back a
  // new one for this key.
  std::erase_if(radio_.faults, [](const FaultRule& r) { return r.spent; });
}

MonkeyReport Monkey::run() {
  try {
    prepareDisk();
  } catch (const MonkeyFailure& f) {
    // No key has been pressed yet, so the message goes in without the key list and the screen.
    report_.failure = f.what();
    return report_;
  }
  // The title screen, then GET/SAVE/PROGRAM, GET, the name, and Y to
  // "Is this the correct file?".
  keys_.typeFirst({' ', key::F3, key::F3, 'F', 'L', 'E', 'E', 'T', key::Enter, 'Y'});
  for (;;) {
    if (report_.starts > 0) restock();
    // Replaces the previous Program, and with it the session in memory. The ports must be set
    // again because the bus belongs to the new object.
    program_.emplace(term_, files_, printer_, clock_);
    program_->bus.ports = &ports_;
    pressesThisRun_ = 0;
    ++report_.starts;
    try {
      runProgram(*program_);
      ++report_.exits;
      // Stands inside the try block so that a failure found after the exit is reported like one
      // found at a key.
      checkEndScreen();
    } catch (const MonkeyDone&) {
      break;
    } catch (const MonkeyHang& h) {
      report_.failure = failureText(std::string("hang: ") + h.what());
      break;
    } catch (const MonkeyFailure& f) {
      // MonkeyFailure is also a std::exception, so this handler must stand before the general one,
      // which would label a failed check as an exception from the program.
      report_.failure = failureText(f.what());
      break;
    } catch (const std::exception& e) {
      report_.failure = failureText(std::string("exception: ") + e.what());
      break;
    }
  }
  report_.printJobs = printer_.jobs;
  report_.printedBytes = printer_.bytes;
  report_.radioLinks = radio_.linkCloses;
  report_.radioWrites = radio_.writesTaken;
  report_.beeps = backend_.beeps;
  report_.longestQuietNs = clock_.longestQuietNs;
  report_.mostClockReads = clock_.mostClockReads;
  report_.mostPresents = backend_.mostPresents;
  return report_;
}

// The checks come before the new key is chosen, because the screen and the files then show the
// finished effect of the key before it. The screen title is read before the key is returned, so
// the counts and the key list name the screen the key was pressed on.
int Monkey::press() {
  if (report_.keysPressed >= setup_.keys) throw MonkeyDone{};
  // The title screen comes before the frame.
  if (pressesThisRun_ > 0) {
    checkScreen();
    checkSaves();
  }
  if (startingGet_ && !keys_.typing()) {
    // The typed keys are used up and the program is asking again, so the last of them, the Y, has
    // been dealt with and the codeplug must be there.
    startingGet_ = false;
    if (!program_->session.haveCodeplug) fail("the GET of FLEET at the start left no codeplug");
  }
  clock_.keyPressed();
  backend_.keyPressed();
  // Trouble is made before the key is chosen, so a print or a radio transfer started by this very
  // key can already meet it.
  troubleNowAndThen();

  std::string title = pressesThisRun_ == 0 ? "(title screen)" : screenTitle(term_.grid());
  if (title.empty()) title = "(no title)";
  ++report_.screens[title];
  const Program& p = *program_;
  if (p.config.displayType != 0) ++report_.keysInColour;
  if (p.config.archiveDrive != 'C') ++report_.keysOnOtherDrive;
  if (!p.session.haveCodeplug) ++report_.keysWithoutCodeplug;
  // The archive names are passed as a function, so the folder is read only if the key chooser asks
  // for them. The range is 0 when there is no codeplug.
  const MonkeyView view{term_.grid(), p.session.haveCodeplug ? p.session.model.range : 0, [this] {
                          std::vector<std::string> names;
                          listArchiveNames(files_, program_->config.archiveDrive, names);
                          return names;
                        }};
  const int k = keys_.next(view);
  ++report_.keysPressed;
  ++pressesThisRun_;
  lastKeys_.push_back(keyName(k) + " [" + title + "]");
  // Keeps the last 40 keys: the 41st pushes out the oldest.
  if (lastKeys_.size() > 40) lastKeys_.pop_front();
  if (setup_.trace)
    std::cerr << report_.keysPressed << " " << keyName(k) << " [" << title << "] "
              << promptLine(term_, 1) << "\n";
  return k;
}

// The frame and the identification box as drawn at start-up, the cursor
// inside the screen.
void Monkey::checkScreen() {
  const std::string damage = frameDamage(term_, program_->attrs);
  if (!damage.empty()) fail("the frame or the identification box was written over: " + damage);
  const ScreenGrid& g = term_.grid();
  // The row just below the last one is accepted for a hidden cursor only; the same position with
  // the cursor shown is a failure. Columns have no such exception.
  if (g.col < 0 || g.col >= kScreenCols || g.row < 0 || g.row > kScreenRows ||
      (g.cursorVisible && g.row >= kScreenRows))
    fail("the cursor stands outside the screen at " + std::to_string(g.row) + "," +
         std::to_string(g.col) + (g.cursorVisible ? " (shown)" : " (hidden)"));
}

// Every archive file saved since the last key (by SAVE, or the backup of
// a radio read) is one GET takes, and holds the codeplug the program has
// in memory.
void Monkey::checkSaves() {
  // This has to run before the next key is handed out: an edit after the save would change the
  // session, and a correct file would no longer match it.
  for (const std::string& path : files_.takeSaved()) {
    if (!disk_.has(path)) fail("the archive file " + path + " was saved and is gone");
    const std::string& text = disk_.get(path);
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    CodeplugImage image;
    MemoryClass memoryClass{};
    const std::string refusal = archiveRefusal(bytes, image, memoryClass);
    if (!refusal.empty()) fail("GET refuses the archive file " + path + " just saved: " + refusal);
    const CodeplugSession& s = program_->session;
    // Encodes the session afresh and compares every byte, so a file that GET accepts but that
    // holds other data fails too.
    if (bytes != encodeArchive(s.image, s.memoryClass))
      fail("the archive file " + path + " just saved is not the codeplug in memory");
    // The conditional picks one of the two counters itself, and the increment applies to that one:
    // a file in the backup folder counts as a backup, any other as a save.
    ++(MemoryFileSystem::folderOf(path) == kBackupFolder ? report_.backupsChecked
                                                         : report_.savesChecked);
  }
}

// After the exit: a plain screen with the cursor shown at the top left.
void Monkey::checkEndScreen() {
  const ScreenGrid& g = term_.grid();
  if (g.row != 0 || g.col != 0 || !g.cursorVisible)
    fail("the cursor is not shown at the top left after the exit");
  // Character and attribute must both match, so a blank left in another colour fails as well.
  for (int r = 0; r < kScreenRows; ++r)
    for (const Cell& cell : g.cells[static_cast<size_t>(r)])
      if (!(cell == Cell{' ', kPlainAttribute})) fail("the screen is not plain after the exit");
}

// Called from the handlers in run(), after the program's calls have been unwound. The terminal
// belongs to Monkey and not to the program, so its grid still holds the screen as it stood at the
// failure.
std::string Monkey::failureText(const std::string& what) const {
  std::string text = "monkey seed " + std::to_string(setup_.seed) + ", key " +
                     std::to_string(report_.keysPressed) + ": " + what + "\n";
  text += "replay: make monkey SEED=" + std::to_string(setup_.seed) +
          " KEYS=" + std::to_string(report_.keysPressed) +
          " (QTR_MONKEY_TRACE=1 lists every key)\n";
  text += "last keys, oldest first, each with the screen it was pressed on:\n";
  for (const std::string& k : lastKeys_) text += "  " + k + "\n";
  text += "the screen:\n";
  for (int r = 0; r < kScreenRows; ++r) {
    // Row 5 gives " 5|", so the rows with one and two digits line up; three characters and the
    // closing zero fit well within the eight.
    char label[8];
    snprintf(label, sizeof label, "%2d|", r);
    text += label + screenRow(term_, r) + "|\n";
  }
  const ScreenGrid& g = term_.grid();
  text += "cursor " + std::to_string(g.row) + "," + std::to_string(g.col) +
          (g.cursorVisible ? " shown\n" : " hidden\n");
  return text;
}

}  // namespace

MonkeyReport runMonkey(const MonkeySetup& setup) {
  // Each call builds its own disk, radio, printer and clock, so one run leaves nothing behind in
  // these for the next.
  Monkey monkey(setup);
  return monkey.run();
}

std::string monkeyFigures(const MonkeyReport& r) {
  std::string text = "monkey seed " + std::to_string(r.seed) + ": " +
                     std::to_string(r.keysPressed) + " keys survived, program started " +
                     std::to_string(r.starts) + " times and left " + std::to_string(r.exits) +
                     " times\n";
  text += "  archive files saved and checked: " + std::to_string(r.savesChecked) +
          ", backups of radio reads checked: " + std::to_string(r.backupsChecked) +
          "; print jobs: " + std::to_string(r.printJobs) + " (" + std::to_string(r.printedBytes) +
          " bytes); radio links: " + std::to_string(r.radioLinks) +
          ", bytes programmed: " + std::to_string(r.radioWrites) +
          ", faults put on the bus: " + std::to_string(r.radioFaults) +
          "; beeps: " + std::to_string(r.beeps) + "\n";
  text += "  keys pressed in colour: " + std::to_string(r.keysInColour) +
          ", with an archive drive other than C: " + std::to_string(r.keysOnOtherDrive) +
          ", without a codeplug: " + std::to_string(r.keysWithoutCodeplug) + "\n";
  // Whole milliseconds, rounded down: 2999999 ns is shown as 2 ms.
  text += "  longest stretch between two keys: " + std::to_string(r.longestQuietNs / 1000000) +
          " ms of virtual time, " + std::to_string(r.mostClockReads) + " clock reads, " +
          std::to_string(r.mostPresents) + " screen updates\n";
  text += "  " + std::to_string(r.screens.size()) + " screens reached (keys pressed on each):\n";
  for (const auto& [title, count] : r.screens)
    text += "    " + title + ": " + std::to_string(count) + "\n";
  return text;
}

}  // namespace qtr::test
