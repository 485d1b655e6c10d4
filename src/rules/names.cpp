/*
 * Typed names are padded and checked in a local copy, so a refused text leaves its target as it
 * was. The mode and zone forms run the same check on a copy of the record's name and write it back
 * only when it was stored.
 */
#include "rules/names.h"

#include <algorithm>

namespace qtr {

EntryResult storeName(std::string_view text, Name& name) {
  Name typed;
  typed.fill(' ');
  std::copy_n(text.begin(), std::min(text.size(), typed.size()), typed.begin());
  // An empty text also ends here, because the copy started as all blanks.
  if (std::all_of(typed.begin(), typed.end(), [](char c) { return c == ' '; })) {
    return refused("Blank names are not allowed.");
  }
  name = typed;
  return stored();
}

EntryResult storeName(std::string_view text, ModeEntry& mode) {
  Name name = mode.name();
  EntryResult result = storeName(text, name);
  if (result.stored) mode.setName(name);
  return result;
}

EntryResult storeName(std::string_view text, ZoneEntry& zone) {
  Name name = zone.name();
  EntryResult result = storeName(text, name);
  if (result.stored) zone.setName(name);
  return result;
}

std::string loadName(const Name& name) {
  return std::string(name.begin(), name.end());
}
std::string loadName(const ModeEntry& mode) {
  return loadName(mode.name());
}
std::string loadName(const ZoneEntry& zone) {
  return loadName(zone.name());
}

}  // namespace qtr
