// Radio identification, the version rule and its two warning screens.
#include "transfer/software_version.h"

#include <gtest/gtest.h>

#include "screens/radio_screen.h"
#include "screens/version_warning_screen.h"
#include "support/program_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

// The program's own version selects the rule. A program 1-0-0 accepts 0-0-0 and 1-0-0, calls 2-0-0
// later, and calls a version with a nonzero second or third number non-standard. A program 1-2-0
// accepts just 1-2-0: 9-0-0 is then standard software, and 1-2-1 or 2-2-0 is a different
// non-standard one.
TEST(VersionRule, FourCasesForBothKindsOfProgram) {
  struct Case {
    SoftwareVersion other, program;
    VersionCase expected;
  };
  const Case cases[] = {
      {{1, 0, 0}, {1, 0, 0}, VersionCase::Compatible},
      {{0, 0, 0}, {1, 0, 0}, VersionCase::Compatible},
      {{2, 0, 0}, {1, 0, 0}, VersionCase::Later},
      {{1, 2, 0}, {1, 0, 0}, VersionCase::NonStandard},
      {{1, 0, 3}, {1, 0, 0}, VersionCase::NonStandard},
      {{9, 0, 0}, {1, 2, 0}, VersionCase::Standard},
      {{1, 2, 0}, {1, 2, 0}, VersionCase::Compatible},
      {{1, 2, 1}, {1, 2, 0}, VersionCase::DifferentNonStandard},
      {{2, 2, 0}, {1, 2, 0}, VersionCase::DifferentNonStandard},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compareVersions(c.other, c.program), c.expected)
        << c.other.first << "." << c.other.second << "." << c.other.third << " against "
        << c.program.first << "." << c.program.second << "." << c.program.third;
}

TEST(VersionRule, ArchiveVersionIsTheTrailerWordsAndTheRevisionWord) {
  CodeplugImage image;
  // The two trailer words are the first and second numbers, and the word at 0xA3 of the internal
  // data is the third. Setting that word to 3 turns 1-0-0 into 1-0-3, which a program 1-0-0 no
  // longer accepts.
  image.trailerWords = {1, 0};
  EXPECT_EQ(compareVersions(archiveVersion(image)), VersionCase::Compatible);
  image.internal[0xA3] = 3;
  EXPECT_EQ(archiveVersion(image), (SoftwareVersion{1, 0, 3}));
  EXPECT_EQ(compareVersions(archiveVersion(image)), VersionCase::NonStandard);
}

class RadioIdentificationTest : public test::ProgramFixture {
 protected:
  // Opens the port, then the link; reads need both done first. The result of linkOpen is the one
  // checked, since a port that could not be opened is reported there too. The function returns
  // void because ASSERT_EQ can be used only in such a function.
  void openLink() {
    uint8_t result = 0;
    result = radioLinkOf(program).transact(bus::openPort);
    result = radioLinkOf(program).transact(bus::linkOpen);
    ASSERT_EQ(result, 0);
  }
};

TEST_F(RadioIdentificationTest, ReadsTheFiveValues) {
  RadioSimSetup setup;
  setup.identByte = 0x23;
  setup.version = {1, 2, 7};
  setup.softwareText = "ABCDEFG";
  RadioSimulator& radio = plugRadio(setup);
  openLink();
  EXPECT_EQ(readRadioIdentification(program.bus, program.clock, 1, program.session.radio), 0);
  const RadioIdentification& id = program.session.radio;
  EXPECT_EQ(id.identByte, 0x23);
  EXPECT_EQ(std::string(id.softwareText.data()), "ABCDEFG");
  EXPECT_EQ(radioVersion(id), (SoftwareVersion{1, 2, 7}));
  // One read for each byte: 1 for the ident byte, 7 for the text "ABCDEFG" and 2 for each of the
  // three version words, 14 in all. A repeated or extra read would change the count.
  EXPECT_EQ(radio.readsAnswered, 1u + 7u + 2u + 2u + 2u);
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(RadioIdentificationTest, FirstFailureStopsAndIsShown) {
  RadioSimulator& radio = plugRadio();
  // The radio falls silent at this one address, so what is read before it still arrives.
  radio.faults.push_back({SimFault::NoReply, FaultWhen::AtAddress, 0x8003});
  openLink();
  // The 0x55 marks show how far the reading came: a word that was cleared holds 0, and a word that
  // was not reached keeps its mark.
  program.session.radio.version = {0x55, 0x55, 0x55};
  const uint8_t code =
      readRadioIdentification(program.bus, program.clock, 1, program.session.radio);
  EXPECT_EQ(code, bus::noReply);
  // The reading itself only returns the code. The message and its single beep come from this call.
  showMessage(program, busErrorMessage(program.bus, code));
  const RadioIdentification& id = program.session.radio;
  EXPECT_EQ(id.identByte, 0x11);
  EXPECT_EQ(id.version[0], 0) << "cleared before its read";
  EXPECT_EQ(id.version[1], 0x55) << "never read";
  EXPECT_EQ(id.version[2], 0x55);
  EXPECT_EQ(textAt(3, 41, 32), "Serial Bus Failure. Bus timeout.");
  EXPECT_EQ(beepCount(), 1);
}

TEST_F(RadioIdentificationTest, PortThatCannotOpenIsNamedAndNothingIsSent) {
  uint8_t result = 0;
  result = radioLinkOf(program).transact(bus::openPort);
  result = radioLinkOf(program).transact(bus::linkOpen);
  EXPECT_EQ(result, bus::portUnavailable);
  showMessage(program, busErrorMessage(program.bus, result));
  EXPECT_EQ(textAt(3, 41, 27), "Serial port COM1 not found.");

  // The radio on the second port, the setup on the first.
  RadioSimulator& radio = plugRadio({}, 2);
  // The setup still names the first port, so a radio on the second one is not found, and its
  // message count of 0 shows that no other port is tried.
  result = radioLinkOf(program).transact(bus::openPort);
  result = radioLinkOf(program).transact(bus::linkOpen);
  EXPECT_EQ(result, bus::portUnavailable);
  EXPECT_EQ(radio.messages, 0u);
  // The changed port takes effect with the next openPort; the program need not be started again.
  program.config.adapterPort = 2;
  result = radioLinkOf(program).transact(bus::openPort);
  result = radioLinkOf(program).transact(bus::linkOpen);
  EXPECT_EQ(result, bus::ok);
}

class VersionWarningTest : public test::ProgramFixture {};

TEST_F(VersionWarningTest, RadioOfALaterVersion) {
  program.session.radio.version = {2, 0, 0};
  // False means that the versions do not fit and that the warning has been drawn, with one beep.
  // The checks below pin each line to its row and column.
  EXPECT_FALSE(radioVersionCheck(program));
  EXPECT_EQ(textAt(3, 41, 31), "Radio is INCOMPATIBLE with this");
  EXPECT_EQ(textAt(4, 41, 31), "Field Programming Tool version.");
  EXPECT_EQ(textAt(7, 5, 64), "The radio currently connected contains a later software version.");
  EXPECT_EQ(textAt(9, 5, 42), "USE THE LATEST FIELD PROGRAMMING TOOL DISK");
  EXPECT_EQ(textAt(10, 5, 48), "in order to properly read and program the radio.");
  EXPECT_EQ(textAt(12, 32, 16), "*** WARNING! ***");
  EXPECT_EQ(textAt(13, 5, 65), "Proceeding with this Field Programming Tool version may result in");
  EXPECT_EQ(textAt(14, 5, 46), "improper data to be programmed into the radio.");
  EXPECT_EQ(attrAt(7, 5), program.attrs.normal);
  EXPECT_EQ(beepCount(), 1);
}

TEST_F(VersionWarningTest, CompatibleRadioShowsNothing) {
  // Both versions are compatible with this program's 1-0-0, and the check must then leave the
  // screen and the speaker alone.
  for (const auto& v : {std::array<uint16_t, 3>{1, 0, 0}, std::array<uint16_t, 3>{0, 0, 0}}) {
    program.session.radio.version = v;
    EXPECT_TRUE(radioVersionCheck(program));
  }
  EXPECT_EQ(beepCount(), 0);
  EXPECT_EQ(row(7), std::string(80, ' '));
}

TEST_F(VersionWarningTest, RadioCasesAndTheirDiskLines) {
  program.session.radio.version = {1, 2, 0};
  EXPECT_FALSE(radioVersionCheck(program));
  EXPECT_EQ(textAt(7, 5, 71),
            "The radio currently connected contains a non-standard software version.");
  // For a non-standard radio the disk is named by the radio's own version, 1-2-0. For later or
  // standard software the line asks for the latest disk instead.
  EXPECT_EQ(textAt(9, 5, 39), "USE FIELD PROGRAMMING TOOL DISK # 1-2-0");
  EXPECT_TRUE(showsAt(16, 5, "Radio software: version 1-2-0.   This program: version 1-0-0."));

  // Drawn directly with both versions given, because the check uses the program's own version and
  // could not reach this case. The 65535 is the largest 16-bit word and must show in full.
  drawRadioVersionWarning(program, VersionCase::DifferentNonStandard, {65535, 2, 10}, {1, 2, 0});
  EXPECT_TRUE(showsAt(16, 5, "Radio software: version 65535-2-10.   This program: version 1-2-0."));
  EXPECT_EQ(textAt(7, 5, 72),
            "The radio currently connected contains a different non-standard software");
  // With the word "different" added, the sentence no longer fits on row 7, and its last word goes
  // to row 8.
  EXPECT_EQ(textAt(8, 5, 8), "version.");
  EXPECT_EQ(textAt(9, 5, 44), "USE FIELD PROGRAMMING TOOL DISK # 65535-2-10");

  // This text is short and leaves row 8 unused. Without clearing the work area first, "version."
  // from the screen before would still stand there.
  drawRadioVersionWarning(program, VersionCase::Standard, {3, 0, 0});
  EXPECT_EQ(textAt(7, 5, 58), "The radio currently connected contains standard software. ");
  EXPECT_EQ(textAt(8, 5, 10), std::string(10, ' ')) << "the work area was cleared";
  EXPECT_EQ(textAt(9, 5, 42), "USE THE LATEST FIELD PROGRAMMING TOOL DISK");
}

TEST_F(VersionWarningTest, ArchiveCases) {
  // Words 1 and 0 with no revision make the archive 1-0-0, which passes. The revision 3 set next
  // makes it 1-0-3 and brings up the warning.
  program.session.image.trailerWords = {1, 0};
  EXPECT_TRUE(archiveVersionCheck(program));
  program.session.image.internal[0xA3] = 3;
  EXPECT_FALSE(archiveVersionCheck(program));
  EXPECT_EQ(textAt(3, 41, 38), "Archive file is INCOMPATIBLE with this");
  EXPECT_EQ(textAt(4, 41, 31), "Field Programming Tool version.");
  EXPECT_EQ(textAt(7, 5, 64), "The archive file currently retrieved contains codeplug data that");
  EXPECT_EQ(textAt(8, 5, 61), "was created by a non-standard Field Programming Tool version.");
  // The archive text takes rows 7 and 8, so its disk line is on row 10, one below that of the
  // radio screen.
  EXPECT_EQ(textAt(10, 5, 39), "USE FIELD PROGRAMMING TOOL DISK # 1-0-3");
  EXPECT_TRUE(showsAt(16, 5, "Archive file: version 1-0-3.   This program: version 1-0-0."));
  EXPECT_EQ(textAt(11, 5, 67),
            "in order to properly access the codeplug data in this archive file.");
  EXPECT_EQ(textAt(13, 32, 16), "*** WARNING! ***");
  EXPECT_EQ(textAt(15, 5, 46), "improper data to be programmed into the radio.");

  // Each case changes only the words of row 8 and the disk line: later asks for the latest disk,
  // while a different non-standard version such as 1-2-3 is asked for by number.
  drawArchiveVersionWarning(program, VersionCase::Later, {4, 0, 0});
  EXPECT_EQ(textAt(8, 5, 54), "was created by a later Field Programming Tool version.");
  EXPECT_EQ(textAt(10, 5, 42), "USE THE LATEST FIELD PROGRAMMING TOOL DISK");
  drawArchiveVersionWarning(program, VersionCase::DifferentNonStandard, {1, 2, 3});
  EXPECT_EQ(textAt(8, 5, 71),
            "was created by a different non-standard Field Programming Tool version.");
  EXPECT_EQ(textAt(10, 5, 39), "USE FIELD PROGRAMMING TOOL DISK # 1-2-3");
}

}  // namespace
}  // namespace qtr
