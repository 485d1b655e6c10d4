#pragma once
// Reading back what the option rules and creation wrote: the rows of the
// FeatureList and the ControlTemplate row each slot holds.
#include <algorithm>
#include <vector>

#include "codeplug/image.h"
#include "codeplug/templates.h"

namespace qtr::testing {

// FeatureTemplate row numbers of the entries before the terminator, in
// list order; 0 for an entry that is no template row.
inline std::vector<int> featureRows(const CodeplugImage& image) {
  std::vector<int> rows;
  for (int i = 0; i < InternalMap::kFeatureEntries; ++i) {
    const uint8_t* e = image.internal.data() + InternalMap::kFeatureList +
                       static_cast<size_t>(i) * InternalMap::kFeatureEntrySize;
    if (e[3] == 0) break;
    int row = 0;
    for (size_t r = 0; r < FeatureTemplate.size(); ++r)
      if (std::equal(FeatureTemplate[r].begin(), FeatureTemplate[r].end(), e)) row = int(r) + 1;
    rows.push_back(row);
  }
  return rows;
}

inline bool hasFeature(const CodeplugImage& image, int row) {
  const std::vector<int> rows = featureRows(image);
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// The ControlTemplate row that slot 1 to 29 holds, -1 for none.
inline int slotRow(const CodeplugImage& image, int slot) {
  const uint8_t* s = image.internal.data() + InternalMap::kControlTable +
                     static_cast<size_t>(slot - 1) * InternalMap::kControlSlotSize;
  for (size_t r = 0; r < ControlTemplate.size(); ++r)
    if (std::equal(ControlTemplate[r].begin(), ControlTemplate[r].end(), s)) return int(r);
  return -1;
}

}  // namespace qtr::testing
