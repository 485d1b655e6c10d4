#include "screens/program_radio_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "codeplug/encode.h"
#include "radio_fixture.h"
#include "screens/get_save_program_menu.h"
#include "support/new_codeplug.h"

namespace qtr {
namespace {

using test::kIdentificationReads;

class ProgramRadioTest : public test::RadioFixture {
 protected:
  // A UHF radio, 440-470 MHz, of the given size, and a codeplug for it.
  void prepare(MemoryClass memoryClass, uint8_t radioIdent = 0x23, uint8_t codeplugByte = 0x23,
               const std::string& radioSerial = "1234567890") {
    RadioSimSetup s;
    s.identByte = radioIdent;
    s.largeExternal = memoryClass == MemoryClass::class1;
    s.serialNumber = radioSerial;
    radio = RadioSimulator(s);
    test::makeCodeplug(program.session, memoryClass, codeplugByte, "9999999999");
  }
  bool radioHoldsTheImage() const {
    const CodeplugImage& image = program.session.image;
    return std::equal(radio.internal.begin(), radio.internal.end(), image.internal.begin()) &&
           std::equal(radio.external.begin(), radio.external.end(), image.external.begin());
  }
};

struct ProgramCase {
  MemoryClass memoryClass;
  uint32_t blocks;
  uint8_t externalSettle;
};

class ProgramSize : public ProgramRadioTest, public ::testing::WithParamInterface<ProgramCase> {};

// A codeplug from another radio: the connected radio keeps its own serial
// number. Every block is written once and read back once.
TEST_P(ProgramSize, WritesVerifiesAndKeepsTheRadiosSerialNumber) {
  const ProgramCase c = GetParam();
  prepare(c.memoryClass);
  radio.keepWireLog = true;
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);

  EXPECT_TRUE(centredOn(12, "Programming is complete.")) << screen();
  EXPECT_TRUE(rowHas(14, "Disconnect the radio from the Serial Link Adapter."));
  EXPECT_EQ(radioSerialNumber(), "1234567890");
  EXPECT_EQ(textAt(3, 20, 15), "S/N: 1234567890");
  EXPECT_TRUE(radioHoldsTheImage());
  EXPECT_FALSE(verifyChecksums(program.session.image, c.memoryClass).has_value());
  EXPECT_NE(readWord(radio.internal.data(), InternalMap::kChecksum), 0);
  EXPECT_EQ(radio.writesTaken, 256 * c.blocks);
  EXPECT_EQ(radio.readsAnswered, 10 + kIdentificationReads + 256 * c.blocks);
  EXPECT_EQ(program.bus.settleTime, c.externalSettle);
  EXPECT_EQ(beepCount(), 0);

  // Between the last write and the first read-back: 37 timer ticks.
  int64_t longestPause = 0;
  for (size_t i = 1; i < radio.wireLog.size(); ++i)
    longestPause = std::max(longestPause, radio.wireLog[i].at - radio.wireLog[i - 1].at);
  const int64_t tick = kTickNumerator / kTickDenominator;
  EXPECT_GE(longestPause, 36 * tick);
  EXPECT_LE(longestPause, 38 * tick);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, ProgramSize,
                         ::testing::Values(ProgramCase{MemoryClass::class0, 10, 108},
                                           ProgramCase{MemoryClass::class1, 34, 40}));

// The busy line is held after each write for the settle time of its EEPROM:
// 134 units for the internal one, 108 for a 2 KiB external one.
TEST_F(ProgramRadioTest, SettleTimesOfTheTwoEeproms) {
  prepare(MemoryClass::class0);
  radio.keepWireLog = true;
  ASSERT_TRUE(programRadioOnScreen(program).ok()) << screen();
  // The hold of a write: from the PC's fifth byte to its release of the line.
  auto holdAfterWriteTo = [&](uint16_t address) -> int64_t {
    const auto& log = radio.wireLog;
    for (size_t i = 0; i + 5 < log.size(); ++i) {
      if (log[i].kind != WireEvent::PcByte || log[i].byte != (address >> 8)) continue;
      std::vector<uint8_t> sent;
      size_t j = i;
      int64_t fifth = 0;
      for (; j < log.size() && sent.size() < 5; ++j)
        if (log[j].kind == WireEvent::PcByte) {
          sent.push_back(log[j].byte);
          fifth = log[j].at;
        }
      if (sent[1] != (address & 0xFF) || sent[3] != kControlWrite) continue;
      for (; j < log.size(); ++j)
        if (log[j].kind == WireEvent::DtrOff) return log[j].at - fifth;
    }
    return -1;
  };
  const int64_t internalHold = holdAfterWriteTo(0xB610);
  const int64_t externalHold = holdAfterWriteTo(0x4010);
  ASSERT_GT(internalHold, 0);
  ASSERT_GT(externalHold, 0);
  const double units = double(internalHold - externalHold) / double(kNominalDelayUnitNs);
  EXPECT_NEAR(units, 134 - 108, 1.5);
}

struct CheckCase {
  const char* name;
  uint8_t radioIdent;
  uint8_t codeplugByte;
  bool opt11;
  const char* error;
  std::vector<std::pair<int, std::string>> lines;  // (row, text at column 5)
};

class CheckFailure : public ProgramRadioTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckFailure, ShowsItsScreenAndWritesNothing) {
  const CheckCase& c = GetParam();
  prepare(MemoryClass::class0, c.radioIdent, c.codeplugByte);
  program.session.options.OPT11 = c.opt11;
  const auto before = program.session.image.internal;
  press({key::F2, 'X'});  // X ends the failure screen and then the disconnect prompt
  runProgramRadioScreen(program);
  EXPECT_TRUE(rowHas(14, "Disconnect the radio from the Serial Link Adapter."));
  EXPECT_FALSE(rowHas(12, "Programming is complete."));
  EXPECT_EQ(radio.writesTaken, 0u);
  EXPECT_FALSE(radio.linked);
  EXPECT_EQ(radio.linkCloses, 1u);
  // Only the serial number has changed: it is the radio's now.
  auto expected = before;
  std::copy_n("1234567890", 10, expected.begin() + InternalMap::kSerialNumber);
  EXPECT_EQ(program.session.image.internal, expected);

  // The failure screen itself, while it waits for its key.
  prepare(MemoryClass::class0, c.radioIdent, c.codeplugByte);
  program.session.options.OPT11 = c.opt11;
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(errorLine().substr(0, std::string(c.error).size()), c.error);
  EXPECT_EQ(textAt(1, 41, 26), "Press any key to continue.");
  for (const auto& [r, text] : c.lines) {
    const int col = text.rfind("OPT", 0) == 0 ? 20 : 5;
    EXPECT_EQ(textAt(r, col, static_cast<int>(text.size())), text) << "row " << r << screen();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CheckFailure,
    ::testing::Values(
        CheckCase{"BandVhfRadio",
                  0x11,
                  0x23,
                  false,
                  "Wrong band.",
                  {{7, "Radio is VHF model."},
                   {8, "It cannot be programmed with 440-470 MHz frequencies."},
                   {10, "Return to the MAIN MENU and get or create new codeplug data."}}},
        CheckCase{"BandUnknownRadio",
                  0x41,
                  0x12,
                  false,
                  "Wrong band.",
                  {{7, "Radio is UNKNOWN model."},
                   {8, "It cannot be programmed with 146-174 MHz frequencies."}}},
        CheckCase{"Range",
                  0x12,
                  0x91,
                  false,
                  "Wrong frequency range.",
                  {{7, "Radio has 146-174 MHz frequency range."},
                   {8, "It cannot be programmed with 136-162 MHz frequencies."},
                   {10, "Go to the CHANGE/ CREATE/ VIEW: MODEL screen and change frequency range,"},
                   {11, "or return to the MAIN MENU and get or create new codeplug data."}}},
        CheckCase{"UnknownCodeplugRange",
                  0x23,
                  0x24,
                  false,
                  "Wrong frequency range.",
                  {{7, "Radio has 440-470 MHz frequency range."},
                   {8, "It cannot be programmed with UNKNOWN frequencies."}}},
        CheckCase{"FastLockRadio",
                  0x1A,
                  0x12,
                  false,
                  "Wrong synthesizer.",
                  {{7, "Radio has FAST LOCK synthesizer."},
                   {8, "It requires one of the following options to be added for programming:"},
                   {10, "OPT04 - FAST LOCK SYNTHESIZER"},
                   {11, "OPT11 - TWO LEVEL PRIORITY"},
                   {13, "Go to the CHANGE/ CREATE/ VIEW: OPTIONS screen to add required"},
                   {14, "option if this radio is to be programmed with current data,"},
                   {15, "or return to the MAIN MENU and get new codeplug data."}}},
        CheckCase{"StandardRadioOpt11",
                  0x23,
                  0x2B,
                  true,
                  "Wrong synthesizer.",
                  {{7, "Radio has STANDARD LOCK synthesizer."},
                   {8, "It cannot be programmed with OPT11 - TWO LEVEL PRIORITY option."},
                   {10, "Go to the CHANGE/ CREATE/ VIEW: OPTIONS screen to delete"},
                   {11, "this option if this radio is to be programmed with current data,"},
                   {12, "or return to the MAIN MENU and get new codeplug data."}}},
        CheckCase{"StandardRadioOpt04",
                  0x23,
                  0xAB,
                  false,
                  "Wrong synthesizer.",
                  {{8, "It cannot be programmed with OPT04 - FAST LOCK SYNTHESIZER option."}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A radio whose serial number is not valid: the technician types it.
class SerialNumberEntry : public ProgramRadioTest {
 protected:
  void SetUp() override { prepare(MemoryClass::class0, 0x23, 0x23, "12345 7890"); }
};

TEST_F(SerialNumberEntry, ScreenAndATypedNumberIsProgrammed) {
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(errorLine().substr(0, 32), "Radio has invalid serial number.");
  EXPECT_EQ(textAt(7, 5, 65), "Radio has invalid serial number currently programmed in codeplug.");
  EXPECT_EQ(textAt(9, 5, 28), "DO NOT DISCONNECT THE RADIO.");
  EXPECT_EQ(textAt(10, 5, 70),
            "Enter the correct radio serial number from nameplate at rear of radio.");
  EXPECT_EQ(textAt(11, 5, 4), "S/N:");
  EXPECT_EQ(textAt(11, 10, 10), std::string(10, ' ')) << "the entry starts empty";
  EXPECT_EQ(attrAt(11, 10), program.attrs.reverse);
  EXPECT_EQ(textAt(1, 41, 38), "Enter the correct radio serial number.");
  EXPECT_EQ(textAt(3, 20, 5), "S/N: ");

  prepare(MemoryClass::class0, 0x23, 0x23, "12345 7890");
  press({key::F2});
  type("0042ab19fe");
  press({key::Enter});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(textAt(13, 5, 47), "Is this the correct serial number of the radio?");
  EXPECT_EQ(textAt(1, 41, 35), "Press Y if serial number is OK, any");
  EXPECT_EQ(textAt(2, 41, 36), "other key to re-enter serial number.");
  EXPECT_EQ(radio.writesTaken, 0u);

  prepare(MemoryClass::class0, 0x23, 0x23, "12345 7890");
  press({key::F2});
  type("0042ab19fe");
  press({key::Enter, 'y'});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(radioSerialNumber(), "0042AB19FE");
  EXPECT_TRUE(rowHas(12, "Programming is complete.")) << screen();
  EXPECT_EQ(textAt(3, 20, 15), "S/N: 0042AB19FE");
}

TEST_F(SerialNumberEntry, IncompleteNumbersAreRefusedAndLettersBeyondFCannotBeTyped) {
  struct Attempt {
    std::string typed;  // then Enter
    std::string shown;  // in the field afterwards
  };
  const Attempt attempts[] = {
      {"123456789", "123456789 "}, {"12345 7890", "12345 7890"}, {"G", "          "}};
  for (const Attempt& a : attempts) {
    prepare(MemoryClass::class0, 0x23, 0x23, "12345 7890");
    press({key::F2});
    type(a.typed);
    press({key::Enter});
    EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
    EXPECT_EQ(errorLine().substr(0, 33), "Incomplete serial number entered.") << a.typed;
    EXPECT_EQ(textAt(1, 41, 38), "Enter the correct radio serial number.");
    EXPECT_EQ(textAt(11, 10, 10), a.shown);
    EXPECT_EQ(radio.writesTaken, 0u);
  }
  // The text as typed is kept for the next try: one more digit completes it.
  prepare(MemoryClass::class0, 0x23, 0x23, "12345 7890");
  press({key::F2});
  type("123456789");
  press({key::Enter});
  for (int i = 0; i < 9; ++i) press({key::Right});
  type("0");
  press({key::Enter, 'Y'});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(radioSerialNumber(), "1234567890") << screen();
}

TEST_F(SerialNumberEntry, AnyKeyButYReEntersAndF10OrEscCancel) {
  press({key::F2});
  type("ABCDEF0123n");
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(textAt(13, 5, 47), std::string(47, ' '));
  EXPECT_EQ(textAt(1, 41, 38), "Enter the correct radio serial number.");
  EXPECT_EQ(textAt(11, 10, 10), "ABCDEF0123");

  for (const int cancel : {key::F10, key::Esc}) {
    prepare(MemoryClass::class0, 0x23, 0x23, "12345 7890");
    program.returnToMainMenu = false;
    press({key::F2});
    type("12");
    press({cancel, 'Z'});
    runProgramRadioScreen(program);
    EXPECT_EQ(radio.writesTaken, 0u);
    EXPECT_FALSE(radio.linked);
    EXPECT_EQ(program.returnToMainMenu, cancel == key::Esc);
    EXPECT_TRUE(rowHas(14, "Disconnect the radio from the Serial Link Adapter."));
  }
}

// The training pair of the README: the new codeplug of model 3 in range 4
// (what --new-codeplug 3:4 gives the first simulated radio) goes into a
// blank radio with identification byte 0x23 and 2 KiB (the second one).
TEST_F(ProgramRadioTest, TheReadmesNewCodeplugGoesIntoItsBlankSecondRadio) {
  RadioSimSetup blank;
  blank.identByte = 0x23;
  blank.largeExternal = false;
  blank.serialNumber = "4471B00999";
  radio = RadioSimulator(blank);
  program.session = *testing::newCodeplug(3, 4);
  finishEditing(program.session);
  EXPECT_EQ(program.session.image.internal[InternalMap::kModelRange] & 0x7F, 0x23);
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(centredOn(12, "Programming is complete.")) << screen();
  EXPECT_TRUE(radioHoldsTheImage());
  EXPECT_EQ(radioSerialNumber(), "4471B00999");
}

TEST_F(ProgramRadioTest, IncompatibleRadioIsProgrammedOnlyAfterY) {
  for (const int answer : {'N', 'Y'}) {
    prepare(MemoryClass::class0);
    radio.romVersion = {1, 2};  // non-standard software
    press({key::F2, answer});
    EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
    EXPECT_EQ(rowHas(12, "Programming is complete."), answer == 'Y');
    EXPECT_EQ(radio.writesTaken, answer == 'Y' ? 2560u : 0u);
  }
  prepare(MemoryClass::class0);
  radio.romVersion = {1, 2};
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(centredOn(17, "Do you want to proceed to program this radio?"));
  EXPECT_TRUE(rowHas(9, "USE FIELD PROGRAMMING TOOL DISK # 1-2-0"));
}

TEST_F(ProgramRadioTest, BusFailureWhileWritingEndsWithoutVerifying) {
  prepare(MemoryClass::class0);
  radio.faults.push_back(FaultRule{SimFault::WriteRejected, FaultWhen::AtAddress, 0x4123});
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  // The error lines say what the radio holds; what went wrong stands on row 12.
  EXPECT_EQ(test::errorLine(term, 1), "Radio holds a partly written codeplug.");
  EXPECT_EQ(test::errorLine(term, 2), "Program it again before use.");
  EXPECT_TRUE(centredOn(12, "Serial Bus Failure. Protocol error.")) << screen();
  EXPECT_EQ(beepCount(), 1);
  EXPECT_EQ(radio.writesTaken, 512u + 0x123u) << "nothing after the failed byte";
  EXPECT_EQ(radio.readsAnswered, 10 + kIdentificationReads) << "no read-back";
  EXPECT_FALSE(radio.linked);
}

TEST_F(ProgramRadioTest, NothingConnected) {
  prepare(MemoryClass::class0);
  radio.faults.push_back(FaultRule{SimFault::NoPower, FaultWhen::Always});
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(errorLine().substr(0, 32), "Serial Bus Failure. Power fault.");
  EXPECT_TRUE(rowHas(14, "Disconnect the radio from the Serial Link Adapter."));
  EXPECT_FALSE(ports.isOpen());
}

struct VerifyCase {
  const char* name;
  void (*spoil)(RadioSimulator&);
  const char* message;
  bool busFailure;
  bool verificationFailure;
};

class Verify : public ProgramRadioTest, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(Verify, ReportsTheFirstDifferenceOrBusFailure) {
  const VerifyCase& c = GetParam();
  prepare(MemoryClass::class1);
  radio.loadImages(program.session.image.internal.data(), program.session.image.external.data(),
                   8192);
  c.spoil(radio);
  const TransferResult r = verifyRadioOnScreen(program);
  EXPECT_EQ(r.end == TransferEnd::BusFailure, c.busFailure);
  EXPECT_EQ(r.end == TransferEnd::Differs, c.verificationFailure);
  const std::string message = c.message;
  EXPECT_EQ(errorLine().substr(0, message.size()), message);
  EXPECT_FALSE(radio.linked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Verify,
    ::testing::Values(
        VerifyCase{"Equal", [](RadioSimulator&) {}, "", false, false},
        VerifyCase{"Internal", [](RadioSimulator& r) { r.internal[0x1FF] ^= 1; },
                   "Verification error in internal EEPROM.", false, true},
        VerifyCase{"External", [](RadioSimulator& r) { r.external[8191] ^= 1; },
                   "Verification error in external EEPROM.", false, true},
        VerifyCase{"NoReply",
                   [](RadioSimulator& r) {
                     r.faults.push_back(FaultRule{SimFault::NoReply, FaultWhen::AtAddress, 0x5000});
                   },
                   "Serial Bus Failure. Bus timeout.", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForgetfulCase {
  uint16_t address;
  const char* message;
  uint32_t verifyReads;  // bytes read back before the verification ended
};

class ForgetfulRadio : public ProgramRadioTest,
                       public ::testing::WithParamInterface<ForgetfulCase> {};

// Everything is written, but one byte does not read back as written: the
// first block that differs ends the verification with its message.
TEST_P(ForgetfulRadio, VerificationErrorOnTheScreen) {
  const ForgetfulCase& c = GetParam();
  prepare(MemoryClass::class0);
  test::ForgetfulPorts forgetful(ports, c.address);
  program.bus.ports = &forgetful;
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(errorLine().substr(0, 38), c.message) << screen();
  EXPECT_FALSE(rowHas(12, "Programming is complete."));
  EXPECT_TRUE(centredOn(14, "Disconnect the radio from the Serial Link Adapter."));
  EXPECT_TRUE(radioHoldsTheImage()) << "the radio itself holds every byte";
  EXPECT_EQ(radio.writesTaken, 2560u);
  EXPECT_EQ(radio.readsAnswered, 10 + kIdentificationReads + c.verifyReads);
  EXPECT_FALSE(radio.linked);
}

INSTANTIATE_TEST_SUITE_P(
    Eeproms, ForgetfulRadio,
    ::testing::Values(ForgetfulCase{0xB650, "Verification error in internal EEPROM.", 256},
                      ForgetfulCase{0x4321, "Verification error in external EEPROM.",
                                    512 + 0x400}));

TEST_F(ProgramRadioTest, BusFailureWhileVerifyingMeansNoCompletion) {
  prepare(MemoryClass::class0);
  // Writes get no reply, so only the read-back of the last byte fails.
  radio.faults.push_back(FaultRule{SimFault::WrongControl, FaultWhen::AtAddress, 0x47FF});
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(radio.writesTaken, 2560u);
  EXPECT_EQ(test::errorLine(term, 1), "Radio programmed; verify not done.");
  EXPECT_EQ(test::errorLine(term, 2), "");
  EXPECT_TRUE(centredOn(12, "Serial Bus Failure. Protocol error.")) << screen();
  EXPECT_TRUE(rowHas(14, "Disconnect the radio from the Serial Link Adapter."));
}

// A codeplug whose encoded image does not fit its EEPROM (or needs a tone
// index beyond 127) never reaches a radio.
TEST_F(ProgramRadioTest, CodeplugThatDoesNotFitIsRefusedBeforeAnythingIsSent) {
  for (const char* problem : {kCodeplugTooLarge, kTooManyTones}) {
    prepare(MemoryClass::class0);
    program.session.imageProblem = Message{problem, "", false};
    press({key::F8});
    EXPECT_THROW(runGetSaveProgramMenu(program), test::ScriptExhausted);
    EXPECT_EQ(errorLine().substr(0, std::string(problem).size()), problem);
    EXPECT_EQ(textAt(4, 41, 35), "Nothing has been sent to the radio.");
    EXPECT_EQ(ports.opens, 0);
    EXPECT_EQ(radio.messages, 0u);
    EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
  }
  runProgramRadioScreen(program);  // directly, too
  EXPECT_EQ(radio.messages, 0u);
  EXPECT_EQ(textAt(4, 41, 35), "Nothing has been sent to the radio.");
}

TEST_F(ProgramRadioTest, ScreenAndItsKeys) {
  prepare(MemoryClass::class0);
  press({key::F3});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 33), "GET/ SAVE/ PROGRAM: PROGRAM RADIO");
  EXPECT_TRUE(centredOn(14, "Press F2 to program data into radio codeplug."));
  EXPECT_EQ(textAt(23, 0, 80),
            "HELP   CONTINUE                                                            EXIT ");
  EXPECT_EQ(beepCount(), 1);
  EXPECT_EQ(radio.messages, 0u);
}

// On the start screen a typed letter is a key with no function: ü (F2 as
// a code page 437 byte) programs nothing, ë (F10) does not leave.
TEST_F(ProgramRadioTest, TypedLettersOnTheStartScreenProgramNothing) {
  prepare(MemoryClass::class0);
  const auto radioBefore = radio.internal;
  for (const int k : test::typedCollidingLetters()) backend.keys.push_back(k);
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(beepCount(), 12);
  EXPECT_EQ(radio.internal, radioBefore);
  EXPECT_FALSE(radioHoldsTheImage());
  EXPECT_EQ(promptLine(1), "Select function key F1 - F10.");
  EXPECT_FALSE(program.returnToMainMenu);
}

}  // namespace
}  // namespace qtr
