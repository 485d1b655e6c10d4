#pragma once
// The eight-character names of modes, zones and selectable list entries.
// A name is always eight characters with no terminator inside the record.
#include <string>
#include <string_view>

#include "base/entry_result.h"
#include "codeplug/records.h"

namespace qtr {

// Stores the first eight characters of the text, a shorter text padded
// with blanks. A text that would leave the name all blanks is refused with
// "Blank names are not allowed." and the old name stays.
EntryResult storeName(std::string_view text, Name& name);
EntryResult storeName(std::string_view text, ModeEntry& mode);
EntryResult storeName(std::string_view text, ZoneEntry& zone);

// The eight characters of a name as text.
std::string loadName(const Name& name);
std::string loadName(const ModeEntry& mode);
std::string loadName(const ZoneEntry& zone);

}  // namespace qtr
