/*
 * Checks that the counts stored in the image are cut to what the working copy can hold, so that
 * loops and spans built on them stay inside its arrays. The image supplies the length and the
 * working copy the elements, which is why the tests write count bytes directly and then look at
 * the results.
 */
#include "codeplug/in_use.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/new_codeplug.h"

namespace qtr {
namespace {

// The counts of the image, never beyond what the working copy holds.
TEST(InUse, TheCountsUpToTheSlotsOfTheWorkingCopy) {
  const std::pair<uint8_t, int> modes[] = {{0, 0}, {1, 1}, {128, 128}, {129, 128}, {255, 128}};
  const std::pair<uint8_t, int> zones[] = {{0, 0}, {8, 8}, {24, 24}, {25, 24}, {255, 24}};
  CodeplugImage image;
  for (const auto& [count, inUse] : modes) {
    image.internal[InternalMap::kModeCount] = count;
    EXPECT_EQ(modesInUse(image), inUse) << int{count};
  }
  for (const auto& [count, inUse] : zones) {
    image.internal[InternalMap::kZoneCount] = count;
    EXPECT_EQ(zonesInUse(image), inUse) << int{count};
  }
}

TEST(InUse, SelectableListsUpToTheirSlots) {
  CodeplugImage image;
  const std::pair<SelectableList, size_t> lists[] = {
      {SelectableList::codes, InternalMap::kSelectableCodeCount},
      {SelectableList::tones, InternalMap::kSelectableToneCount}};
  for (const auto& [list, at] : lists) {
    for (const auto& [count, inUse] : {std::pair{0, 0}, {32, 32}, {33, 32}, {255, 32}}) {
      image.internal[at] = static_cast<uint8_t>(count);
      EXPECT_EQ(selectableInUse(image, list), inUse) << at << " " << count;
    }
    // Taken while the count byte is still 255. Putting that one byte back after the call and
    // comparing the whole image shows that setSelectableCount writes nothing else.
    const CodeplugImage before = image;
    setSelectableCount(image, list, 7);
    EXPECT_EQ(image.internal[at], 7);
    image.internal[at] = before.internal[at];
    EXPECT_EQ(image.internal, before.internal);
  }
}

// The session's spans reach over the modes and zones in use only.
TEST(InUse, SpansOfTheSession) {
  auto s = testing::newCodeplug(2, 1);
  // Only the image is edited; the working copy keeps the single mode it was created with, so the
  // length of 3 can come only from the count byte.
  s->image.internal[InternalMap::kModeCount] = 3;
  s->image.internal[InternalMap::kZoneCount] = 200;
  EXPECT_EQ(modesInUse(*s), 3);
  EXPECT_EQ(zonesInUse(*s), kMaxZones);
  // Equal addresses show that the span is a view of the working copy and not a copy, and that it
  // starts at mode 1, the first number.
  EXPECT_EQ(modesInUseOf(*s).data(), &s->working.mode(1));
  EXPECT_EQ(modesInUseOf(*s).size(), 3u);
  EXPECT_EQ(rxFrequenciesInUse(*s).data(), &s->working.rxFrequency(1));
  EXPECT_EQ(rxFrequenciesInUse(*s).size(), 3u);
  EXPECT_EQ(zonesInUseOf(*s).data(), &s->working.zone(1));
  EXPECT_EQ(zonesInUseOf(*s).size(), static_cast<size_t>(kMaxZones));
}

}  // namespace
}  // namespace qtr
