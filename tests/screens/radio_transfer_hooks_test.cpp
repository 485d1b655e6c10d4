// A radio transfer on the READ RADIO and PROGRAM RADIO screens: stopped
// with F10 or Esc (and Y during the write), by a termination signal, what
// the error lines then say, and the times the screens show.
#include "screens/radio_transfer_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "radio_fixture.h"
#include "screens/program_radio_screen.h"
#include "screens/read_radio_screen.h"

namespace qtr {
namespace {

using test::kIdentificationReads;

constexpr int64_t kSecond = 1000000000LL;

class TransferStopTest : public test::RadioFixture {
 protected:
  // A radio holding a codeplug of its own, for a read.
  void radioToRead(MemoryClass memoryClass) {
    RadioSimSetup s;
    s.identByte = 0x23;
    s.largeExternal = memoryClass == MemoryClass::class1;
    s.serialNumber = "7Q4410ABCZ";
    connectRadio(s, memoryClass);
  }
  // A blank radio of 2 KiB and a codeplug for it, to program.
  void radioToProgram() {
    RadioSimSetup s;
    s.identByte = 0x23;
    s.largeExternal = false;
    s.serialNumber = "1234567890";
    radio = RadioSimulator(s);
    test::makeCodeplug(program.session, MemoryClass::class0, 0x23, "9999999999");
  }
  // A key typed `afterNs` from now, while the program works.
  void typeLater(int64_t afterNs, int k) {
    backend.arriving.push_back({clock.nowNs() + afterNs, k});
  }
  // Every text the prompt lines showed while the transfer ran.
  void watchPrompts() {
    backend.onPresent = [this](const ScreenGrid&) {
      const std::string line = promptLine(1);
      if (prompts.empty() || prompts.back() != line) prompts.push_back(line);
      if (line == "Stop programming? Y = stop," && writesWhenAsked < 0)
        writesWhenAsked = static_cast<int>(radio.writesTaken);
    };
  }
  bool promptsShowed(const std::string& text) const {
    return std::find(prompts.begin(), prompts.end(), text) != prompts.end();
  }
  std::string error(int line) const { return test::errorLine(term, line); }

  std::vector<std::string> prompts;
  int writesWhenAsked = -1;
};

// F10 and Esc stop a read after the block in progress; the data are then
// as after a read that failed at the same place.
TEST_F(TransferStopTest, ReadStoppedAfterTheBlockInProgress) {
  for (const int stop : {key::F10, key::Esc}) {
    radioToRead(MemoryClass::class1);
    program.session = CodeplugSession{};
    press({key::F2});
    typeLater(4 * kSecond, stop);  // in the second block (each takes about 2.8 s)
    EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
    EXPECT_EQ(error(1), "Reading stopped.");
    EXPECT_EQ(radio.readsAnswered, kIdentificationReads + 2 * 256u) << "two whole blocks";
    EXPECT_FALSE(program.session.haveCodeplug);
    EXPECT_FALSE(radio.linked);
    EXPECT_FALSE(rowHas(12, "Reading is complete."));
    EXPECT_TRUE(rowHas(14, "Disconnect the radio from the Serial Link Adapter."));
    EXPECT_FALSE(program.returnToMainMenu) << "the stop key only stops the read";
    const auto stopped = std::make_unique<CodeplugSession>(program.session);

    // The same radio failing in the third block.
    radioToRead(MemoryClass::class1);
    radio.faults.push_back(FaultRule{SimFault::NoReply, FaultWhen::AtAddress, 0x4000});
    program.session = CodeplugSession{};
    press({key::F2});
    EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
    EXPECT_FALSE(program.session.haveCodeplug);
    EXPECT_EQ(program.session.image.internal, stopped->image.internal);
    EXPECT_EQ(program.session.image.external, stopped->image.external);
  }
}

// Keys without a function during a read change nothing.
TEST_F(TransferStopTest, OtherKeysDoNotStopARead) {
  radioToRead(MemoryClass::class0);
  press({key::F2});
  for (const int k : {int{'Y'}, key::F2, key::Enter, key::F9}) typeLater(2 * kSecond, k);
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(centredOn(12, "Reading is complete.")) << screen();
  EXPECT_TRUE(program.session.haveCodeplug);
}

// A termination signal stops a read at the next block.
TEST_F(TransferStopTest, TerminationSignalStopsAReadAtTheNextBlock) {
  radioToRead(MemoryClass::class1);
  press({key::F2});
  backend.terminateAtNs = clock.nowNs() + 4 * kSecond;
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(radio.readsAnswered, kIdentificationReads + 2 * 256u);
  EXPECT_FALSE(program.session.haveCodeplug);
  EXPECT_FALSE(radio.linked);
  EXPECT_EQ(beepCount(), 0) << "the program ends: no words, no beep to wait for";
}

// During the write F10 asks, the write going on; Y stops it after the
// block in progress, and the radio holds the blocks written.
TEST_F(TransferStopTest, ProgramStoppedWithYAfterTheBlockInProgress) {
  radioToProgram();
  const std::vector<uint8_t> externalBefore = radio.external;
  watchPrompts();
  press({key::F2});
  typeLater(3 * kSecond, key::F10);  // in the first internal block (about 6.8 s each)
  typeLater(9 * kSecond, 'y');       // in the second
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(promptsShowed("Stop programming? Y = stop,"));
  // Asked at once, in the first block (3 s of its 6.8 s): about 113 bytes written.
  EXPECT_GT(writesWhenAsked, 100);
  EXPECT_LT(writesWhenAsked, 128);
  EXPECT_EQ(promptLine(2), "");
  EXPECT_EQ(error(1), "Programming stopped.");
  EXPECT_EQ(error(2), "Program the radio again before use.");
  EXPECT_EQ(radio.writesTaken, 512u) << "both internal blocks, nothing after";
  EXPECT_TRUE(std::equal(radio.internal.begin(), radio.internal.end(),
                         program.session.image.internal.begin()));
  EXPECT_EQ(radio.external, externalBefore);
  EXPECT_EQ(radio.readsAnswered, 10 + kIdentificationReads) << "no verify";
  EXPECT_FALSE(radio.linked);
  EXPECT_FALSE(rowHas(12, "Programming is complete."));
}

TEST_F(TransferStopTest, AnyOtherKeyLetsTheWriteGoOn) {
  radioToProgram();
  watchPrompts();
  press({key::F2});
  typeLater(3 * kSecond, key::Esc);
  typeLater(9 * kSecond, 'N');
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(promptsShowed("Stop programming? Y = stop,"));
  const auto asked = std::find(prompts.begin(), prompts.end(), "Stop programming? Y = stop,");
  EXPECT_NE(std::find(asked, prompts.end(), "Please wait."), prompts.end()) << "withdrawn";
  EXPECT_TRUE(centredOn(12, "Programming is complete.")) << screen();
  EXPECT_EQ(radio.writesTaken, 2560u);
}

// During the verify read F10 stops at once, within the block.
TEST_F(TransferStopTest, VerifyStoppedAtOnce) {
  radioToProgram();
  press({key::F2});
  // The write of 2 KiB and the wait take about a minute; then the verify.
  typeLater(68 * kSecond, key::F10);
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(error(1), "Radio programmed; verify stopped.");
  EXPECT_EQ(radio.writesTaken, 2560u);
  const uint32_t verified = radio.readsAnswered - 10 - kIdentificationReads;
  EXPECT_GT(verified, 0u);
  EXPECT_LT(verified, 2560u);
  EXPECT_NE(verified % 256, 0u) << "stopped within a block: " << verified;
  EXPECT_FALSE(radio.linked);
}

// A termination signal during the write lets the write end, and there is
// no verify; the keys then do not ask.
TEST_F(TransferStopTest, TerminationSignalFinishesTheWriteWithoutTheVerify) {
  radioToProgram();
  watchPrompts();
  press({key::F2});
  backend.terminateAtNs = clock.nowNs() + 3 * kSecond;
  typeLater(5 * kSecond, key::F10);
  typeLater(6 * kSecond, 'Y');
  // The real terminal ends the program at the next key wait; this one
  // hands the keys typed during the write to the disconnect prompt.
  runProgramRadioScreen(program);
  EXPECT_EQ(radio.writesTaken, 2560u);
  EXPECT_EQ(radio.readsAnswered, 10 + kIdentificationReads) << "no verify";
  EXPECT_FALSE(promptsShowed("Stop programming? Y = stop,"));
  EXPECT_FALSE(radio.linked);
}

// A termination signal before the write begins: nothing is written.
TEST_F(TransferStopTest, TerminationSignalBeforeTheWriteWritesNothing) {
  radioToProgram();
  press({key::F2});
  backend.terminateAtNs = clock.nowNs();
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(radio.writesTaken, 0u);
  EXPECT_EQ(error(1), "Programming stopped.");
  EXPECT_EQ(error(2), "") << "the radio holds what it held";
  EXPECT_EQ(radio.readsAnswered, 10 + kIdentificationReads);
  EXPECT_FALSE(radio.linked);
}

// A failure before the write keeps the bus error: the radio holds what it held.
TEST_F(TransferStopTest, FailureBeforeTheWriteKeepsTheBusError) {
  radioToProgram();
  radio.faults.push_back(FaultRule{SimFault::NoReply, FaultWhen::AtAddress, kRadioIdentAddress});
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(error(1), "Serial Bus Failure. Bus timeout.");
  EXPECT_EQ(error(2), "");
  EXPECT_EQ(radio.writesTaken, 0u);
}

// Before F2: how long the transfer takes; during it the time left under
// the right end of the progress bar.
TEST_F(TransferStopTest, TimesOnTheScreen) {
  radioToRead(MemoryClass::class0);
  std::vector<std::string> left;
  backend.onPresent = [&](const ScreenGrid&) {
    const std::string text = textAt(20, 60, 10);
    if (text != std::string(10, ' ') && (left.empty() || left.back() != text)) left.push_back(text);
  };
  press({key::F3});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(centredOn(16, "About 30 s (2 KiB radio), 1 min 35 s (8 KiB).")) << screen();

  press({key::F2});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  // Nine blocks of about 2.8 s left after the first, none after the last.
  ASSERT_EQ(left.size(), 9u);
  EXPECT_EQ(left.front(), " 0:25 left");
  EXPECT_EQ(left.back(), " 0:03 left");

  radioToProgram();
  press({key::F3});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(centredOn(16, "About 1 min 30 s with the verify.")) << screen();
  test::makeCodeplug(program.session, MemoryClass::class1, 0x23, "9999999999");
  press({key::F3});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(centredOn(16, "About 3 min 25 s with the verify.")) << screen();
}

}  // namespace
}  // namespace qtr
