/*
 * Copies fixed template rows into the control table and the feature list of the internal image.
 * The feature list has no stored length: it is counted anew up to its first terminator, so adding
 * and removing both leave a zero entry behind the last one where the area has room. Control rows
 * are numbered from 0, feature rows from 1.
 */
#include "codeplug/templates.h"

#include <algorithm>

namespace qtr {
namespace {

uint8_t* featureEntry(CodeplugImage& image, int index) {
  return image.internal.data() + InternalMap::kFeatureList +
         static_cast<size_t>(index) * InternalMap::kFeatureEntrySize;
}

// An entry whose byte 3 is zero ends the list.
bool isTerminator(CodeplugImage& image, int index) {
  return featureEntry(image, index)[3] == 0;
}

// Entries before the first terminator, never more than the area holds.
int featureCount(CodeplugImage& image) {
  int count = 0;
  while (count < InternalMap::kFeatureEntries && !isTerminator(image, count)) ++count;
  return count;
}

void clearEntry(CodeplugImage& image, int index) {
  if (index < InternalMap::kFeatureEntries)
    std::fill_n(featureEntry(image, index), InternalMap::kFeatureEntrySize, 0);
}

}  // namespace

bool assignControlSlot(CodeplugImage& image, int templateRow, int slot) {
  if (templateRow < 0 || templateRow >= static_cast<int>(ControlTemplate.size())) return false;
  if (slot < 1 || slot > InternalMap::kControlSlots) return false;
  const ControlRow& row = ControlTemplate[templateRow];
  std::copy(row.begin(), row.end(),
            image.internal.begin() + InternalMap::kControlTable +
                static_cast<size_t>(slot - 1) * InternalMap::kControlSlotSize);
  return true;
}

// Appends without looking for an equal entry, so adding a row twice lists it twice.
bool addFeature(CodeplugImage& image, int row) {
  if (row < 1 || row > static_cast<int>(FeatureTemplate.size())) return false;
  const int at = featureCount(image);
  // The new entry needs a zero entry after it inside the area.
  if (at + 1 >= InternalMap::kFeatureEntries) return false;
  const FeatureRow& bytes = FeatureTemplate[row - 1];
  std::copy(bytes.begin(), bytes.end(), featureEntry(image, at));
  clearEntry(image, at + 1);
  return true;
}

// Removes every entry whose first two bytes match the row; the other bytes are not compared.
void removeFeature(CodeplugImage& image, int row) {
  if (row < 1 || row > static_cast<int>(FeatureTemplate.size())) return;
  const FeatureRow& bytes = FeatureTemplate[row - 1];
  int count = featureCount(image);
  int i = 0;
  // After a removal i stays, because the next entry has moved into its place: A B B C becomes A C.
  while (i < count) {
    const uint8_t* entry = featureEntry(image, i);
    if (entry[0] == bytes[0] && entry[1] == bytes[1]) {
      for (int j = i; j + 1 < count; ++j)
        std::copy_n(featureEntry(image, j + 1), InternalMap::kFeatureEntrySize,
                    featureEntry(image, j));
      clearEntry(image, count - 1);
      // In a list that filled the area this index lies outside it, and clearEntry ignores it.
      clearEntry(image, count);
      --count;
    } else {
      ++i;
    }
  }
}

}  // namespace qtr
