/*
 * Checks the differences listed between the texts of two codeplugs. The tests on whole codeplugs
 * build the fleet codeplug twice, change at most the second one, and send both through an archive
 * file and back before comparing their lines. Edits end with finishEditing, ahead of the save. One
 * test uses hand-written lines instead, to pin how missing and empty values read.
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
  // Every call loads over this one session, so the returned lines must not refer back into it: a
  // diff needs the lines of two calls at once.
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
  b->working.zone(3).modeByte(2) |= ZoneEntry::kInZone;
  takeOptionSnapshot(*b);
  b->options.OPT03 = true;
  applyOptionChanges(*b);
  finishEditing(*b);
  // The result follows the order of the codeplug text, options, then modes, then zones, although
  // the option was edited last.
  EXPECT_THAT(codeplugDiff(textOfFile(*a), textOfFile(*b)),
              ElementsAre("OPT03 DISABLE LIGHTING: NO -> YES",
                          "mode 2 receive frequency: 460.0250 -> 460.0375",
                          "zone C mode 2 in zone: NO -> YES"));
}

TEST(CodeplugDiff, DataOnlyOneSideHasReadNoneAndEmptyValuesBlank) {
  // The zones line is equal on both sides and must not show up in either direction.
  const std::vector<TextLine> a = {{"modes", "1"}, {"mode 1 singletone", ""}, {"zones", "8"}};
  const std::vector<TextLine> b = {{"modes", "2"},
                                   {"mode 1 singletone", "2200"},
                                   {"mode 2 singletone", ""},
                                   {"zones", "8"},
                                   {"ANI unit ID", "102"}};
  EXPECT_THAT(codeplugDiff(a, b),
              ElementsAre("modes: 1 -> 2", "mode 1 singletone: (blank) -> 2200",
                          "mode 2 singletone: (none) -> (blank)", "ANI unit ID: (none) -> 102"));
  EXPECT_THAT(codeplugDiff(b, a),
              ElementsAre("modes: 2 -> 1", "mode 1 singletone: 2200 -> (blank)",
                          "mode 2 singletone: (blank) -> (none)", "ANI unit ID: 102 -> (none)"));
}

TEST(CodeplugDiff, AModeMoreShowsItsLinesAndItsZoneLines) {
  auto a = fleetCodeplug();
  auto b = fleetCodeplug();
  addMode(b->working, b->image, b->options, 3);
  setModeCount(b->image, 3);
  setFrequency(b->working.mode(3), Direction::transmit, 441.0);
  finishEditing(*b);
  const std::vector<std::string> lines = codeplugDiff(textOfFile(*a), textOfFile(*b));
  // Only chosen lines are looked for, as the new mode brings others with default values.
  EXPECT_THAT(lines, ::testing::Contains("modes: 2 -> 3"));
  EXPECT_THAT(lines, ::testing::Contains("mode 3 transmit frequency: (none) -> 441.0000"));
  EXPECT_THAT(lines, ::testing::Contains("zone H mode 3 in zone: (none) -> NO"));
}

}  // namespace
}  // namespace qtr
