/*
 * Reads the simulated radio and checks the screen, the session and the number of bytes the radio
 * was asked for. That number tells how far a read got: 14 for the identification, then 256 for
 * each block. The codeplug becomes current only when sizes, checksums and decoding are all in
 * order; otherwise the error line says why not. Runs of the screen mostly end in ScriptExhausted
 * at a key wait, which leaves the last screen in place for the checks.
 */
#include "screens/read_radio_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "radio_fixture.h"
#include "screens/get_save_program_menu.h"

namespace qtr {
namespace {

using test::kIdentificationReads;

class ReadRadioTest : public test::RadioFixture {
 protected:
  // `large` must agree with the memory class given to connectRadio, which loads an external image
  // of that class's size.
  RadioSimSetup setup(bool large) {
    RadioSimSetup s;
    s.identByte = 0x23;
    s.largeExternal = large;
    s.serialNumber = "7Q4410ABCZ";
    return s;
  }
};

// `blocks` counts both memories: 2 internal blocks plus 8 external ones make 10, and 2 plus 32
// make 34.
struct SizeCase {
  MemoryClass memoryClass;
  int blocks;
};

class ReadRadioSize : public ReadRadioTest, public ::testing::WithParamInterface<SizeCase> {};

// The internal EEPROM in 2 blocks and the external one in 8 or 32, each
// block of 256 bytes in one transaction; the bar ends exactly on column 69.
TEST_P(ReadRadioSize, ReadsEveryBlockOnceAndFillsTheBar) {
  const SizeCase c = GetParam();
  connectRadio(setup(c.memoryClass == MemoryClass::class1), c.memoryClass);
  // The session starts with the wrong size on purpose, so the check below passes only if the read
  // takes the size from the radio.
  program.session.memoryClass =
      MemoryClass::class1 == c.memoryClass ? MemoryClass::class0 : MemoryClass::class1;
  // Calls the transfer itself and not the screen around it, so no keys are needed and the full bar
  // is still there afterwards.
  ASSERT_TRUE(readRadioOnScreen(program).ok()) << screen();

  // Class 0 gives 14 + 2560 = 2574 reads and class 1 gives 14 + 8704 = 8718. A block read twice
  // would show here.
  EXPECT_EQ(radio.readsAnswered, kIdentificationReads + 256u * c.blocks);
  EXPECT_EQ(program.session.memoryClass, c.memoryClass);
  const CodeplugImage& image = program.session.image;
  EXPECT_TRUE(std::equal(radio.internal.begin(), radio.internal.end(), image.internal.begin()));
  EXPECT_TRUE(std::equal(radio.external.begin(), radio.external.end(), image.external.begin()));
  // The image has room for 8 KiB, so after a 2 KiB radio the rest of it must be zero.
  EXPECT_TRUE(std::all_of(image.external.begin() + radio.external.size(), image.external.end(),
                          [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(program.session.radio.identByte, 0x23);

  EXPECT_TRUE(centredOn(12, "Reading data from radio codeplug..."));
  EXPECT_EQ(textAt(1, 41, 12), "Please wait.");
  for (int col = 9; col <= 69; ++col) EXPECT_EQ(static_cast<uint8_t>(row(19)[col]), 0xB1) << col;
  EXPECT_EQ(row(19)[70], ' ');
  EXPECT_FALSE(radio.linked) << "the link is closed at the end";
  EXPECT_FALSE(ports.isOpen());
}

INSTANTIATE_TEST_SUITE_P(BothSizes, ReadRadioSize,
                         ::testing::Values(SizeCase{MemoryClass::class0, 10},
                                           SizeCase{MemoryClass::class1, 34}));

TEST_F(ReadRadioTest, ScreenReadsOnF2AndMakesTheCodeplugCurrent) {
  connectRadio(setup(false), MemoryClass::class0);
  press({key::F2});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_TRUE(centredOn(12, "Reading is complete."));
  EXPECT_TRUE(centredOn(14, "Disconnect the radio from the Serial Link Adapter."));
  EXPECT_EQ(textAt(1, 41, 26), "Press any key to continue.");
  // CONTINUE is gone from the key line once the read is over.
  EXPECT_EQ(textAt(23, 0, 80),
            "HELP                                                                       EXIT ");
  EXPECT_EQ(textAt(3, 20, 15), "S/N: 7Q4410ABCZ");
  EXPECT_EQ(textAt(2, 18, 21), "Model: QTR-DUS056-A00") << "the post-load step ran";
  // connectRadio builds its codeplug in a session of its own, so this value can only come from
  // decoding the image just read.
  EXPECT_EQ(program.session.working.modeRecordLength, 19) << "the image was decoded";
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(ReadRadioTest, ScreenAndItsKeys) {
  press({key::F5});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 30), "GET/ SAVE/ PROGRAM: READ RADIO");
  EXPECT_EQ(attrAt(4, 1), program.attrs.highlight);
  EXPECT_TRUE(
      centredOn(12, "Turn radio on before connecting the radio to the Serial Link Adapter."));
  EXPECT_TRUE(centredOn(14, "Press F2 to read data from radio codeplug."));
  EXPECT_EQ(textAt(1, 41, 29), "Select function key F1 - F10.");
  EXPECT_EQ(textAt(23, 0, 80),
            "HELP   CONTINUE                                                            EXIT ");
  EXPECT_EQ(beepCount(), 1) << "F5 has no function";
  // Neither drawing the screen nor a key without a function sends anything to the radio.
  EXPECT_EQ(radio.messages, 0u);

  // Both keys end the screen, so these runs return normally. F10 goes back one level, while Esc
  // also sets the flag that leads to the main menu.
  press({key::F10});
  runReadRadioScreen(program);
  EXPECT_FALSE(program.returnToMainMenu);
  press({key::Esc});
  runReadRadioScreen(program);
  EXPECT_TRUE(program.returnToMainMenu);
}

TEST_F(ReadRadioTest, NothingConnectedIsAPowerFault) {
  connectRadio(setup(true), MemoryClass::class1);
  radio.faults.push_back(FaultRule{SimFault::NoPower, FaultWhen::Always});
  press({key::F2});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(errorLine().substr(0, 32), "Serial Bus Failure. Power fault.");
  EXPECT_TRUE(centredOn(14, "Disconnect the radio from the Serial Link Adapter."));
  EXPECT_FALSE(rowHas(12, "Reading is complete."));
  EXPECT_FALSE(program.session.haveCodeplug);
  // The fault comes before the identification, so not one byte was read.
  EXPECT_EQ(radio.readsAnswered, 0u);
  EXPECT_FALSE(ports.isOpen());
}

// The key given to the warning, and whether the blocks are read after it.
struct WarningCase {
  int answer;
  bool read;
};

class IncompatibleRadio : public ReadRadioTest,
                          public ::testing::WithParamInterface<WarningCase> {};

TEST_P(IncompatibleRadio, IsReadOnlyAfterY) {
  RadioSimSetup s = setup(false);
  s.version = {2, 0, 0};  // a later software version
  connectRadio(s, MemoryClass::class0);
  press({key::F2});
  // With F2 as the only key the run stops at the question, so the warning can be checked. Until it
  // is answered only the identification has been read.
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(textAt(3, 41, 31), "Radio is INCOMPATIBLE with this");
  EXPECT_TRUE(centredOn(17, "Do you want to proceed to read this radio?"));
  EXPECT_EQ(textAt(1, 41, 30), "Press Y to proceed (WARNING!),");
  EXPECT_EQ(textAt(2, 41, 24), "any other key to cancel.");
  EXPECT_EQ(radio.readsAnswered, kIdentificationReads);

  // A new simulator starts its count of reads again, so the second run is counted by itself.
  connectRadio(s, MemoryClass::class0);
  press({key::F2, GetParam().answer});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  EXPECT_EQ(program.session.haveCodeplug, GetParam().read);
  // Y in either case adds the ten blocks of the small radio, 2560 bytes; after another key no
  // block is read.
  EXPECT_EQ(radio.readsAnswered, kIdentificationReads + (GetParam().read ? 2560 : 0));
  EXPECT_EQ(rowHas(12, "Reading is complete."), GetParam().read);
  EXPECT_TRUE(rowHas(14, "Disconnect the radio from the Serial Link Adapter."));
  EXPECT_EQ(errorLine(), std::string(38, ' ')) << "the answer clears the error line";
}

INSTANTIATE_TEST_SUITE_P(Answers, IncompatibleRadio,
                         ::testing::Values(WarningCase{'Y', true}, WarningCase{'y', true},
                                           WarningCase{'N', false},
                                           WarningCase{key::Enter, false}));

// What the radio holds wrong, and how far the read gets.
struct BadImageCase {
  const char* name;
  // Changes the memory of a radio that is already loaded. It is a plain function pointer, so the
  // lambdas given for it cannot capture anything.
  void (*spoil)(RadioSimulator&);
  const char* message;
  // Shows at which check the read stopped: 1 when the first internal block is refused, 3 when the
  // first external block is refused after both internal ones, 10 when everything was read and the
  // fault was found afterwards.
  uint32_t blockReads;  // 256-byte blocks read
};

class BadImage : public ReadRadioTest, public ::testing::WithParamInterface<BadImageCase> {};

TEST_P(BadImage, IsRefusedAndNoCodeplugIsPresent) {
  connectRadio(setup(false), MemoryClass::class0);
  // Has to follow connectRadio, which would otherwise load a good image over the damage.
  GetParam().spoil(radio);
  press({key::F2});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  const std::string message = GetParam().message;
  // The error line comes back as 38 columns filled with blanks, so only the length of the message
  // is compared.
  EXPECT_EQ(errorLine().substr(0, message.size()), message) << screen();
  EXPECT_FALSE(program.session.haveCodeplug);
  EXPECT_FALSE(rowHas(12, "Reading is complete."));
  EXPECT_TRUE(rowHas(14, "Disconnect the radio from the Serial Link Adapter."));
  EXPECT_EQ(radio.readsAnswered, kIdentificationReads + 256 * GetParam().blockReads);
  EXPECT_EQ(beepCount(), 1);
}

// Makes the internal checksum fit again after a deliberate change, so that the read gets past the
// checksum test to the check behind it. The image is only a carrier for internalChecksum; its
// external part stays unfilled.
void fixInternalChecksum(RadioSimulator& r) {
  CodeplugImage image;
  std::copy(r.internal.begin(), r.internal.end(), image.internal.begin());
  writeWord(r.internal.data(), InternalMap::kChecksum, internalChecksum(image));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadImage,
    ::testing::Values(BadImageCase{"InternalSize", [](RadioSimulator& r) { r.internal[1] = 0xFE; },
                                   "Unknown internal EEPROM size.", 1},
                      BadImageCase{"ExternalSize", [](RadioSimulator& r) { r.external[0] = 0x4F; },
                                   "Unknown external EEPROM size.", 3},
                      BadImageCase{"InternalChecksum",
                                   [](RadioSimulator& r) { r.internal[0x40] ^= 0x01; },
                                   "Bad check sum in internal EEPROM.", 10},
                      BadImageCase{"ExternalChecksum",
                                   [](RadioSimulator& r) { r.external[0x20] ^= 0x80; },
                                   "Bad check sum in external EEPROM.", 10},
                      // Checksums right, but a mode record length no layout has.
                      BadImageCase{"Undecodable",
                                   [](RadioSimulator& r) {
                                     r.internal[InternalMap::kModeRecordLength] = 7;
                                     // Without this the case would stop at the bad checksum and
                                     // never reach the decoding.
                                     fixInternalChecksum(r);
                                   },
                                   "Invalid counts in internal EEPROM.", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadRadioTest, MenuF2ResetsAndReads) {
  connectRadio(setup(false), MemoryClass::class0);
  // The name of the file loaded before must go, since the codeplug now comes from a radio.
  program.session.archiveName = "C:OLD.qtr";
  // The first F2 picks the read in the menu, the second starts it on the screen, X answers the
  // disconnect prompt and F10 leaves the menu. The script is used up exactly, so nothing is
  // thrown.
  press({key::F2, key::F2, 'X', key::F10});
  runGetSaveProgramMenu(program);
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_EQ(program.session.archiveName, "");
  EXPECT_EQ(radio.readsAnswered, kIdentificationReads + 2560);
  // The menu has drawn itself again after the read screen returned.
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
}

}  // namespace
}  // namespace qtr
