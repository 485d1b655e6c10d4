/*
 * Drives the rename and delete menu with queued keys and checks the screen text, the files on an
 * in-memory drive and the session's current archive name. A test queues its keys first and then
 * calls run(), which plays them until the menu exits or the keys run out. Running out throws
 * ScriptExhausted, so that throw is the normal end of a script that leaves the menu or a question
 * waiting, and the screen can then be read as it stood. Files and session carry over between runs
 * in one test, so later runs build on earlier ones.
 */
#include "screens/rename_delete_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "transfer/archive_fixture.h"

namespace qtr {
namespace {

using test::archiveFile;
using test::smallImage;

class RenameDeleteTest : public test::ProgramFixture {
 protected:
  // OLD is the current archive and holds a real codeplug; OTHER holds a single byte, which is
  // enough for a file that is only renamed, refused or deleted by name.
  RenameDeleteTest() {
    program.session.haveCodeplug = true;
    program.session.image = smallImage();
    program.session.archiveName = "C:OLD";
    files.put("OLD.qtr", archiveFile(smallImage()));
    files.put("OTHER.qtr", "x");
  }
  void run() { runRenameDeleteMenu(program); }
  bool errorLineIs(const std::string& text) const { return errorLine() == text; }
};

TEST_F(RenameDeleteTest, MenuIsDrawnExactly) {
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 19), "RENAME/ DELETE MENU");
  EXPECT_EQ(textAt(9, 9, 30), "F2  - RENAME archive disk file");
  EXPECT_EQ(textAt(10, 9, 30), "F3  - DELETE archive disk file");
  EXPECT_EQ(textAt(17, 9, 48), "F10 - EXIT and return to GET/ SAVE/ PROGRAM MENU");
  EXPECT_EQ(row(23),
            "HELP    RENAME   DELETE                                                    EXIT ");
  EXPECT_EQ(row(24),
            "        ARCHIVE  ARCHIVE                                                        ");
}

TEST_F(RenameDeleteTest, RenamingTheCurrentFileRenamesTheCurrentName) {
  press({key::F2});
  // Typed in lower case but found as OLD and stored as NEW, so names are folded to upper case
  // before they reach the drive and the session.
  type("old");
  press({key::Enter});
  type("new");
  press({key::Enter});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(files.has("NEW.qtr"));
  EXPECT_FALSE(files.has("OLD.qtr"));
  EXPECT_EQ(program.session.archiveName, "C:NEW");
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_EQ(textAt(4, 1, 19), "RENAME/ DELETE MENU");
}

TEST_F(RenameDeleteTest, RenameScreenAndItsRefusals) {
  press({key::F2});
  type("NONE");
  press({key::Enter});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(4, 1, 35), "RENAME/ DELETE: RENAME ARCHIVE FILE");
  EXPECT_TRUE(errorLineIs("File not found.")) << errorLine();
  EXPECT_EQ(textAt(7, 4, 41), "Name of archive file to be renamed.......");
  // Onto an existing name: refused, nothing changed.
  press({key::F2});
  type("OTHER");
  press({key::Enter});
  type("OLD");
  press({key::Enter});
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_TRUE(errorLineIs("Access to file denied.")) << errorLine();
  EXPECT_EQ(files.get("OTHER.qtr"), "x");
  EXPECT_EQ(files.files.size(), 2u);
  EXPECT_EQ(program.session.archiveName, "C:OLD");
}

TEST_F(RenameDeleteTest, DeletingTheCurrentFileKeepsTheCodeplug) {
  press({key::F3});
  type("OLD");
  press({key::Enter});
  // With no answer queued the script stops at the question, so OLD is still there for the second
  // run to delete.
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(textAt(9, 4, 40), "Do you want to delete this archive file?");
  EXPECT_EQ(textAt(1, 41, 36), "Press Y to delete this archive file,");
  press({key::F3});
  type("OLD");
  press({key::Enter, 'n'});  // asks for a name again
  type("OLD");
  press({key::Enter, 'y', key::F10});
  ASSERT_NO_THROW(run()) << screen();
  EXPECT_FALSE(files.has("OLD.qtr"));
  EXPECT_TRUE(files.has("OTHER.qtr"));
  EXPECT_EQ(program.session.archiveName, "");
  EXPECT_TRUE(program.session.haveCodeplug);
}

TEST_F(RenameDeleteTest, NoFilesOnTheDrive) {
  // With an empty drive both keys stay on the menu: the title checked below is the menu's own, not
  // that of a rename or delete screen.
  files = test::MemoryFileSystem{};
  for (const int k : {key::F2, key::F3}) {
    press({k});
    EXPECT_THROW(run(), test::ScriptExhausted);
    EXPECT_TRUE(errorLineIs("No files present on disk.")) << errorLine();
    EXPECT_EQ(textAt(4, 1, 19), "RENAME/ DELETE MENU");
  }
}

TEST_F(RenameDeleteTest, MenuSaysWhatWasRenamedAndDeleted) {
  struct Case {
    int key;
    std::vector<std::string> names;
    std::string said;
  };
  const Case cases[] = {
      {key::F2, {"other", "uhfcpy2"}, "Renamed to C:UHFCPY2."},
      {key::F3, {"uhfcpy2"}, "Deleted C:UHFCPY2."},
  };
  // The order of the cases matters: the first renames OTHER to UHFCPY2, and the second deletes the
  // file the first one made.
  for (const Case& c : cases) {
    press({c.key});
    for (const std::string& name : c.names) {
      type(name);
      press({key::Enter});
    }
    // Only a deletion asks for confirmation; after a rename this key would go to the menu instead.
    if (c.key == key::F3) press({'Y'});
    EXPECT_THROW(run(), test::ScriptExhausted);
    EXPECT_EQ(textAt(4, 1, 19), "RENAME/ DELETE MENU");
    EXPECT_EQ(test::errorLine(term), c.said);
    EXPECT_EQ(test::errorLine(term, 2), "");
    EXPECT_EQ(attrAt(3, 41), program.attrs.highlight);
    EXPECT_EQ(beepCount(), 0);
  }
  EXPECT_FALSE(files.has("UHFCPY2.qtr"));
  EXPECT_FALSE(files.has("OTHER.qtr"));
  EXPECT_EQ(program.session.archiveName, "C:OLD");  // neither was the current file
}

}  // namespace
}  // namespace qtr
