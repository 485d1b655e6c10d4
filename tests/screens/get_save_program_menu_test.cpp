/*
 * Runs the GET/ SAVE/ PROGRAM menu over queued keys and an in-memory disk, then checks the screen,
 * the beeps and the session. A run that throws ScriptExhausted was still waiting for a key; a
 * normal return means that the menu was left. Most tests follow F3: the discard question if a
 * codeplug is present, the file listing, the name entry, the checks of the file, the question
 * whether it is the correct one and the version check. The session, disk and beep count outlive a
 * run, so a test that runs the menu repeatedly has to reset or allow for what the run before left.
 */
#include "screens/get_save_program_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codeplug/encode.h"
#include "codeplug/model_table.h"
#include "screens/current_codeplug.h"
#include "support/codeplug_builder.h"
#include "support/program_fixture.h"
#include "transfer/archive_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

using test::archiveFile;
using test::smallImage;

class GetSaveProgramTest : public test::ProgramFixture {
 protected:
  void run() { runGetSaveProgramMenu(program); }
  // Runs the menu over the queued keys, which must leave it.
  void runToEnd() { ASSERT_NO_THROW(run()) << screen(); }
  std::string errorLine() const { return textAt(3, 41, 38); }
  // Pads the expected text to the 38 columns read, so that remains of a longer message fail the
  // comparison. The text may have at most 38 characters, since the unsigned count would wrap below
  // zero; "Archive file is INCOMPATIBLE with this" fills them exactly.
  bool errorLineIs(const std::string& text) const {
    return errorLine() == text + std::string(38 - text.size(), ' ');
  }
  // Fills in the flag, the image and the name directly. No file is loaded and the model and
  // tune-up data stay as they were.
  void haveCodeplug(const char* archiveName = "C:OLD") {
    program.session.haveCodeplug = true;
    program.session.image = smallImage();
    program.session.archiveName = archiveName;
  }
  // Only queues the keys; the menu has to be run afterwards. The session must hold no codeplug, or
  // the first letter of the name would answer the discard question.
  void getFile(const std::string& name) {
    press({key::F3});
    type(name);
    press({key::Enter});
  }
};

TEST_F(GetSaveProgramTest, MenuIsDrawnExactly) {
  // With no key queued the menu draws itself and stops at its first read.
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
  EXPECT_EQ(attrAt(4, 1), program.attrs.highlight);
  EXPECT_EQ(textAt(9, 9, 35), "F2  - READ data from RADIO codeplug");
  EXPECT_EQ(textAt(10, 9, 46), "F3  - GET codeplug data from ARCHIVE DISK FILE");
  EXPECT_EQ(textAt(11, 9, 3), "F4 ");
  EXPECT_EQ(textAt(14, 9, 45), "F7  - SAVE codeplug data to ARCHIVE DISK FILE");
  EXPECT_EQ(textAt(15, 9, 38), "F8  - PROGRAM data into RADIO codeplug");
  EXPECT_EQ(textAt(16, 9, 39), "F9  - RENAME/ DELETE archive disk files");
  EXPECT_EQ(textAt(17, 9, 34), "F10 - EXIT and return to MAIN MENU");
  EXPECT_EQ(row(23),
            "HELP     READ     GET                             SAVE   PROGRAM RENAME    EXIT ");
  EXPECT_EQ(row(24),
            "         RADIO   ARCHIVE                         ARCHIVE  RADIO  DELETE         ");
  EXPECT_EQ(textAt(1, 41, 29), "Select function key F1 - F10.");
}

TEST_F(GetSaveProgramTest, KeysWithoutFunctionOnlyBeep) {
  press({key::F4});
  EXPECT_THROW(run(), test::ScriptExhausted);
  // The cells are taken after one refused key. The second run draws the menu again and refuses
  // four more, which makes five beeps and must end with the same picture.
  const auto before = cells();
  press({key::F4, key::F5, key::F6, 'x'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(beepCount(), 5);
  EXPECT_EQ(firstDifference(before, cells()), "");
}

TEST_F(GetSaveProgramTest, SaveAndProgramNeedACodeplug) {
  for (const int k : {key::F7, key::F8}) {
    press({k});
    EXPECT_THROW(run(), test::ScriptExhausted);
    EXPECT_TRUE(errorLineIs("Get or create codeplug data first.")) << errorLine();
  }
  EXPECT_EQ(beepCount(), 2);
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
}

TEST_F(GetSaveProgramTest, HelpShowsTheMenusOwnSection) {
  files.put("loadsave.hlp", ".H\n.P\nGetting and saving codeplugs.\n");
  files.put("filemain.hlp", ".H\n.P\nRenaming archive files.\n");
  press({key::F1});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(6, 1, 29), "Getting and saving codeplugs.") << screen();
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM HELP");
  // The run before ended inside the help viewer. This one starts at the menu again, so F9 has to
  // open the rename screen before F1 can show its help.
  press({key::F9, key::F1});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(6, 1, 23), "Renaming archive files.") << screen();
  EXPECT_EQ(textAt(4, 1, 19), "RENAME/ DELETE HELP");
  // Esc in the help viewer goes back to the main menu.
  press({key::F1, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
  // A missing help file is reported and the menu comes back.
  files = test::MemoryFileSystem{};
  // The Esc above left the flag set, so it is cleared before the menu runs again.
  program.returnToMainMenu = false;
  press({key::F1});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(errorLineIs("File not found.")) << errorLine();
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
}

// Both keys end the menu, and the flag tells the two exits apart: F10 leaves it false, Esc sets
// it.
TEST_F(GetSaveProgramTest, EscapeAndF10LeaveTheMenu) {
  press({key::F10});
  runToEnd();
  EXPECT_FALSE(program.returnToMainMenu);
  press({key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
}

TEST_F(GetSaveProgramTest, DiscardQuestionIsAskedWithACodeplug) {
  haveCodeplug();
  press({key::F3});
  EXPECT_THROW(run(), test::ScriptExhausted);
  // find counts from 0 and textAt from 1, so offset 15 is column 16. The 50 characters are centred
  // in 80 columns: 30 blanks, 15 on either side.
  EXPECT_EQ(row(12).find("There already is codeplug data read in or created."), 15u);
  EXPECT_EQ(row(14).find("Do you wish to discard this data and start over?"), 16u);
  EXPECT_EQ(textAt(1, 41, 28), "Press Y to discard all data,");
  EXPECT_EQ(textAt(2, 41, 26), "any other key to continue.");
}

TEST_F(GetSaveProgramTest, DiscardQuestionKeepsTheDataUnlessY) {
  struct Case {
    int answer;
    int beeps;
    bool leaves;
  };
  // N and F5 both keep the data and bring the menu back, but the function key also beeps. Esc
  // keeps the data too and leaves the menu.
  for (const Case c : {Case{'N', 0, false}, Case{key::F5, 1, false}, Case{key::Esc, 0, true}}) {
    haveCodeplug();
    program.returnToMainMenu = false;
    // The beep count runs on through the loop, so the difference is compared.
    const int beepsBefore = beepCount();
    press({key::F3, c.answer});
    if (c.leaves) {
      runToEnd();  // Esc leaves at once
    } else {
      EXPECT_THROW(run(), test::ScriptExhausted);
      EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");  // redrawn
    }
    EXPECT_EQ(program.returnToMainMenu, c.leaves);
    EXPECT_TRUE(program.session.haveCodeplug);
    EXPECT_EQ(program.session.archiveName, "C:OLD");
    EXPECT_EQ(beepCount() - beepsBefore, c.beeps);
  }
  // Y discards and resets: on to the GET screen.
  program.returnToMainMenu = false;
  // The GET screen needs at least one archive file to list, or it would go back to the menu. The
  // contents do not matter, because the keys run out before a name is entered.
  files.put("ONE.qtr", "x");
  press({key::F3, 'y'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_FALSE(program.session.haveCodeplug);
  EXPECT_EQ(program.session.archiveName, "");
  EXPECT_EQ(program.session.image.internal[0x40], 0);
  EXPECT_EQ(textAt(4, 1, 36), "GET/ SAVE/ PROGRAM: GET ARCHIVE FILE");
}

TEST_F(GetSaveProgramTest, GetWithNoFilesReturnsToTheMenuWithTheMessage) {
  // A file with another extension is not listed, so this disk counts as one without archive files.
  files.put("README.TXT", "x");
  press({key::F3});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(errorLineIs("No files present on disk.")) << errorLine();
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
  EXPECT_FALSE(program.session.haveCodeplug);
}

TEST_F(GetSaveProgramTest, GetFromAMissingDrive) {
  program.config.archiveDrive = 'B';
  press({key::F3});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(errorLineIs("Disk not present or drive door open.")) << errorLine();
}

TEST_F(GetSaveProgramTest, ListingPagesByThirtyNames) {
  // 30 names fill the page exactly and must not bring up the question; 31 is the smallest number
  // that needs a second page.
  for (const int count : {30, 31}) {
    test::MemoryFileSystem disk;
    files = disk;
    for (int i = 1; i <= count; ++i) {
      char name[16];
      // The leading zero makes the order by name the same as the order by number, so F01 comes
      // first and F30 ends the page.
      std::snprintf(name, sizeof name, "F%02d.qtr", i);
      files.put(name, "x");
    }
    backend.keys.clear();
    press({key::F3});
    EXPECT_THROW(run(), test::ScriptExhausted);
    EXPECT_EQ(textAt(12, 4, 45), "Radio Codeplug Archive Files on Disk Drive C:");
    EXPECT_EQ(textAt(14, 8, 70),
              "F01           F02           F03           F04           F05           ");
    // Five names stand in a row, 14 columns apart from column 8 on. Name 30 is the fifth in the
    // sixth row: row 14 + 5 = 19, column 8 + 4 * 14 = 64.
    EXPECT_EQ(textAt(19, 64, 3), "F30");
    if (count == 30) {
      // No question: on to the name entry.
      EXPECT_EQ(textAt(7, 4, 41), "Name of archive file to get..............");
      EXPECT_EQ(textAt(7, 46, 2), "C:");
      EXPECT_EQ(textAt(1, 41, 37), "Enter desired archive disk file name.");
      EXPECT_EQ(row(20).find("There are more"), std::string::npos);
    } else {
      EXPECT_EQ(textAt(20, 4, 63),
                "There are more archive files on disk.  Do you want to see more?");
      EXPECT_EQ(textAt(1, 41, 34), "Press Y to see more archive files,");
      backend.keys.clear();
      // The menu starts from the beginning in a new run, so F3 is needed again before y can answer
      // the paging question.
      press({key::F3, 'y'});
      EXPECT_THROW(run(), test::ScriptExhausted);
      EXPECT_EQ(textAt(14, 8, 14), "F31           ");
      // The second page holds one name; the rows below it must not keep names of the first page.
      EXPECT_EQ(textAt(15, 8, 3), "   ");
      EXPECT_EQ(row(20).find("There are more"), std::string::npos);
      EXPECT_EQ(textAt(7, 4, 41), "Name of archive file to get..............");
    }
  }
}

TEST_F(GetSaveProgramTest, StoppingThePagingKeepsThePageAndGoesOn) {
  // Counting from 101 gives all names three digits, N101 to N131, one more than a page holds.
  for (int i = 1; i <= 31; ++i) files.put("N" + std::to_string(100 + i) + ".qtr", "x");
  press({key::F3, 'n'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(14, 8, 4), "N101");
  // The answer removes the question from row 20 while the names above it stay.
  EXPECT_EQ(textAt(20, 1, 78), std::string(78, ' '));
  EXPECT_EQ(textAt(7, 4, 41), "Name of archive file to get..............");
}

TEST_F(GetSaveProgramTest, GetAnEmptyNameLoadsNothing) {
  haveCodeplug();
  files.put("ONE.qtr", archiveFile(smallImage()));
  press({key::F3, 'Y', key::Esc});  // Esc ends the entry; the empty name cancels
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
  // The data were already discarded by the Y, so cancelling the name does not bring them back.
  EXPECT_FALSE(program.session.haveCodeplug);
  // Esc ends just the name entry here, whereas at the discard question it leaves for the main
  // menu.
  EXPECT_FALSE(program.returnToMainMenu);
  EXPECT_EQ(beepCount(), 0);
}

// A name that arrives all at once (a paste, a barcode scanner, a remote
// terminal) is taken whole; a key typed ahead before the screen opened is not.
TEST_F(GetSaveProgramTest, APastedNameIsTakenWhole) {
  files.put("FLEET_01.qtr", archiveFile(smallImage()));
  // If the Q were taken, the name would begin with it and FLEET_01 would not be found.
  press({key::F3, test::typeAhead('Q')});
  paste("fleet_01");
  press({key::Enter});
  EXPECT_THROW(run(), test::ScriptExhausted);
  // The name is stored in capitals with the drive in front, although it was typed in small
  // letters.
  EXPECT_EQ(program.session.archiveName, "C:FLEET_01");
  // The flag is already set while the question whether this is the correct file is still open;
  // another answer than Y clears it again.
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_EQ(row(12).find("Is this the correct file?"), 28u);
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(GetSaveProgramTest, GetAsksAgainForAMissingName) {
  files.put("ONE.qtr", archiveFile(smallImage()));
  getFile("two");
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(errorLineIs("File not found.")) << errorLine();
  EXPECT_EQ(textAt(7, 48, 8), "        ");  // asked again, empty
  EXPECT_EQ(textAt(7, 4, 41), "Name of archive file to get..............");
  // The new run needs F3 and the wrong name once more to get back to the second entry. No discard
  // question comes between, because the failed GET left no codeplug.
  getFile("two");
  type("one");
  press({key::F10, 'Y'});  // F10 ends the entry and is not examined
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_EQ(program.session.archiveName, "C:ONE");
}

// The name typed at once after "File not found.", while it beeps, is taken
// whole: the beep holds up no key.
TEST_F(GetSaveProgramTest, ANameTypedDuringTheNotFoundBeepIsTaken) {
  files.put("ONE.qtr", archiveFile(smallImage()));
  getFile("two");
  // The casts give the braced list a single element type, without which the loop could not deduce
  // it.
  for (const int k : {int('o'), int('n'), int('e'), key::Enter}) press({test::duringBeep(k)});
  EXPECT_THROW(run(), test::ScriptExhausted);
  // The one beep is that of the message; none of the keys typed during it was refused.
  EXPECT_EQ(beepCount(), 1);
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_EQ(program.session.archiveName, "C:ONE");
}

TEST_F(GetSaveProgramTest, BlanksLeftByEditingEndTheName) {
  files.put("B.qtr", archiveFile(smallImage()));
  press({key::F3});
  type("AB");
  // Two steps left put the cursor on the A, and Del pulls the B forward. With the blank kept as
  // part of the name, B.qtr would not be found.
  press({key::Left, key::Left, key::Del, key::Enter});  // the field holds "B "
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(program.session.archiveName, "C:B");
  EXPECT_TRUE(program.session.haveCodeplug);
}

TEST_F(GetSaveProgramTest, GetAcceptsTheFileAndShowsItsIdentification) {
  files.put("TRUCK.QTR", archiveFile(smallImage(MemoryClass::class1), MemoryClass::class1));
  // The session starts with the other memory class, so class1 can only have come from the file.
  program.session.memoryClass = MemoryClass::class0;
  getFile("truck");
  EXPECT_THROW(run(), test::ScriptExhausted);
  getFile("truck");
  EXPECT_EQ(textAt(7, 1, 18), "Radio description:");
  EXPECT_EQ(textAt(8, 1, 7), "TRUCK 4");
  EXPECT_EQ(attrAt(8, 1), program.attrs.reverse);
  EXPECT_EQ(row(12).find("Is this the correct file?"), 28u);
  EXPECT_EQ(textAt(1, 41, 34), "Press Y to proceed with this file,");
  EXPECT_EQ(textAt(2, 41, 24), "any other key to cancel.");
  EXPECT_EQ(textAt(3, 1, 13), "File: C:TRUCK");
  EXPECT_EQ(textAt(3, 20, 15), "S/N: 4711AB0042");
  EXPECT_EQ(attrAt(3, 20), program.attrs.ident);
  press({'y', key::F10});
  runToEnd();
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_EQ(program.session.memoryClass, MemoryClass::class1);
  // 8191 is the last index of 8 KiB, so the external image was read right to that end.
  EXPECT_EQ(program.session.image.external[8191], 0x77);
}

TEST_F(GetSaveProgramTest, PostLoadRecognisesTheModel) {
  CodeplugImage image = smallImage();
  image.internal[InternalMap::kModelRange] = 0x11;  // VHF dash, 136-162 MHz
  // The image was changed after it was built. With the old checksums the file would be refused
  // before its model is looked at.
  computeChecksums(image, MemoryClass::class0);
  files.put("VHF.qtr", archiveFile(image));
  // Values that the load has to replace: afterwards lastTuned must equal the tune-up data of the
  // loaded codeplug.
  program.session.lastTuned = {1.0, 2.0, 3.0};
  getFile("VHF");
  EXPECT_THROW(run(), test::ScriptExhausted);
  const CodeplugSession& s = program.session;
  EXPECT_EQ(s.model.range, 1);
  ASSERT_GT(s.model.model, 0);
  const std::string model(modelNumberText(s.model.model));
  EXPECT_FALSE(model.empty());
  // "Model: " takes 7 columns, and the model number follows it.
  EXPECT_EQ(textAt(2, 18, 7 + static_cast<int>(model.size())), "Model: " + model);
  EXPECT_EQ(s.lastTuned.input, s.tuneUp.input);
  EXPECT_EQ(s.lastTuned.low, s.tuneUp.low);
  EXPECT_EQ(s.lastTuned.high, s.tuneUp.high);
}

TEST_F(GetSaveProgramTest, AnyKeyButYToTheCorrectFileQuestionDropsIt) {
  files.put("ONE.qtr", archiveFile(smallImage()));
  getFile("ONE");
  // Answers the question about the correct file. The image was loaded by then, so the refusal has
  // to clear the flag, the name and the data again.
  press({'n'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_FALSE(program.session.haveCodeplug);
  EXPECT_EQ(program.session.archiveName, "");
  EXPECT_EQ(program.session.image.internal[0x40], 0);
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
}

TEST_F(GetSaveProgramTest, BadFilesAreRefused) {
  struct Case {
    const char* what;
    // The internal image takes the first 512 bytes and the external one follows, so 512 + 12 is
    // byte 12 of the external image.
    size_t offset;  // byte of the file to change
    uint8_t value;
    const char* message;
    // A wrong size leaves the name empty, but a bad checksum leaves C:BAD. Whether a codeplug is
    // present is therefore told by haveCodeplug and not by the name.
    const char* archiveName;  // after the refusal
  };
  const Case cases[] = {
      {"internal size", 1, 0xFE, "Unknown internal EEPROM size.", ""},
      {"external size", 512, 0x57, "Unknown external EEPROM size.", ""},
      {"internal checksum", 0x40, 0x5B, "Bad check sum in internal EEPROM.", "C:BAD"},
      {"external checksum", 512 + 12, 0x01, "Bad check sum in external EEPROM.", "C:BAD"},
  };
  for (const Case& c : cases) {
    files = test::MemoryFileSystem{};
    // Keys that a failed case left unread must not reach the next one.
    backend.keys.clear();
    std::string bytes = archiveFile(smallImage());
    // The checksums were computed before this change and no longer fit. The size cases must still
    // report the size, which shows that it is checked first.
    bytes[c.offset] = static_cast<char>(c.value);
    files.put("BAD.qtr", bytes);
    getFile("bad");
    EXPECT_THROW(run(), test::ScriptExhausted) << c.what;
    EXPECT_TRUE(errorLineIs(c.message)) << c.what << ": " << errorLine();
    EXPECT_FALSE(program.session.haveCodeplug) << c.what;
    EXPECT_EQ(program.session.archiveName, c.archiveName) << c.what;
    EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU") << c.what;
  }
}

// A file cut short inside its images would put zeros into the radio where
// the file ended; one that is whole up to its images loads as it is.
TEST_F(GetSaveProgramTest, FilesCutInsideTheirImagesAreRefused) {
  CodeplugSession built;
  testing::buildCodeplug(built, testing::CodeplugShape{});  // 8 KiB, 4 modes, 24 zones
  // A false result means that the image was encoded without an error.
  ASSERT_FALSE(encodeImage(built.image, built.working, built.memoryClass));
  std::memcpy(built.image.description.data(), "ZONES 24", 8);
  // Comes after the last change to the image, so that the whole file loads and a refusal below can
  // only be due to its length.
  computeChecksums(built.image, built.memoryClass);
  const std::string whole = archiveFile(built.image, built.memoryClass);
  const size_t e = layoutOf(built.memoryClass).externalSize;
  // The header word is an address in which the external image begins at 0x4000. Taking that off
  // and adding the 512 bytes of the internal image gives the place in the file: an address of
  // 0x4100 would be offset 768.
  const size_t zones =
      512 + readWord(built.image.external.data(), ExternalHeader::kZoneBlock) - 0x4000;
  // The cut ten bytes into the zones must fall inside the external image, or the case would test
  // something else.
  ASSERT_LT(zones + 10, 512 + e);

  struct Case {
    const char* what;
    size_t length;
    bool loads;  // else refused as incomplete
  };
  // 514 is the internal image plus two bytes, and 512 + e - 1 is the greatest length that is still
  // refused. At 512 + e + 40 both images are whole and just the description is cut, so the file
  // loads.
  const Case cases[] = {
      {"empty", 0, false},
      {"inside the internal image", 300, false},
      {"the external size word only", 514, false},
      {"inside the zone data", zones + 10, false},
      {"one byte short of the external image", 512 + e - 1, false},
      {"inside the description", 512 + e + 40, true},
  };
  for (const Case& c : cases) {
    files = test::MemoryFileSystem{};
    backend.keys.clear();
    resetCodeplugData(program);
    // resetCodeplugData leaves the flag alone. If a loaded case left it set, F3 would ask the
    // discard question and take the name as its answer.
    program.session.haveCodeplug = false;
    files.put("CUT.qtr", whole.substr(0, c.length));
    getFile("cut");
    // A refused file never gets to the question, and the y would go to the menu as a key without
    // function.
    if (c.loads) press({'y'});
    EXPECT_THROW(run(), test::ScriptExhausted) << c.what;
    const CodeplugSession& s = program.session;
    if (c.loads) {
      EXPECT_TRUE(s.haveCodeplug) << c.what;
      EXPECT_EQ(s.archiveName, "C:CUT") << c.what;
      EXPECT_EQ(s.image.external, built.image.external) << c.what;
      continue;
    }
    EXPECT_TRUE(errorLineIs("Archive file is incomplete.")) << c.what << ": " << errorLine();
    EXPECT_FALSE(s.haveCodeplug) << c.what;
    EXPECT_EQ(s.archiveName, "") << c.what;
    // Nothing of the file stays: the data is as the reset left it.
    EXPECT_TRUE(std::all_of(s.image.internal.begin(), s.image.internal.end(), [](uint8_t b) {
      return b == 0;
    })) << c.what;
    EXPECT_TRUE(std::all_of(s.image.external.begin(), s.image.external.end(), [](uint8_t b) {
      return b == 0;
    })) << c.what;
    EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU") << c.what;
  }
}

TEST_F(GetSaveProgramTest, UndecodableImageIsRefusedLikeABadChecksum) {
  CodeplugImage image = smallImage();
  image.internal[InternalMap::kModeRecordLength] = 7;  // no such mode record
  // With correct checksums the file passes those checks, so the refusal comes from the record
  // length of 7.
  computeChecksums(image, MemoryClass::class0);
  files.put("ODD.qtr", archiveFile(image));
  getFile("odd");
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(errorLineIs("Invalid counts in internal EEPROM.")) << errorLine();
  EXPECT_FALSE(program.session.haveCodeplug);
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
}

TEST_F(GetSaveProgramTest, ArchiveVersionIsCheckedAfterTheFileIsConfirmed) {
  struct Case {
    // These two words and the revision make up the version: 1, 0 and 3 are shown as 1-0-3.
    uint16_t first, second;
    uint8_t revision;  // internal offset 0xA3
    const char* row8;  // empty: compatible, no question
    const char* row10;
  };
  // Both 1-0-0 and 0-0-0 are accepted without a question. A first word of 2 counts as later, and a
  // revision of 3 as non-standard.
  const Case cases[] = {
      {1, 0, 0, "", ""},
      {0, 0, 0, "", ""},
      {2, 0, 0, "was created by a later Field Programming Tool version.",
       "USE THE LATEST FIELD PROGRAMMING TOOL DISK"},
      {1, 0, 3, "was created by a non-standard Field Programming Tool version.",
       "USE FIELD PROGRAMMING TOOL DISK # 1-0-3"},
  };
  for (const Case& c : cases) {
    for (const int answer : {'N', 'Y'}) {
      files = test::MemoryFileSystem{};
      backend.keys.clear();
      // The round before may have ended with a codeplug loaded; without this F3 would ask whether
      // to discard it.
      program.session.haveCodeplug = false;
      CodeplugImage image = smallImage();
      image.trailerWords = {c.first, c.second};
      image.internal[0xA3] = c.revision;
      computeChecksums(image, MemoryClass::class0);
      files.put("VER.qtr", archiveFile(image));
      getFile("VER");
      // Confirms the file and nothing more, so an incompatible one stops at the version question,
      // where the screen can be checked.
      press({'Y'});
      EXPECT_THROW(run(), test::ScriptExhausted);
      const std::string what = std::to_string(c.first) + "-" + std::to_string(c.second) + "-" +
                               std::to_string(c.revision);
      if (*c.row8 == '\0') {
        EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU") << what;
        EXPECT_TRUE(program.session.haveCodeplug) << what;
        // A compatible file asks no version question, so there is no second answer to try.
        break;
      }
      EXPECT_NE(row(8).find(c.row8), std::string::npos) << what << screen();
      EXPECT_NE(row(10).find(c.row10), std::string::npos) << what;
      EXPECT_EQ(row(17).find("Do you want to proceed with this file?"), 21u) << what;
      EXPECT_EQ(textAt(1, 41, 30), "Press Y to proceed (WARNING!),");
      EXPECT_EQ(textAt(2, 41, 24), "any other key to cancel.");
      EXPECT_TRUE(errorLineIs("Archive file is INCOMPATIBLE with this")) << errorLine();
      // The file is already in the session while the version question is open. The flag is cleared
      // so that the second run goes straight to the listing.
      program.session.haveCodeplug = false;
      getFile("VER");
      // The Y confirms the file; the answer under test then goes to the version question.
      press({'Y', answer});
      EXPECT_THROW(run(), test::ScriptExhausted);
      EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU") << what;
      EXPECT_EQ(program.session.haveCodeplug, answer == 'Y') << what;
      EXPECT_EQ(program.session.archiveName, answer == 'Y' ? "C:VER" : "") << what;
      // After a refusal the word is 1, the value the reset gives it. This tells the two outcomes
      // apart for version 2-0-0, but not for 1-0-3, whose first word is 1 as well.
      EXPECT_EQ(program.session.image.trailerWords[0], answer == 'Y' ? c.first : 1) << what;
      EXPECT_TRUE(errorLineIs("")) << what << ": " << errorLine();
    }
  }
}

TEST_F(GetSaveProgramTest, ResetEmptiesTheCodeplugData) {
  haveCodeplug("C:ANY");
  // From here on the session and the screen get values that differ from the reset state, so a part
  // that the reset missed would show.
  program.session.image.trailerWords = {7, 9};
  program.session.radio.identByte = 0x21;
  program.session.radio.version = {3, 4, 5};
  program.session.model = {3, 2, true};
  program.session.options.OPT07 = true;
  program.term.putTextAt(3, 1, program.attrs.ident, "File: C:ANY");
  resetCodeplugData(program);
  const CodeplugSession& s = program.session;
  EXPECT_TRUE(s.haveCodeplug);  // left to the callers
  EXPECT_EQ(s.image.internal, decltype(s.image.internal){});
  EXPECT_EQ(s.image.external, decltype(s.image.external){});
  EXPECT_EQ(std::string(s.image.description.data(), 78), std::string(78, ' '));
  // The description is 78 blanks closed by a zero byte.
  EXPECT_EQ(s.image.description[78], '\0');
  // The reset gives the version 1-0, which the version check accepts without a question.
  EXPECT_EQ(s.image.trailerWords[0], 1);
  EXPECT_EQ(s.image.trailerWords[1], 0);
  EXPECT_EQ(s.archiveName, "");
  EXPECT_EQ(s.model.model, 0);
  EXPECT_EQ(s.model.range, 0);
  EXPECT_EQ(s.options, OptionSet{});
  EXPECT_EQ(s.radio.identByte, 0);
  EXPECT_EQ(s.radio.version[0], 0);
  EXPECT_EQ(s.radio.version[1], 0);
  // The reset also wipes the screen header: the file name and serial number in row 3 and the model
  // in row 2.
  EXPECT_EQ(textAt(3, 1, 39), std::string(39, ' '));
  EXPECT_EQ(textAt(2, 9, 31), std::string(31, ' '));
}

TEST_F(GetSaveProgramTest, SerialNumberMustBeTenDigitsOrCapitals) {
  struct Case {
    const char* serial;
    const char* shown;
  };
  // One character that is neither a digit nor a capital makes the whole result empty; the text is
  // not cut off at that place.
  const Case cases[] = {{"0123456789", "0123456789"}, {"ABCDEFGHIZ", "ABCDEFGHIZ"},
                        {"12345a7890", ""},           {"12345 7890", ""},
                        {"1234-67890", ""},           {"123456789\0", ""}};
  for (const Case& c : cases) {
    program.session.image.internal.fill(0);
    // The number takes the last ten bytes of the internal image, 0x1F6 to 0x1FF. memcpy also
    // copies the zero byte that ends the last case, where a string copy would stop.
    std::memcpy(program.session.image.internal.data() + 0x1F6, c.serial, 10);
    EXPECT_EQ(serialNumberText(program.session.image), c.shown) << c.serial;
  }
}

// Data discarded for a GET that brought no file: the menu says so, under
// the reason when the GET failed. Nothing is said when there was nothing
// to discard, or when the file came.
TEST_F(GetSaveProgramTest, GetWithoutAFileSaysTheDataWereDiscarded) {
  struct Case {
    bool codeplug;
    std::string archive;    // on the drive, "" for none
    std::vector<int> keys;  // after F3
    std::string line1, line2;
  };
  const std::string good = archiveFile(smallImage());
  // The cases end the GET at different points: an empty name, an unknown name, a file turned down,
  // no files and a bad file. The last two are one with nothing to discard and one that succeeds.
  // The file "bad" is far too short, but its size bytes are reported first.
  const Case cases[] = {
      {true, good, {'Y', key::Enter}, "Codeplug data discarded.", ""},
      {true,
       good,
       {'Y', 'X', key::Enter, key::Enter},
       "Codeplug data discarded.",
       ""},  // X: not found
      {true, good, {'Y', 'O', 'L', 'D', key::Enter, 'N'}, "Codeplug data discarded.", ""},
      {true, "", {'Y'}, "No files present on disk.", "Codeplug data discarded."},
      {true,
       "bad",
       {'Y', 'O', 'L', 'D', key::Enter},
       "Unknown internal EEPROM size.",
       "Codeplug data discarded."},
      {false, good, {key::Enter}, "", ""},
      {true, good, {'Y', 'O', 'L', 'D', key::Enter, 'Y'}, "", ""},
  };
  for (const Case& c : cases) {
    files = test::MemoryFileSystem{};
    if (!c.archive.empty()) files.put("OLD.qtr", c.archive);
    // The flag alone brings up the discard question, so no image or name is needed.
    program.session.haveCodeplug = c.codeplug;
    backend.keys.clear();
    const int beepsBefore = beepCount();
    press({key::F3});
    for (const int k : c.keys) press({k});
    EXPECT_THROW(run(), test::ScriptExhausted);
    EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
    // The qualified function returns the text without padding and can read the second line; the
    // member of the same name returns 38 padded columns.
    EXPECT_EQ(test::errorLine(term), c.line1) << screen();
    EXPECT_EQ(test::errorLine(term, 2), c.line2);
    if (c.line1 == "Codeplug data discarded.") {
      EXPECT_EQ(attrAt(3, 41), program.attrs.highlight);
      // keys[1] exists in the cases that get here, which have two keys or more. The cases with a
      // single key expect another first line.
      EXPECT_EQ(beepCount(), beepsBefore + (c.keys[1] == 'X' ? 1 : 0));  // "File not found."
    }
    if (!c.line2.empty()) {
      EXPECT_EQ(attrAt(4, 41), program.attrs.highlight);
    }
  }
}

}  // namespace
}  // namespace qtr
