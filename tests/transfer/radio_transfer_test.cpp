// The radio transfer without a screen: read, program and verify against the
// in-process simulated radio, on a virtual clock, with no terminal.
#include "transfer/radio_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "codeplug/archive_identity.h"
#include "codeplug/encode.h"
#include "codeplug/image.h"
#include "codeplug/model_table.h"
#include "codeplug/post_load.h"
#include "support/codeplug_builder.h"
#include "transfer/radio_checks.h"
#include "transfer/radio_sim.h"
#include "transfer/sim_uart.h"

namespace qtr {
namespace {

constexpr uint8_t kUhf440 = 0x23;  // UHF, 440-470 MHz, standard lock

// A complete codeplug for a radio of identification byte `modelRange`.
void makeCodeplug(CodeplugSession& s, MemoryClass memoryClass, uint8_t modelRange,
                  const std::string& serial) {
  testing::CodeplugShape shape;
  shape.memoryClass = memoryClass;
  shape.modes = 6;
  shape.zones = memoryClass == MemoryClass::class0 ? 8 : 24;
  testing::buildCodeplug(s, shape);
  s.image.internal[InternalMap::kModelRange] = modelRange;
  ASSERT_FALSE(encodeImage(s.image, s.working, memoryClass).has_value());
  setSerialNumber(s.image, serial);
  computeChecksums(s.image, memoryClass);
  s.model = identifyModel(s.image, s.memoryClass);
}

class RadioTransferTest : public ::testing::Test {
 protected:
  RadioTransferTest() { bus.ports = &ports; }

  // A radio of the given size holding a codeplug of its own.
  void connectRadio(MemoryClass memoryClass, const std::string& serial = "7Q4410ABCZ") {
    RadioSimSetup setup;
    setup.identByte = kUhf440;
    setup.largeExternal = memoryClass == MemoryClass::class1;
    setup.serialNumber = serial;
    radio = RadioSimulator(setup);
    CodeplugSession s;
    makeCodeplug(s, memoryClass, kUhf440, "0000000000");
    radio.loadImages(s.image.internal.data(), s.image.external.data(), externalSize(memoryClass));
    radio.setSerialNumber(serial);
  }
  bool radioHolds(const CodeplugImage& image) const {
    return std::equal(radio.internal.begin(), radio.internal.end(), image.internal.begin()) &&
           std::equal(radio.external.begin(), radio.external.end(), image.external.begin());
  }
  // A session emptied as a read starts.
  static CodeplugSession emptySession() {
    CodeplugSession s;
    resetSession(s, {kProgramVersion.first, kProgramVersion.second});
    return s;
  }

  VirtualClock clock;
  RadioSimulator radio;
  SimulatedPorts ports{radio, clock, 1};
  SerialBus bus;
  RadioLink link{bus, clock, 1};
};

struct SizeCase {
  MemoryClass memoryClass;
  int blocks;
  int marks;  // marks of the external EEPROM's first two blocks
};

class ReadSize : public RadioTransferTest, public ::testing::WithParamInterface<SizeCase> {};

// Every block once, progress after each, the bar's marks adding up to the
// 60 a complete transfer fills, and the image accepted as the codeplug.
TEST_P(ReadSize, ReadsBothEepromsIntoTheSession) {
  const SizeCase c = GetParam();
  connectRadio(c.memoryClass);
  CodeplugSession s = emptySession();
  std::vector<TransferProgress> seen;
  std::vector<TransferStage> stages;
  TransferHooks hooks;
  hooks.progress = [&](const TransferProgress& p) { seen.push_back(p); };
  hooks.stage = [&](TransferStage st) { stages.push_back(st); };

  const TransferResult r = readRadio(link, s, hooks);
  ASSERT_TRUE(r.ok()) << r.message.line1;
  // Link-open, the identification, the blocks, link-close: each message once.
  const uint64_t messages = 1 + 14 + 256u * c.blocks + 1;
  EXPECT_EQ(bus.totals().messagesNeeded, messages);
  EXPECT_EQ(bus.totals().messagesSent, messages);
  EXPECT_TRUE(s.haveCodeplug);
  EXPECT_EQ(s.memoryClass, c.memoryClass);
  EXPECT_TRUE(radioHolds(s.image));
  EXPECT_EQ(serialNumberText(s.image), "7Q4410ABCZ");
  EXPECT_EQ(s.radio.identByte, kUhf440);
  EXPECT_EQ(r.bytesDone, 256 * c.blocks);
  EXPECT_FALSE(radio.linked);
  EXPECT_FALSE(ports.isOpen());

  ASSERT_EQ(seen.size(), static_cast<size_t>(c.blocks));
  int marks = 0;
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].bytesDone, 256 * static_cast<int>(i + 1));
    marks += seen[i].marks;
  }
  EXPECT_EQ(marks, 60);
  EXPECT_EQ(seen[2].marks + seen[3].marks, c.marks);
  EXPECT_EQ(seen.back().bytesTotal, 256 * c.blocks);
  EXPECT_EQ(seen.back().eeprom, Eeprom::External);
  EXPECT_EQ(seen.back().block, c.blocks - 3);
  const std::vector<TransferStage> expected{TransferStage::LinkOpen, TransferStage::Identification,
                                            TransferStage::VersionCheck, TransferStage::Blocks,
                                            TransferStage::Accept};
  EXPECT_EQ(stages, expected);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, ReadSize,
                         ::testing::Values(SizeCase{MemoryClass::class0, 10, 12},
                                           SizeCase{MemoryClass::class1, 34, 3}));

// The cancel check is asked before each block; a stop leaves the session as
// a failed read does: no codeplug, the image as far as it was read, the
// link closed.
TEST_F(RadioTransferTest, CancelBetweenBlocksLeavesTheSessionAsAFailedRead) {
  connectRadio(MemoryClass::class1);
  CodeplugSession cancelled = emptySession();
  int asked = 0;
  TransferHooks hooks;
  hooks.cancel = [&] { return ++asked == 4; };  // before the fourth block
  const TransferResult r = readRadio(link, cancelled, hooks);
  EXPECT_EQ(r.end, TransferEnd::Cancelled);
  EXPECT_EQ(r.stage, TransferStage::Blocks);
  EXPECT_EQ(r.bytesDone, 3 * 256);
  EXPECT_TRUE(r.message.line1.empty());
  EXPECT_FALSE(cancelled.haveCodeplug);
  EXPECT_FALSE(radio.linked);
  EXPECT_EQ(radio.linkCloses, 1u);

  // The same read failing on the bus in the fourth block's first byte.
  connectRadio(MemoryClass::class1);
  radio.faults.push_back(FaultRule{SimFault::NoReply, FaultWhen::AtAddress, 0x4100});
  CodeplugSession failed = emptySession();
  const TransferResult f = readRadio(link, failed);
  EXPECT_EQ(f.end, TransferEnd::BusFailure);
  EXPECT_EQ(f.busCode, bus::noReply);
  EXPECT_EQ(f.message.line1, "Serial Bus Failure. Bus timeout.");
  EXPECT_FALSE(failed.haveCodeplug);
  EXPECT_EQ(cancelled.image.internal, failed.image.internal);
  EXPECT_EQ(cancelled.image.external, failed.image.external);
  EXPECT_EQ(cancelled.memoryClass, failed.memoryClass);
}

TEST_F(RadioTransferTest, ProgramThenVerify) {
  connectRadio(MemoryClass::class0, "1234567890");
  CodeplugSession s;
  makeCodeplug(s, MemoryClass::class0, kUhf440, "9999999999");
  // The idle hook between the bytes of each block: 255 times a block.
  int idles = 0;
  TransferHooks hooks;
  hooks.idle = [&] { ++idles; };
  const TransferResult p = programRadio(link, s, hooks);
  ASSERT_TRUE(p.ok()) << p.message.line1;
  EXPECT_EQ(idles, 10 * 255);
  EXPECT_FALSE(bus.stopCheck) << "only for the blocks";
  EXPECT_EQ(p.written, WritePhase::Complete);
  EXPECT_EQ(serialNumberText(s.image), "1234567890") << "the radio keeps its own";
  EXPECT_TRUE(radioHolds(s.image));
  EXPECT_EQ(radio.writesTaken, 2560u);
  EXPECT_EQ(bus.settleTime, kSmallExternalSettle);

  idles = 0;
  const TransferResult v = verifyRadio(link, s, hooks);
  EXPECT_TRUE(v.ok()) << v.message.line1;
  EXPECT_EQ(v.bytesDone, 2560);
  EXPECT_EQ(idles, 10 * 255);
  EXPECT_FALSE(radio.linked);
}

TEST_F(RadioTransferTest, VerifyNamesTheFirstAddressThatDiffers) {
  struct Case {
    uint16_t address;
    Eeprom eeprom;
    const char* message;
  };
  const Case cases[] = {
      {0xB7A1, Eeprom::Internal, "Verification error in internal EEPROM."},
      {0x5123, Eeprom::External, "Verification error in external EEPROM."},
  };
  for (const Case& c : cases) {
    connectRadio(MemoryClass::class1);
    CodeplugSession s = emptySession();
    ASSERT_TRUE(readRadio(link, s).ok());
    const uint16_t offset =
        c.eeprom == Eeprom::Internal ? c.address - kInternalBase : c.address - kExternalBase;
    (c.eeprom == Eeprom::Internal ? radio.internal[offset] : radio.external[offset]) ^= 0x40;
    const TransferResult v = verifyRadio(link, s);
    EXPECT_EQ(v.end, TransferEnd::Differs);
    EXPECT_EQ(v.differsAt, c.address);
    EXPECT_EQ(v.differsIn, c.eeprom);
    EXPECT_EQ(v.message.line1, c.message);
    EXPECT_FALSE(radio.linked);
  }
}

// A verify can stop within a block; the bus stop check is gone afterwards.
TEST_F(RadioTransferTest, VerifyStopsWithinABlock) {
  connectRadio(MemoryClass::class0);
  CodeplugSession s = emptySession();
  ASSERT_TRUE(readRadio(link, s).ok());
  const uint32_t before = radio.readsAnswered;
  int asked = 0;
  TransferHooks hooks;
  hooks.stopNow = [&] { return ++asked == 300; };
  const TransferResult v = verifyRadio(link, s, hooks);
  EXPECT_EQ(v.end, TransferEnd::Cancelled);
  EXPECT_EQ(v.bytesDone, 256) << "the first block only";
  EXPECT_EQ(radio.readsAnswered - before, 256u + 300u - 255u);
  EXPECT_FALSE(radio.linked);
  EXPECT_FALSE(bus.stopCheck);
}

// A hook that throws (a terminal that has gone) still leaves the link closed.
TEST_F(RadioTransferTest, HookThatThrowsLeavesTheLinkClosed) {
  connectRadio(MemoryClass::class0);
  CodeplugSession s = emptySession();
  TransferHooks hooks;
  hooks.progress = [](const TransferProgress&) { throw std::runtime_error("gone"); };
  EXPECT_THROW(readRadio(link, s, hooks), std::runtime_error);
  EXPECT_FALSE(radio.linked);
  EXPECT_EQ(radio.linkCloses, 1u);
  EXPECT_FALSE(ports.isOpen());
}

// What a program reached tells what the radio holds.
TEST_F(RadioTransferTest, ProgramSaysHowFarTheWriteGot) {
  struct Case {
    const char* name;
    int cancelBefore;   // block number (from 1) whose cancel check says stop, 0 never
    uint16_t rejectAt;  // a write rejected at this address, 0 none
    TransferEnd end;
    WritePhase written;
    uint32_t writesTaken;
  };
  const Case cases[] = {
      {"cancel before the first block", 1, 0, TransferEnd::Cancelled, WritePhase::NotStarted, 0},
      {"cancel before the fourth block", 4, 0, TransferEnd::Cancelled, WritePhase::Partial, 768},
      {"bus failure in the external EEPROM", 0, 0x4123, TransferEnd::BusFailure,
       WritePhase::Partial, 512 + 0x123},
  };
  for (const Case& c : cases) {
    connectRadio(MemoryClass::class0);
    if (c.rejectAt != 0)
      radio.faults.push_back(FaultRule{SimFault::WriteRejected, FaultWhen::AtAddress, c.rejectAt});
    CodeplugSession s;
    makeCodeplug(s, MemoryClass::class0, kUhf440, "9999999999");
    int asked = 0;
    TransferHooks hooks;
    hooks.cancel = [&] { return ++asked == c.cancelBefore; };
    const TransferResult r = programRadio(link, s, hooks);
    EXPECT_EQ(r.end, c.end) << c.name;
    EXPECT_EQ(r.written, c.written) << c.name;
    EXPECT_EQ(radio.writesTaken, c.writesTaken) << c.name;
    EXPECT_FALSE(radio.linked) << c.name;
  }
}

// The checks with the link open: each refusal names itself, writes nothing
// and gives its words.
TEST_F(RadioTransferTest, RefusalsBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    uint8_t codeplugByte;
    const char* radioSerial;
    bool versionLater;
    bool answerVersion;
    const char* typedSerial;  // nullptr: no serial-number hook
    Refusal refusal;
    const char* line1;
  };
  const Case cases[] = {
      {"band", 0x12, "1234567890", false, false, nullptr, Refusal::Band, "Wrong band."},
      {"range", 0x24, "1234567890", false, false, nullptr, Refusal::Range,
       "Wrong frequency range."},
      {"synthesizer", 0x2B, "1234567890", false, false, nullptr, Refusal::Synthesizer,
       "Wrong synthesizer."},
      {"version declined", kUhf440, "1234567890", true, false, nullptr, Refusal::Version,
       kRadioIncompatible},
      {"no serial number", kUhf440, "12345 7890", false, false, nullptr, Refusal::SerialNumber,
       kInvalidSerialNumber},
      {"serial number incomplete", kUhf440, "12345 7890", false, false, "12345",
       Refusal::SerialNumber, kInvalidSerialNumber},
  };
  for (const Case& c : cases) {
    connectRadio(MemoryClass::class0, c.radioSerial);
    if (c.versionLater) radio.romVersion = {9, 0};
    CodeplugSession s;
    makeCodeplug(s, MemoryClass::class0, c.codeplugByte, "9999999999");
    TransferHooks hooks;
    int asked = 0;
    hooks.proceedDespiteVersionWarning = [&](const VersionWarning& w) {
      ++asked;
      EXPECT_EQ(w.found, (SoftwareVersion{9, 0, 0}));
      EXPECT_EQ(w.program, kProgramVersion);
      return c.answerVersion;
    };
    if (c.typedSerial != nullptr) hooks.serialNumber = [&] { return std::string(c.typedSerial); };
    const TransferResult r = programRadio(link, s, hooks);
    EXPECT_EQ(r.end, TransferEnd::Refused) << c.name;
    EXPECT_EQ(r.refusal, c.refusal) << c.name;
    EXPECT_EQ(r.message.line1, c.line1) << c.name;
    EXPECT_EQ(r.written, WritePhase::NotStarted) << c.name;
    EXPECT_EQ(asked, c.versionLater ? 1 : 0) << c.name;
    EXPECT_EQ(r.details.empty(),
              c.refusal == Refusal::Version || c.refusal == Refusal::SerialNumber)
        << c.name;
    EXPECT_EQ(radio.writesTaken, 0u) << c.name;
    EXPECT_FALSE(radio.linked) << c.name;
  }
}

TEST_F(RadioTransferTest, SerialNumberFromTheHookAndVersionWarningAccepted) {
  connectRadio(MemoryClass::class0, "12345 7890");
  radio.romVersion = {1, 2};
  CodeplugSession s;
  makeCodeplug(s, MemoryClass::class0, kUhf440, "9999999999");
  TransferHooks hooks;
  hooks.proceedDespiteVersionWarning = [](const VersionWarning&) { return true; };
  hooks.serialNumber = [] { return std::string("0042AB19FE"); };
  const TransferResult r = programRadio(link, s, hooks);
  ASSERT_TRUE(r.ok()) << r.message.line1;
  ASSERT_TRUE(r.versionWarning.has_value());
  EXPECT_EQ(r.versionWarning->versionCase, VersionCase::NonStandard);
  EXPECT_EQ(serialNumberText(s.image), "0042AB19FE");
  EXPECT_TRUE(radioHolds(s.image));
}

// A radio never programmed: the size word refuses it at the first block.
TEST_F(RadioTransferTest, BlankRadioIsRefusedByItsSizeWord) {
  radio = RadioSimulator(RadioSimSetup{});
  std::fill(radio.internal.begin(), radio.internal.end(), 0xFF);
  radio.setRevisionWord(0);
  CodeplugSession s = emptySession();
  const TransferResult r = readRadio(link, s);
  EXPECT_EQ(r.end, TransferEnd::Refused);
  EXPECT_EQ(r.refusal, Refusal::InternalSize);
  EXPECT_EQ(r.message.line1, kUnknownInternalSize);
  EXPECT_EQ(r.bytesDone, 0);
  EXPECT_EQ(radio.readsAnswered, 14u + 256u) << "nothing after the first block";
}

// The time a transfer takes, from the bus timing: close to the 30 s and
// 95 s of the reads and the 90 s and 205 s of a program with its verify
// that a technician sees at the bench.
TEST(TransferTime, FromTheBusTiming) {
  SerialBus bus;
  const auto seconds = [](int64_t ns) { return static_cast<double>(ns) / 1e9; };
  EXPECT_NEAR(seconds(readTimeNs(bus, MemoryClass::class0)), 28.0, 2.5);
  EXPECT_NEAR(seconds(readTimeNs(bus, MemoryClass::class1)), 94.0, 3.0);
  EXPECT_NEAR(seconds(programTimeNs(bus, MemoryClass::class0)), 89.0, 3.0);
  EXPECT_NEAR(seconds(programTimeNs(bus, MemoryClass::class1)), 204.0, 4.0);
  EXPECT_LT(programTimeNs(bus, MemoryClass::class1, false),
            programTimeNs(bus, MemoryClass::class1));
  // Twice the delay unit: every settle time takes twice as long.
  const int64_t before = programTimeNs(bus, MemoryClass::class0, false);
  bus.delayUnitNs *= 2;
  EXPECT_GT(programTimeNs(bus, MemoryClass::class0, false), before + 10'000'000'000LL);

  EXPECT_EQ(timeLeftNs(0, 100, 5), 0);
  EXPECT_EQ(timeLeftNs(25, 100, 10'000), 30'000);
  EXPECT_EQ(timeLeftNs(100, 100, 10'000), 0);
}

}  // namespace
}  // namespace qtr
