// The monkey's own checks must catch what they are there to catch: a frame
// written over, an archive GET would refuse, a program that runs on
// without reading a key; and its keys must be the same for the same seed.
#include <gtest/gtest.h>

#include <vector>

#include "codeplug/encode.h"
#include "monkey/monkey.h"
#include "monkey/monkey_keys.h"
#include "monkey/monkey_terminal.h"
#include "monkey/save_watch.h"
#include "shell/main_menu.h"
#include "support/frame_check.h"
#include "support/new_codeplug.h"
#include "support/program_fixture.h"
#include "transfer/archive_files.h"
#include "transfer/archive_format.h"
#include "tui/frame.h"

namespace qtr::test {
namespace {

// Tests that need a screen or an archive share this fixture. Its helpers build a sound screen and
// a sound archive, which a test then spoils in one place to see that the check notices.
class MonkeyChecksTest : public ProgramFixture {
 protected:
  // The screen as the program leaves it at start-up, in colour.
  void drawStartScreen() {
    program.attrs = kColorAttributes;
    clearWholeScreen(program);
    drawFrame(program);
    writeIdentification(program);
    writeKeyBar(program, kHelpExitKeyBar, kBlankKeyBar);
  }
  std::vector<uint8_t> createdArchive() {
    auto s = testing::newCodeplug(2, 1);
    finishEditing(*s);
    // The checksums come after the last change to the image and before encoding; a byte changed
    // between the two steps would give an archive that the checks refuse.
    computeChecksums(s->image, s->memoryClass);
    return encodeArchive(s->image, s->memoryClass);
  }
};

TEST_F(MonkeyChecksTest, FrameDamageNamesEveryPlaceWrittenOver) {
  struct Case {
    int row, col;
    uint8_t ch;
    bool frameAttribute;
    const char* damage;
  };
  // Damage to the frame is told by position, damage to a text by its name, each followed by a
  // blank. The first case keeps the attribute and spoils the character; the second keeps the
  // character and spoils the attribute, so both must be compared.
  const Case cases[] = {
      {5, 40, '-', true, "(5,40) "},                       // a character of the frame
      {20, 79, cp437::DoubleVertical, false, "(20,79) "},  // the frame in another attribute
      {1, 5, 'x', false, "title "},
      {2, 3, 'R', false, "product "},
      {22, 12, 'X', false, "key bar "},
  };
  for (const Case& c : cases) {
    // Drawn afresh for each case, or the damage of the case before would stand in the result as
    // well. The assertion shows that what is found afterwards comes from the one character put.
    drawStartScreen();
    ASSERT_EQ(frameDamage(term, program.attrs), "");
    term.setCursor(c.row, c.col);
    term.putChar(c.ch, c.frameAttribute ? program.attrs.frame : program.attrs.normal);
    EXPECT_EQ(frameDamage(term, program.attrs), c.damage) << c.row << "," << c.col;
  }
  drawStartScreen();
  clearKeyBar(program);  // a screen that offers no keys
  EXPECT_EQ(frameDamage(term, program.attrs), "");
}

TEST_F(MonkeyChecksTest, ArchiveRefusalIsWhatGetRefuses) {
  const std::vector<uint8_t> good = createdArchive();
  CodeplugImage image;
  MemoryClass memoryClass{};
  EXPECT_EQ(archiveRefusal(good, image, memoryClass), "");
  EXPECT_EQ(memoryClass, MemoryClass::class1);

  struct Case {
    size_t offset;
    const char* what;
  };
  // Offsets 0 and 0x40 lie in the internal part of the archive, and the external part begins at
  // 512 with its size word.
  const Case cases[] = {
      {0x40, "a byte of the internal image"},  // the internal checksum no longer fits
      {0, "the internal size word"},
      {512, "the external size word"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    // Flipping one bit changes the byte whatever its value was, and starting from a fresh copy
    // keeps it the only fault.
    bytes[c.offset] ^= 0x10;
    EXPECT_NE(archiveRefusal(bytes, image, memoryClass), "") << c.what;
  }
  // 600 bytes leave the internal part whole and 88 bytes of the external one, so a check that
  // looked at the internal part alone would miss this.
  const std::vector<uint8_t> cut(good.begin(), good.begin() + 600);  // ends in the external image
  EXPECT_NE(archiveRefusal(cut, image, memoryClass), "");
}

TEST_F(MonkeyChecksTest, SaveWatchReportsFilesWrittenAndPutInPlaceOnly) {
  // The watch stands in front of the fixture's files, and only what goes through it is noticed.
  // Names come back without the drive, and taking the list empties it, so the second call finds
  // nothing.
  SaveWatch watch(files);
  const std::vector<uint8_t> bytes = createdArchive();
  ASSERT_EQ(writeArchiveFile(watch, "C:FLEET.qtr", bytes).systemCode, syserr::none);
  EXPECT_EQ(watch.takeSaved(), std::vector<std::string>{"FLEET.qtr"});
  EXPECT_TRUE(watch.takeSaved().empty());
  // Renaming an archive file writes nothing new.
  ASSERT_EQ(renameArchiveFile(watch, "C:FLEET.qtr", "C:TRUCK.qtr").systemCode, syserr::none);
  EXPECT_TRUE(watch.takeSaved().empty());
}

TEST(MonkeyWatchdog, VirtualTimeOrClockReadsWithoutAKeyAreAHang) {
  // The limits themselves are still allowed. The two sleeps after the key make 1200, which is over
  // 1000. The sleep that throws has already moved the time, so the next keyPressed records 1200 as
  // the longest quiet. Five clock reads pass and the sixth throws.
  HangLimits limits;
  limits.quietNs = 1000;
  limits.clockReads = 5;
  WatchdogClock clock(limits);
  clock.sleepNs(600);
  clock.keyPressed();
  clock.sleepNs(600);  // 600 since the key
  EXPECT_THROW(clock.sleepNs(600), MonkeyHang);
  clock.keyPressed();
  for (int i = 0; i < 5; ++i) clock.nowNs();
  EXPECT_THROW(clock.nowNs(), MonkeyHang);
  EXPECT_EQ(clock.longestQuietNs, 1200);
}

// Keys from a list; a key while the program works comes every time.
class ListedKeys final : public KeySource {
 public:
  int press() override { return next++; }
  bool pressesWhileBusy() override { return true; }
  int next = 'A';
};

TEST(MonkeyWatchdog, AKeyPressedWhileTheProgramWorksWaitsUntilReadOrFlushed) {
  ListedKeys source;
  MonkeyBackend backend(source);
  EXPECT_TRUE(backend.keyWaiting());  // 'A' pressed
  // Asking again must not press another key: 'A' is still held, and the source would otherwise
  // have moved on to 'B'.
  EXPECT_TRUE(backend.keyWaiting());
  EXPECT_EQ(backend.readKey(), 'A');
  backend.waitForKey();  // 'B' pressed
  backend.flushKeys();
  // The flush dropped 'B', so nothing is held and readKey takes the third key straight from the
  // source.
  EXPECT_EQ(backend.readKey(), 'C');
}

TEST(MonkeyWatchdog, ScreenUpdatesOrBeepsWithoutAKeyAreAHang) {
  ListedKeys source;
  HangLimits limits;
  limits.presents = 3;
  limits.beeps = 2;
  MonkeyBackend backend(source, limits);
  ScreenGrid grid;
  for (int i = 0; i < 3; ++i) backend.present(grid);
  EXPECT_THROW(backend.present(grid), MonkeyHang);
  // The count stays over its limit after the throw, so without a key the next update would throw
  // too.
  backend.keyPressed();
  backend.present(grid);
  backend.toneOn(1000);
  backend.toneOn(1000);
  EXPECT_THROW(backend.toneOn(1000), MonkeyHang);
}

TEST_F(MonkeyChecksTest, OfferedFunctionKeysAreTheLabelledOnes) {
  // No keys are scripted, so the menu draws itself and ends at its first wish for a key, leaving
  // its key bar on the screen to be read.
  EXPECT_THROW(runMainMenu(program), ScriptExhausted);
  EXPECT_EQ(offeredFunctionKeys(term.grid()), (std::vector<int>{1, 3, 4, 5, 9, 10}));
}

TEST_F(MonkeyChecksTest, TheSameSeedGivesTheSameKeys) {
  auto keysOf = [this](uint64_t seed) {
    MonkeyKeys keys(seed);
    std::vector<int> out;
    // The screen and the range stay the same for every key, so only the seed can make two lists
    // differ. The empty function for the names is allowed.
    for (int i = 0; i < 500; ++i) out.push_back(keys.next({term.grid(), 1, {}}));
    return out;
  };
  EXPECT_EQ(keysOf(42), keysOf(42));
  EXPECT_NE(keysOf(42), keysOf(43));
}

TEST_F(MonkeyChecksTest, AskedForANameTheMonkeyOftenTypesOneOnTheDrive) {
  showPrompt(program, "Enter desired archive disk file name.", 1);
  MonkeyKeys keys(7);
  const MonkeyView view{term.grid(), 0, [] { return std::vector<std::string>{"FLEET"}; }};
  int names = 0;
  // A name is queued 3 times in 5 and is the one on the drive 7 times in 10, so about 21 of the 50
  // rounds should type FLEET; more than 10 leaves room for chance. The key that ends the word is
  // read last, when the queue is empty, and so is not added to the text.
  for (int i = 0; i < 50; ++i) {
    std::string typed;
    int k = keys.next(view);
    while (keys.typing()) {
      typed.push_back(static_cast<char>(upperKey(k)));
      k = keys.next(view);
    }
    if (typed == "FLEET") ++names;
  }
  EXPECT_GT(names, 10);
}

TEST(MonkeyRun, AFailureTellsTheSeedTheReplayAndTheLastKeys) {
  // The run has to beep within 2000 keys for this test to hold, since the beep is what makes it
  // fail and write the report.
  MonkeySetup setup;
  setup.seed = 5;
  setup.keys = 2000;
  setup.limits.beeps = 0;  // the first beep counts as a hang
  const MonkeyReport report = runMonkey(setup);
  EXPECT_NE(report.failure.find("monkey seed 5, key "), std::string::npos) << report.failure;
  EXPECT_NE(report.failure.find("hang: the speaker beeped"), std::string::npos) << report.failure;
  EXPECT_NE(report.failure.find("replay: make monkey SEED=5 KEYS="), std::string::npos);
  EXPECT_NE(report.failure.find("last keys"), std::string::npos);
}

}  // namespace
}  // namespace qtr::test
