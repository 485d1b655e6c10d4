/*
 * Checks which lines the comparison of two codeplug texts reports, in what order and wording. Most
 * tests edit one of two equal fleet sessions, close the edits with finishEditing and pass both
 * through the archive format, so that the lists compared are those of saved files and not of the
 * sessions in memory. The value left of an arrow comes from the first list, the one right of it
 * from the second.
 */
#include "print/codeplug_diff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/archive_codeplug.h"
#include "transfer/archive_check.h"

namespace qtr {
namespace {

using testing::archiveBytes;
using ::testing::ElementsAre;
using testing::fleetCodeplug;
using testing::setFrequency;

// The text of a session's archive file as GET reads it.
std::vector<TextLine> textOfFile(CodeplugSession& s) {
  // One session serves every call, so a load must replace all that the previous one left. The list
  // is returned by value, which lets two calls stand in one expression, in either order.
  static CodeplugSession loaded;
  const MaybeMessage refused = loadArchive(archiveBytes(s), loaded);
  EXPECT_FALSE(refused) << refused->line1;
  return codeplugText(loaded);
}

TEST(CodeplugDiff, TheSameCodeplugDiffersInNothing) {
  auto a = fleetCodeplug();
  auto b = fleetCodeplug();
  EXPECT_TRUE(codeplugDiff(textOfFile(*a), textOfFile(*b)).empty());
}

TEST(CodeplugDiff, NamesTheModeTheZoneAndTheOptionThatDiffer) {
  auto a = fleetCodeplug();
  auto b = fleetCodeplug();
  setFrequency(b->working.mode(2), Direction::receive, 460.0375);
  // Zones and modes count from 1, so zone 3 prints as zone C. The bit is ORed in to keep the
  // byte's other flags.
  b->working.zone(3).modeByte(2) |= ZoneEntry::kInZone;
  // The snapshot has to come before the option is set: taken later, it would already hold the new
  // value.
  takeOptionSnapshot(*b);
  b->options.OPT03 = true;
  applyOptionChanges(*b);
  finishEditing(*b);
  // The lines follow the order of the text, options before modes before zones, not the order of
  // the edits above.
  EXPECT_THAT(codeplugDiff(textOfFile(*a), textOfFile(*b)),
              ElementsAre("OPT03 DISABLE LIGHTING: NO -> YES",
                          "mode 2 receive frequency: 460.0250 -> 460.0375",
                          "zone C mode 2 in zone: NO -> YES"));
}

TEST(CodeplugDiff, DataOnlyOneSideHasReadNoneAndEmptyValuesBlank) {
  const std::vector<TextLine> a = {{"modes", "1"}, {"mode 1 singletone", ""}, {"zones", "8"}};
  const std::vector<TextLine> b = {{"modes", "2"},
                                   {"mode 1 singletone", "2200"},
                                   {"mode 2 singletone", ""},
                                   {"zones", "8"},
                                   {"ANI unit ID", "102"}};
  EXPECT_THAT(codeplugDiff(a, b),
              ElementsAre("modes: 1 -> 2", "mode 1 singletone: (blank) -> 2200",
                          "mode 2 singletone: (none) -> (blank)", "ANI unit ID: (none) -> 102"));
  // Swapping the lists swaps the two sides of each line; the order of the lines stays.
  EXPECT_THAT(codeplugDiff(b, a),
              ElementsAre("modes: 2 -> 1", "mode 1 singletone: 2200 -> (blank)",
                          "mode 2 singletone: (blank) -> (none)", "ANI unit ID: 102 -> (none)"));
}

TEST(CodeplugDiff, AModeMoreShowsItsLinesAndItsZoneLines) {
  auto a = fleetCodeplug();
  auto b = fleetCodeplug();
  addMode(b->working, b->image, b->options, 3);
  setModeCount(b->image, 3);
  // The frequency makes the new mode more than blank, so its lines are listed one by one instead
  // of being folded into a run.
  setFrequency(b->working.mode(3), Direction::transmit, 441.0);
  finishEditing(*b);
  const std::vector<std::string> lines = codeplugDiff(textOfFile(*a), textOfFile(*b));
  EXPECT_THAT(lines, ::testing::Contains("modes: 2 -> 3"));
  EXPECT_THAT(lines, ::testing::Contains("mode 3 transmit frequency: (none) -> 441.0000"));
  EXPECT_THAT(lines, ::testing::Contains("zone H mode 3 in zone: (none) -> NO"));
}

// 37 blank modes added beside one real change: one line for the run of
// blank modes, wherever their lines stand, and the change as it is.
TEST(CodeplugDiff, ARunOfBlankModesOnlyOneSideHasIsOneLine) {
  auto a = fleetCodeplug();
  auto b = fleetCodeplug();
  for (int m = 3; m <= 39; ++m) {
    addMode(b->working, b->image, b->options, m);
    setModeCount(b->image, m);
  }
  setFrequency(b->working.mode(2), Direction::receive, 460.05);
  finishEditing(*b);
  const std::vector<std::string> forward = codeplugDiff(textOfFile(*a), textOfFile(*b));
  EXPECT_THAT(forward,
              ElementsAre("modes: 2 -> 39", "mode 2 receive frequency: 460.0250 -> 460.0500",
                          "modes 3 to 39: only in B, blank"));
  EXPECT_THAT(codeplugDiff(textOfFile(*b), textOfFile(*a)),
              ElementsAre("modes: 39 -> 2", "mode 2 receive frequency: 460.0500 -> 460.0250",
                          "modes 3 to 39: only in A, blank"));
  // A mode that is not blank keeps its lines, and splits the run.
  setFrequency(b->working.mode(20), Direction::transmit, 441.0);
  // The second edit needs its own finishEditing before the file is read again. The 37 added modes
  // now fall into 17 blank ones, mode 20, and 19 blank ones.
  finishEditing(*b);
  const std::vector<std::string> split = codeplugDiff(textOfFile(*a), textOfFile(*b));
  EXPECT_THAT(split, ::testing::Contains("modes 3 to 19: only in B, blank"));
  EXPECT_THAT(split, ::testing::Contains("mode 20 transmit frequency: (none) -> 441.0000"));
  EXPECT_THAT(split, ::testing::Contains("modes 21 to 39: only in B, blank"));
  EXPECT_THAT(split, ::testing::Contains("zone A mode 20 in zone: (none) -> NO"));
}

}  // namespace
}  // namespace qtr
