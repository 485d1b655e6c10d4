// qtr5500-tool read, program and verify against the in-process radio on the
// virtual clock: what they write, what they leave in the radio, the shop
// log and the exit status.
#include "shell/tool_radio_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "codeplug/image.h"
#include "support/archive_codeplug.h"
#include "support/captured_stream.h"
#include "support/memory_file_system.h"
#include "support/new_codeplug.h"
#include "support/radiosim_process.h"
#include "transfer/archive_format.h"
#include "transfer/radio_sim.h"
#include "transfer/shop_log.h"
#include "transfer/sim_uart.h"

namespace qtr {
namespace {

// Runs the read, program and verify commands against a simulated radio and checks the exit status,
// the output, the shop log and the radio's memory. The fixture connects a radio that holds a new
// codeplug and puts the fleet codeplug in an in-memory file system; run() fills in the command and
// hands it with the machine to runRadioCommand(). The machine's callbacks take the place of the
// terminal and Ctrl-C, and a test replaces them to act at a chosen moment. A test that alters the
// radio's memory must copy the radio to before again, as radioUntouched() compares with that copy.
constexpr const char* kRadioSerial = "4471B00999";

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class ToolRadioTest : public ::testing::Test {
 protected:
  ToolRadioTest() {
    machine.out = out.file();
    machine.err = err.file();
    machine.canAsk = false;
    machine.catchInterrupts = [this](const InterruptRule& rule) { rules.push_back(rule); };
    // The count goes down before it is compared: 4 gives true at the fourth check and at no other,
    // while the initial -1 only moves further from 0.
    machine.interruptRequested = [this] { return --cancelChecksLeft == 0; };
    fleet = testing::fleetCodeplug();
    files.put("FLEET.qtr", testing::archiveBytes(*fleet));
    // The radio holds a new codeplug of the same model and range.
    connect(0x23, *testing::newCodeplug(3, 4));
  }

  // Replaces the radio in place, so ports goes on serving the new one. The order matters: editing
  // is finished before the checksums are computed, and both come before the images are loaded. The
  // serial number is set after loading because the internal image has a serial number field of its
  // own.
  void connect(uint8_t ident, CodeplugSession& holds, RadioSimSetup setup = {}) {
    setup.identByte = ident;
    setup.largeExternal = false;
    setup.serialNumber = kRadioSerial;
    radio = RadioSimulator(setup);
    finishEditing(holds);  // the image encoded as a saved codeplug's is
    computeChecksums(holds.image, holds.memoryClass);
    radio.loadImages(holds.image.internal.data(), holds.image.external.data(),
                     externalSize(holds.memoryClass));
    radio.setSerialNumber(kRadioSerial);
    radio.setRevisionWord(setup.version[2]);
    // Taken last, so the copy has the images, the serial number and the revision word that a
    // refused command must leave alone.
    before = radio;
  }

  // Sets four fields only. dryRun, noRead and acceptVersion keep what the test gave them, also
  // from one run to the next.
  int run(RadioAction action, const std::string& file, bool yes = false) {
    command.action = action;
    command.port = "COM1";
    command.file = file;
    command.yes = yes;
    return runRadioCommand(command, machine);
  }

  // The fleet codeplug as the radio holds it once programmed: its own serial
  // number and the checksums over it.
  CodeplugImage fleetInRadio() {
    CodeplugImage image = fleet->image;
    // Copies the ten characters without the terminating zero, replacing the file's 1234567890.
    // This comes before the checksums, which cover the serial number.
    std::copy_n(kRadioSerial, 10, image.internal.begin() + InternalMap::kSerialNumber);
    computeChecksums(image, MemoryClass::class0);
    return image;
  }
  // The radio's own memory sizes set the length compared, so an image must be at least that long,
  // and anything it has beyond that is not looked at.
  bool radioHolds(const CodeplugImage& image) const {
    return std::equal(radio.internal.begin(), radio.internal.end(), image.internal.begin()) &&
           std::equal(radio.external.begin(), radio.external.end(), image.external.begin());
  }
  // The write count is checked as well as the memory, since writing back the same bytes would
  // leave the memory equal.
  bool radioUntouched() const {
    return radio.writesTaken == 0 && radio.internal == before.internal &&
           radio.external == before.external;
  }
  // Returns the log without its header, or an empty string when no log was written. Calling
  // rfind() with position 0 tests only whether the log starts with the header.
  std::string logLines() const {
    if (!files.has(kShopLogFile)) return "";
    const std::string& log = files.get(kShopLogFile);
    EXPECT_EQ(log.rfind(kShopLogHeader, 0), 0u);
    return log.substr(kShopLogHeader.size());
  }
  std::vector<std::string> backups() const {
    std::vector<std::string> found;
    for (const auto& [path, bytes] : files.files)
      if (path.rfind("BACKUP/", 0) == 0) found.push_back(path);
    return found;
  }

  // Members are initialised in this order, and ports needs radio and clock, while machine needs
  // files, clock and ports. Keep each one below those it is built from.
  VirtualClock clock;
  test::MemoryFileSystem files;
  RadioSimulator radio, before;
  SimulatedPorts ports{radio, clock, 1};
  Captured out, err;
  ToolMachine machine{files, clock, &ports};
  std::vector<InterruptRule> rules;
  int cancelChecksLeft = -1;  // the Ctrl-C comes at this check; never when negative
  RadioCommand command;
  std::unique_ptr<CodeplugSession> fleet;
};

TEST_F(ToolRadioTest, ReadWritesTheArchiveTheBackupAndALogLine) {
  EXPECT_EQ(run(RadioAction::Read, "CAR12.qtr"), tool_exit::done) << err.text();
  ASSERT_TRUE(files.has("CAR12.qtr"));
  const std::string archive = files.get("CAR12.qtr");
  ASSERT_EQ(archive.size(), kArchiveSizeSmall);
  const std::vector<uint8_t> bytes(archive.begin(), archive.end());
  // The archive starts with the internal memory, and the external memory follows at kInternalSize.
  EXPECT_TRUE(std::equal(radio.internal.begin(), radio.internal.end(), bytes.begin()));
  EXPECT_TRUE(
      std::equal(radio.external.begin(), radio.external.end(), bytes.begin() + kInternalSize));
  ASSERT_EQ(backups().size(), 1u);
  EXPECT_EQ(files.get(backups()[0]), archive);
  // The virtual clock makes the starting time exact. The duration and the time of day in the
  // backup's name depend on how long the simulated transfer takes, so only their form is checked.
  EXPECT_TRUE(std::regex_match(
      logLines(), std::regex("2026-12-22T14:30:05\\+00:00,READ,COM1,4471B00999,QTR-DUS056-A00,"
                             "CAR12\\.qtr,done,[0-9]+\\.[0-9],BACKUP/4471B00999-20261222-"
                             "[0-9]{6}\\.qtr\n")))
      << logLines();
  EXPECT_TRUE(has(err.text(), "Reading the radio: 100%"));
}

TEST_F(ToolRadioTest, ProgramListsTheChangesWritesKeepsTheSerialNumberAndVerifies) {
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::done) << err.text();
  EXPECT_TRUE(radioHolds(fleetInRadio()));
  EXPECT_TRUE(has(out.text(), "mode 1 name: \"MODE 1  \" -> \"DISPATCH\"\n")) << out.text();
  // The file and the radio have different serial numbers, yet the list leaves this out because
  // programming keeps the radio's own.
  EXPECT_FALSE(has(out.text(), "serial number")) << out.text();
  EXPECT_FALSE(has(out.text(), "description")) << out.text();
  ASSERT_EQ(backups().size(), 1u);  // the radio as it was
  EXPECT_TRUE(has(logLines(), ",PROGRAM,COM1,4471B00999,QTR-DUS056-A00,FLEET.qtr,done,"));
  EXPECT_TRUE(has(err.text(), "Programming the radio: 100%"));
  EXPECT_TRUE(has(err.text(), "Verifying the radio: 100%"));

  // The radio holds the file now, but for its serial number: verify agrees.
  Captured out2;
  // A fresh stream, because out already holds the list of changes from programming and verify must
  // be shown to print nothing.
  machine.out = out2.file();
  EXPECT_EQ(run(RadioAction::Verify, "FLEET.qtr"), tool_exit::done) << err.text();
  EXPECT_EQ(out2.text(), "");
  EXPECT_TRUE(has(logLines(), ",VERIFY,COM1,4471B00999,QTR-DUS056-A00,FLEET.qtr,done,"));
}

TEST_F(ToolRadioTest, DryRunListsTheChangesAndWritesNothing) {
  command.dryRun = true;
  // Runs without yes and with nobody to ask: a dry run needs no consent, as it writes nothing.
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr"), tool_exit::done) << err.text();
  EXPECT_TRUE(has(out.text(), "mode 1 name: \"MODE 1  \" -> \"DISPATCH\"\n")) << out.text();
  EXPECT_TRUE(radioUntouched());
  EXPECT_TRUE(has(logLines(), ",PROGRAM,COM1,4471B00999,QTR-DUS056-A00,FLEET.qtr,dry run,"));
}

TEST_F(ToolRadioTest, RadioOfAnotherMakeIsRefusedBeforeTheListWithTheScreensWords) {
  // Each identification byte differs from the 0x23 that the fleet file fits, and each leads to a
  // different refusal.
  const struct {
    uint8_t ident;
    const char* error;
    const char* line;
  } cases[] = {
      {0x13, "Wrong band.", "Radio is VHF model."},
      {0x21, "Wrong frequency range.", "Radio has 403-430 MHz frequency range."},
      {0x2B, "Wrong synthesizer.", "Radio has FAST LOCK synthesizer."},
  };
  for (const auto& c : cases) {
    // Connecting again on each pass gives a new radio and a new copy in before, so one case cannot
    // affect the next. The two captures live for one pass only, so the machine's streams must be
    // set again before another run.
    connect(c.ident, *testing::newCodeplug(3, 4));
    Captured o, e;
    machine.out = o.file();
    machine.err = e.file();
    EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::refused) << c.error;
    EXPECT_TRUE(has(e.text(), c.error)) << e.text();
    EXPECT_TRUE(has(e.text(), c.line)) << e.text();
    EXPECT_EQ(o.text(), "") << c.error;  // no list of changes for a radio it cannot take
    EXPECT_TRUE(radioUntouched()) << c.error;
    EXPECT_TRUE(has(logLines(), std::string(",FLEET.qtr,") + c.error + ",")) << logLines();
  }
}

TEST_F(ToolRadioTest, VerifyNamesWhatDiffersFromTheFile) {
  ASSERT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::done) << err.text();
  testing::setFrequency(fleet->working.mode(1), Direction::transmit, 460.05);
  // The edit is in the working copy; finishing it carries the new frequency into the image that
  // archiveBytes() encodes.
  finishEditing(*fleet);
  files.put("OTHER.qtr", testing::archiveBytes(*fleet));
  Captured o;
  machine.out = o.file();
  EXPECT_EQ(run(RadioAction::Verify, "OTHER.qtr"), tool_exit::refused);
  // Here the file's value stands first and the radio's second. The list for programming runs the
  // other way, from what the radio holds to what the file brings.
  EXPECT_EQ(o.text(), "mode 1 transmit frequency: 460.0500 -> 460.0125\n");
  EXPECT_TRUE(has(logLines(), ",VERIFY,COM1,4471B00999,QTR-DUS056-A00,OTHER.qtr,differs,"));
}

TEST_F(ToolRadioTest, CtrlCStopsAReadBetweenBlocks) {
  cancelChecksLeft = 4;
  EXPECT_EQ(run(RadioAction::Read, "CAR12.qtr"), tool_exit::stopped);
  EXPECT_FALSE(files.has("CAR12.qtr"));
  // A stopped read leaves no partial result, neither the archive nor a backup.
  EXPECT_TRUE(backups().empty());
  // Stopped at a block's end: whole blocks only, fewer than the codeplug's ten.
  const uint32_t blockReads = radio.readsAnswered - 14;  // less the identification reads
  EXPECT_EQ(blockReads % kBlockSize, 0u);
  // The subtraction is unsigned, so fewer than 14 answered reads would wrap to a huge number and
  // fail here.
  EXPECT_LT(blockReads, 10u * kBlockSize);
  // The serial number is known from the identification, but the model field stays empty because
  // the codeplug was not read to its end.
  EXPECT_TRUE(has(logLines(), ",READ,COM1,4471B00999,,CAR12.qtr,stopped,"));
  ASSERT_FALSE(rules.empty());
  EXPECT_EQ(rules.back().pressesToStop, 1);
}

TEST_F(ToolRadioTest, WhileWritingCtrlCTakesASecondPressAndSaysWhatTheRadioHolds) {
  // The presses are counted by the platform's rule; here the write phase's
  // rule is looked at, and a stop in that phase told.
  int checks = 0;
  machine.interruptRequested = [&] {
    // The tests run left to right, so checks counts only while the two-press rule is the latest
    // one armed. The stop therefore comes at the third check of the write phase, however many
    // checks the first read made.
    return !rules.empty() && rules.back().pressesToStop == 2 && ++checks == 3;
  };
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::stopped);
  ASSERT_FALSE(rules.empty());
  EXPECT_EQ(rules.back().pressesToStop, 2);
  EXPECT_EQ(rules.back().windowNs, 5'000'000'000LL);
  EXPECT_TRUE(has(rules.back().firstNotice, "partly written codeplug"));
  EXPECT_TRUE(radio.writesTaken > 0);
  EXPECT_TRUE(has(err.text(), "the radio holds a partly written codeplug.")) << err.text();
  EXPECT_TRUE(has(logLines(), ",PROGRAM,COM1,4471B00999,QTR-DUS056-A00,FLEET.qtr,stopped,"));
}

TEST_F(ToolRadioTest, AnotherRadioConnectedAfterTheFirstReadIsNotWritten) {
  // The phases arm their Ctrl-C rules: the tool, the first read, then the
  // program's link, when the technician has swapped the radios.
  machine.catchInterrupts = [this](const InterruptRule& rule) {
    rules.push_back(rule);
    if (rules.size() == 3) {
      radio.setSerialNumber("4471C00555");
      // The new serial number changes the radio's memory, so the copy is taken again; otherwise
      // radioUntouched() would report the swap as a write.
      before = radio;
    }
  };
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::refused);
  EXPECT_TRUE(radioUntouched());
  EXPECT_TRUE(has(err.text(), "another radio (4471C00555)")) << err.text();
  // The log line names the radio found at the second connection, not the one read first.
  EXPECT_TRUE(has(logLines(), ",PROGRAM,COM1,4471C00555,QTR-DUS056-A00,FLEET.qtr,another radio,"));
}

TEST_F(ToolRadioTest, OnATerminalTheQuestionComesAfterTheList) {
  machine.canAsk = true;
  machine.ask = [this](const char* question) {
    // These checks run inside the command, at the moment of asking, when the list must be out and
    // nothing written.
    EXPECT_STREQ(question, "Program this radio? [y/N] ");
    EXPECT_TRUE(has(out.text(), "mode 1 name: "));  // the list is out before the question
    EXPECT_EQ(radio.writesTaken, 0u);
    return true;
  };
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr"), tool_exit::done) << err.text();
  EXPECT_TRUE(radioHolds(fleetInRadio()));
}

TEST_F(ToolRadioTest, NoToTheQuestionWritesNothing) {
  machine.canAsk = true;
  machine.ask = [](const char*) { return false; };
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr"), tool_exit::stopped);
  EXPECT_TRUE(radioUntouched());
  // Declining gives the same exit status as Ctrl-C, but the log tells them apart: "not programmed"
  // here, "stopped" there.
  EXPECT_TRUE(has(logLines(), ",FLEET.qtr,not programmed,"));
}

TEST_F(ToolRadioTest, OffATerminalProgrammingNeedsYes) {
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr"), tool_exit::badInput);
  // The refusal comes before any exchange with the radio.
  EXPECT_EQ(radio.readsAnswered, 0u);
  EXPECT_TRUE(has(err.text(), "--yes"));
}

TEST_F(ToolRadioTest, NoReadProgramsWithoutListOrBackup) {
  command.noRead = true;
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::done) << err.text();
  // Even without a first read, the radio's own serial number is kept and not overwritten by the
  // file's.
  EXPECT_TRUE(radioHolds(fleetInRadio()));
  EXPECT_EQ(out.text(), "");
  EXPECT_TRUE(backups().empty());
  EXPECT_TRUE(has(err.text(), "--no-read"));
}

TEST_F(ToolRadioTest, RadioVersionThatDoesNotFitIsRefusedUnlessAccepted) {
  RadioSimSetup later;
  later.version = {2, 0, 0};
  connect(0x23, *testing::newCodeplug(3, 4), later);
  EXPECT_EQ(run(RadioAction::Read, "CAR12.qtr"), tool_exit::refused);
  EXPECT_FALSE(files.has("CAR12.qtr"));
  EXPECT_TRUE(has(err.text(), "Radio is INCOMPATIBLE with this Field Programming Tool version."));
  EXPECT_TRUE(has(err.text(), "2-0-0")) << err.text();
  // The same radio is read again with only this flag changed, so the flag alone accounts for the
  // different result.
  command.acceptVersion = true;
  EXPECT_EQ(run(RadioAction::Read, "CAR12.qtr"), tool_exit::done) << err.text();
  EXPECT_TRUE(files.has("CAR12.qtr"));
}

TEST_F(ToolRadioTest, BusFailureIsStatusThreeWithItsMessage) {
  radio.faults.push_back(FaultRule{SimFault::NoPower});
  EXPECT_EQ(run(RadioAction::Verify, "FLEET.qtr"), tool_exit::busFailure);
  EXPECT_TRUE(has(err.text(), "qtr5500-tool: COM1: Serial Bus Failure. Power fault.\n"));
  // The serial number and model fields are empty because the fault came before the radio could be
  // identified.
  EXPECT_TRUE(has(logLines(), ",VERIFY,COM1,,,FLEET.qtr,Serial Bus Failure. Power fault.,"));
}

TEST_F(ToolRadioTest, FilesThatCannotBeReadOrWrittenAreStatusTwo) {
  EXPECT_EQ(run(RadioAction::Program, "MISSING.qtr", true), tool_exit::badInput);
  // Must be checked before the next run, which does read the radio.
  EXPECT_EQ(radio.readsAnswered, 0u);
  // The folder exists but takes no new file, so the radio is read in full and only writing the
  // archive fails. That is why the log line has both serial number and model.
  files.readOnlyFolders.insert("OUT");
  files.folders.insert("OUT");
  EXPECT_EQ(run(RadioAction::Read, "OUT/CAR12.qtr"), tool_exit::badInput);
  EXPECT_TRUE(has(logLines(),
                  ",READ,COM1,4471B00999,QTR-DUS056-A00,OUT/CAR12.qtr,"
                  "archive file not written,"));
}

TEST_F(ToolRadioTest, LogThatCannotBeWrittenIsToldAndTheResultStands) {
  // The log has to exist already for the read-only mark on the file to stop the command from
  // adding to it.
  files.put(kShopLogFile, std::string(kShopLogHeader));
  files.readOnlyFiles.insert(kShopLogFile);
  ASSERT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::done) << err.text();
  EXPECT_TRUE(has(err.text(), "qtr5500-tool: qtr5500.log: Shop log qtr5500.log not written."))
      << err.text();
  EXPECT_TRUE(radioHolds(fleetInRadio()));
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

// The time left goes at the pace of the blocks: a question that waited ten
// minutes before the first block does not count.
TEST_F(ToolRadioTest, TimeLeftIsAtThePaceOfTheBlocks) {
  machine.canAsk = true;
  // Needed for the time left to appear at all, as progress off a terminal gives percentages only.
  machine.progressInPlace = true;
  machine.ask = [this](const char*) {
    // Ten minutes. Were they counted, 10 % done would give about 90 minutes left, far above the
    // limit of two checked below.
    clock.advanceNs(600'000'000'000LL);
    return true;
  };
  ASSERT_EQ(run(RadioAction::Program, "FLEET.qtr"), tool_exit::done) << err.text();
  const std::string text = err.text();
  const std::regex programming("Programming the radio +[0-9]+%   ([0-9]+):([0-9]{2}) left");
  int lines = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), programming);
       it != std::sregex_iterator(); ++it, ++lines)
    EXPECT_LT(std::stoi((*it)[1]), 2) << (*it)[0];  // a 2 KiB write takes about a minute
  // Without a single match the loop would check nothing and the test would pass, so at least one
  // line is required.
  EXPECT_GT(lines, 0) << text;
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

TEST_F(ToolRadioTest, ArchiveOfAVersionThatDoesNotFitIsRefusedUnlessAccepted) {
  // The fleet file has {1, 0} here; the raised first word is what makes the archive not fit.
  fleet->image.trailerWords = {2, 0};  // made by a later program
  files.put("LATER.qtr", testing::archiveBytes(*fleet));
  EXPECT_EQ(run(RadioAction::Program, "LATER.qtr", true), tool_exit::refused);
  EXPECT_TRUE(has(err.text(), "Archive file is INCOMPATIBLE with this")) << err.text();
  // The file is judged before the radio is read.
  EXPECT_EQ(radio.readsAnswered, 0u);
  command.acceptVersion = true;
  EXPECT_EQ(run(RadioAction::Program, "LATER.qtr", true), tool_exit::done) << err.text();
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

TEST_F(ToolRadioTest, BusFailureWhileWritingSaysWhatTheRadioHolds) {
  // The radio refuses the write of one byte of its second external block.
  radio.faults.push_back(FaultRule{SimFault::WriteRejected, FaultWhen::AtAddress, 0x4100});
  command.noRead = true;
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::busFailure);
  EXPECT_TRUE(has(err.text(), "qtr5500-tool: COM1: the radio holds a partly written codeplug."))
      << err.text();
  // Shows that writing had begun before the fault, which is what makes the message about a partly
  // written codeplug true.
  EXPECT_GT(radio.writesTaken, 0u);
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

// A list that cannot be written: a dry run (whose result it is) is bad
// output; a program goes on and its radio stays programmed.
TEST_F(ToolRadioTest, ListThatCannotBeWritten) {
  // This Linux device opens normally, but every write to it fails with "No space left on device".
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  machine.out = full;
  command.dryRun = true;
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr"), tool_exit::badInput);
  EXPECT_TRUE(has(err.text(), "qtr5500-tool: standard output: No space left on device"))
      << err.text();
  EXPECT_TRUE(radioUntouched());
  command.dryRun = false;
  // A stream's error mark stays set until cleared; the second run must meet its own failure and
  // not the one left by the dry run.
  std::clearerr(full);
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::done) << err.text();
  EXPECT_TRUE(radioHolds(fleetInRadio()));
  // Closed only after the last run, because machine.out points to this stream until then.
  std::fclose(full);
}

// Names from the command line never reach the terminal raw.
TEST_F(ToolRadioTest, FileNamesAreShownSafely) {
  // The hexadecimal escape ends at the bracket, so the name holds one ESC byte followed by [2J.
  // The message must show that byte as the four characters \x1B.
  EXPECT_EQ(run(RadioAction::Verify, "BAD\x1b[2J.qtr"), tool_exit::badInput);
  EXPECT_TRUE(has(err.text(), "qtr5500-tool: BAD\\x1B[2J.qtr: ")) << err.text();
  EXPECT_FALSE(has(err.text(), "\x1b"));
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

TEST_F(ToolRadioTest, PortThatIsNotThereIsABusFailure) {
  test::TempFolder dir;
  // With no opener given, the command opens the port by its name. The path lies in a new temporary
  // folder, so nothing can be there.
  machine.ports = nullptr;  // the port named in the command
  command.action = RadioAction::Verify;
  command.port = dir.file("NOTHING");
  command.file = "FLEET.qtr";
  // Called directly because run() would set the port back to COM1.
  EXPECT_EQ(runRadioCommand(command, machine), tool_exit::busFailure);
  EXPECT_TRUE(has(err.text(), ": Serial port " + dir.file("NOTHING") + " not found.\n"))
      << err.text();
  EXPECT_TRUE(has(logLines(), ",VERIFY," + dir.file("NOTHING") + ",,,FLEET.qtr,Serial port "));
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

TEST_F(ToolRadioTest, RadioWithoutAValidSerialNumberIsNotWritten) {
  // It has the right length of ten characters, so the refusal can only be due to the characters
  // themselves.
  radio.setSerialNumber("4471b 0099");  // a lower-case letter and a space
  before = radio;
  command.noRead = true;
  EXPECT_EQ(run(RadioAction::Program, "FLEET.qtr", true), tool_exit::refused);
  EXPECT_TRUE(has(err.text(), "Radio has invalid serial number.")) << err.text();
  EXPECT_TRUE(has(err.text(), "nameplate")) << err.text();
  EXPECT_TRUE(radioUntouched());
}

}  // namespace
}  // namespace qtr
