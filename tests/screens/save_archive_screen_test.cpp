/*
 * Plays saves through the GET/ SAVE/ PROGRAM menu and checks what lands on the in-memory drive,
 * what the screen says and which archive name the session keeps. A save goes in stages: F7 opens
 * it, the description is confirmed or typed again, the file name is entered, and one more question
 * follows if that name is taken. The session takes the new archive name only when the file has
 * been written, so the tests for an empty name and a failed write expect the old one. A script
 * that ends early throws ScriptExhausted and leaves the screen to be read where it stopped.
 */
#include "screens/save_archive_screen.h"

#include <gtest/gtest.h>

#include "screens/get_save_program_menu.h"
#include "support/program_fixture.h"
#include "transfer/archive_files.h"
#include "transfer/archive_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

using test::archiveFile;
using test::smallImage;

class SaveFlowTest : public test::ProgramFixture {
 protected:
  // OLD is named as the current archive but no such file is put on the drive, so the tests can
  // count files from zero.
  SaveFlowTest() {
    program.session.haveCodeplug = true;
    program.session.image = smallImage();
    program.session.archiveName = "C:OLD";
  }
  void run() { runGetSaveProgramMenu(program); }
  std::string errorLine() const { return textAt(3, 41, 38); }
  bool errorLineIs(const std::string& text) const {
    // The line is read as 38 cells, so the expected text is padded to that width. It must not be
    // longer than 38 characters: the unsigned subtraction would wrap round to a huge count and the
    // string constructor would throw.
    return errorLine() == text + std::string(38 - text.size(), ' ');
  }
  // F7, the description confirmed, the name typed.
  void save(const std::string& name) {
    press({key::F7, 'Y'});
    type(name);
    press({key::Enter});
  }
};

TEST_F(SaveFlowTest, EmptyNameSavesNothing) {
  // No letters are queued, so Enter falls on an empty field; the current name OLD must not be
  // taken as a default.
  save("");
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(errorLineIs("Data not saved to disk!")) << errorLine();
  EXPECT_TRUE(files.files.empty());
  EXPECT_EQ(program.session.archiveName, "C:OLD");
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
}

TEST_F(SaveFlowTest, SavedFileCarriesItsChecksumsAndTheNameIsShown) {
  program.session.image.internal[0x41] = 0x33;  // checksum no longer matches
  save("new_1");
  EXPECT_THROW(run(), test::ScriptExhausted);
  ASSERT_TRUE(files.has("NEW_1.qtr"));
  const std::string& bytes = files.get("NEW_1.qtr");
  // Internal memory fills bytes 0 to 511 and external memory the next 2048, which leaves 84 bytes
  // from offset 2560 on for the description and what follows it.
  EXPECT_EQ(bytes.size(), 2644u);
  CodeplugImage back;
  // Starts as class1, so that class0 below can only have come from decoding the file.
  MemoryClass mc = MemoryClass::class1;
  std::vector<uint8_t> raw(bytes.begin(), bytes.end());
  // Here and for verifyChecksums a false result means that no problem was found.
  EXPECT_FALSE(decodeArchive(raw, back, mc));
  EXPECT_EQ(mc, MemoryClass::class0);
  EXPECT_FALSE(verifyChecksums(back, mc));
  EXPECT_EQ(back.internal[0x41], 0x33);
  EXPECT_EQ(program.session.archiveName, "C:NEW_1");
  EXPECT_EQ(files.files.size(), 1u);
}

// A description and a name that arrive all at once (a paste, a remote
// terminal) are taken whole; a key typed ahead before a question never
// answers it.
TEST_F(SaveFlowTest, PastedDescriptionAndNameAreTakenWhole) {
  // The Y typed ahead is dropped and the N answers the question. Were the Y taken, the description
  // would count as confirmed and the pasted text would not reach it.
  press({key::F7, test::typeAhead('Y'), 'N'});  // re-enter the description
  paste("DEPOT 7 VAN 12, CH 3\r");
  press({test::typeAhead('N'), 'Y'});
  paste("VAN_12\r");
  EXPECT_THROW(run(), test::ScriptExhausted);
  ASSERT_TRUE(files.has("VAN_12.qtr")) << screen();
  const std::string& bytes = files.get("VAN_12.qtr");
  // The pasted text has 20 characters and the 21st byte is a space, so the carriage return ended
  // the entry without being stored.
  EXPECT_EQ(bytes.substr(512 + 2048, 21), "DEPOT 7 VAN 12, CH 3 ");
  EXPECT_EQ(program.session.archiveName, "C:VAN_12");
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(SaveFlowTest, SaveScreenListsTheDriveAndAsksForTheName) {
  files.put("FIRST.qtr", "x");
  press({key::F7, 'Y'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 37), "GET/ SAVE/ PROGRAM: SAVE ARCHIVE FILE");
  EXPECT_EQ(textAt(12, 4, 45), "Radio Codeplug Archive Files on Disk Drive C:");
  EXPECT_EQ(textAt(14, 8, 5), "FIRST");
  EXPECT_EQ(textAt(7, 4, 41), "Name of archive file to save to..........");
  EXPECT_EQ(textAt(3, 1, 11), "File: C:OLD");
  EXPECT_EQ(row(23).substr(0, 4), "HELP");
  EXPECT_EQ(row(23).substr(75, 4), "EXIT");
}

TEST_F(SaveFlowTest, OverwriteQuestionAcceptsOnlyY) {
  // The session is not reset between passes: when 'n' has its turn, the archive name is already
  // C:FLEET from the two passes before.
  for (const int answer : {'y', 'Y', 'n'}) {
    files = test::MemoryFileSystem{};
    // The extension is in upper case here and the name is typed in lower case. The file must still
    // count as existing and be rewritten under its own spelling, or there would be two files at
    // the end of the pass.
    files.put("FLEET.QTR", "old");
    backend.keys.clear();
    save("fleet");
    press({answer});
    EXPECT_THROW(run(), test::ScriptExhausted);
    if (answer == 'n') {
      EXPECT_EQ(files.get("FLEET.QTR"), "old");
      EXPECT_EQ(textAt(7, 4, 41), "Name of archive file to save to..........");
      EXPECT_EQ(textAt(7, 48, 8), "        ");  // a new name is asked for
      EXPECT_EQ(textAt(9, 1, 78), std::string(78, ' '));
    } else {
      EXPECT_EQ(files.get("FLEET.QTR").size(), 2644u) << answer;
      EXPECT_EQ(program.session.archiveName, "C:FLEET");
    }
    EXPECT_EQ(files.files.size(), 1u);
  }
}

TEST_F(SaveFlowTest, OverwriteQuestionIsShown) {
  files.put("FLEET.qtr", "old");
  save("FLEET");
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(9, 4, 64), "Archive file name already exists.  Do you wish to write over it?");
  EXPECT_EQ(textAt(1, 41, 36), "Press Y to write over existing file,");
  EXPECT_EQ(textAt(2, 41, 24), "any other key to cancel.");
}

TEST_F(SaveFlowTest, FailedWriteKeepsTheOldFileAndTheName) {
  files.put("FLEET.qtr", "old");
  // The failure comes after the overwrite has been confirmed. The old content must survive it, and
  // the count of one file below shows that no partly written file stays beside it.
  files.failWritesAfter = 100;
  save("FLEET");
  press({'Y'});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(errorLineIs("Unknown error.")) << errorLine();
  EXPECT_EQ(files.get("FLEET.qtr"), "old");
  EXPECT_EQ(files.files.size(), 1u);
  EXPECT_EQ(program.session.archiveName, "C:OLD");
}

TEST_F(SaveFlowTest, ProtectedDiskIsReported) {
  program.config.archiveDrive = 'A';
  files.folders.insert("A");
  files.readOnlyFolders.insert("A");
  save("FLEET");
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(errorLineIs("Can't write on protected disk.")) << errorLine();
  EXPECT_TRUE(files.files.empty());
}

TEST_F(SaveFlowTest, CodeplugThatDoesNotFitIsNeverWritten) {
  program.session.imageProblem = Message{"Codeplug too large for radio EEPROM.", "", false};
  press({key::F4});  // the menu as it stands
  EXPECT_THROW(run(), test::ScriptExhausted);
  // Kept to compare with the screen after F7. Rows 5 to 24 must stay as they were; the rows above
  // are left out because the refusal writes its messages there.
  const auto menu = cells();
  press({key::F4, key::F7});
  EXPECT_THROW(run(), test::ScriptExhausted);
  for (int r = 5; r < 25; ++r) EXPECT_EQ(row(r), gridRowText(ScreenGrid{menu}, r)) << r;
  EXPECT_TRUE(errorLineIs("Codeplug too large for radio EEPROM.")) << errorLine();
  EXPECT_EQ(textAt(4, 41, 32), "Codeplug data not saved to disk.");
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
  EXPECT_TRUE(files.files.empty());
  // The flow itself refuses too, before it asks for anything.
  showError(program, " ");
  // No keys are queued, so a single question would throw ScriptExhausted; returning without a
  // throw shows that the refusal comes first.
  EXPECT_NO_THROW(runSaveArchiveScreen(program));
  EXPECT_TRUE(errorLineIs("Codeplug too large for radio EEPROM.")) << errorLine();
  EXPECT_TRUE(files.files.empty());
}

// A file got and saved again without changes is the same file, except for
// the checksums, which SAVE computes.
TEST_F(SaveFlowTest, GotAndSavedFileIsByteIdentical) {
  for (const MemoryClass mc : {MemoryClass::class0, MemoryClass::class1}) {
    files = test::MemoryFileSystem{};
    // The first pass leaves a codeplug in the session; each pass starts without one, so what is
    // saved must come from the file just got.
    program.session.haveCodeplug = false;
    backend.keys.clear();
    CodeplugImage image = smallImage(mc, "VAN 9");
    image.description[70] = '\0';
    image.description[75] = 'Q';  // after the terminator, kept as it is
    image.trailerWords = {0, 0};
    // Zeroes the checksum word at offset 2 of each memory, so a checksum other than zero in the
    // saved file must have been computed by SAVE.
    writeWord(image.internal.data(), 2, 0);  // not checked
    writeWord(image.external.data(), 2, 0);
    const std::string original = archiveFile(image, mc);
    files.put("VAN.qtr", original);
    press({key::F3});
    type("VAN");
    press({key::Enter, 'Y'});
    save("VAN");
    // This Y answers the overwrite question, since VAN is still on the drive; F10 then leaves the
    // menu, which is why the run ends without a throw.
    press({'Y', key::F10});
    ASSERT_NO_THROW(run()) << screen();
    const std::string& saved = files.get("VAN.qtr");
    ASSERT_EQ(saved.size(), original.size());
    for (size_t i = 0; i < saved.size(); ++i) {
      // External memory starts at byte 512 of the file, so its checksum word at offset 2 is found
      // at bytes 514 and 515.
      if (i == 2 || i == 3 || i == 514 || i == 515) continue;  // the checksums
      ASSERT_EQ(saved[i], original[i]) << "byte " << i;
    }
    std::vector<uint8_t> raw(saved.begin(), saved.end());
    CodeplugImage back;
    MemoryClass backClass = MemoryClass::class0;
    EXPECT_FALSE(decodeArchive(raw, back, backClass));
    EXPECT_FALSE(verifyChecksums(back, backClass));
    EXPECT_NE(readWord(back.internal.data(), 2), 0);
  }
}

// The menu says what was done, with the archive's name, in `highlight`
// without blinking and without a beep, until the next key.
TEST_F(SaveFlowTest, MenuSaysWhereTheCodeplugWasSaved) {
  save("uhfnorth");
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 23), "GET/ SAVE/ PROGRAM MENU");
  EXPECT_EQ(test::errorLine(term), "Saved as C:UHFNORTH.");
  EXPECT_EQ(attrAt(3, 41), program.attrs.highlight);
  EXPECT_EQ(beepCount(), 0);
  press({key::F5});  // the next key clears it
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(test::errorLine(term), "");
}

}  // namespace
}  // namespace qtr
