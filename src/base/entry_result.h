#pragma once
// What a data-entry rule reports back to its screen: whether the cursor must
// stay in the field, whether anything was written, and what to tell the
// technician on the error lines.
#include <string>
#include <utility>

#include "base/message.h"

namespace qtr {

struct EntryResult {
  bool error = false;   // the entry was refused: the cursor stays in the field
  bool stored = false;  // the value was written
  MaybeMessage message;
};

// Refused: nothing was written and the cursor stays in the field.
inline EntryResult refused(std::string line1, std::string line2 = {}) {
  return EntryResult{true, false, errorMessage(std::move(line1), std::move(line2))};
}
inline EntryResult refused(Message message) {
  return EntryResult{true, false, std::move(message)};
}
// Written, nothing to tell.
inline EntryResult stored() {
  return EntryResult{false, true, std::nullopt};
}
// Written, with a warning on the error lines.
inline EntryResult storedWithWarning(Message warning) {
  return EntryResult{false, true, std::move(warning)};
}

}  // namespace qtr
