/*
 * Adds the count, the limit and the number prompt to a caller's list, then runs the list screen on
 * it.
 */
#include "screens/selectable_list.h"

#include <algorithm>
#include <string>

#include "rules/names.h"

namespace qtr {

ListCell selectableNameCell(std::array<Name, kMaxSelectable>& names) {
  // Both callbacks keep a reference to the array, which must outlive the cell.
  return {[&names](int n) { return loadName(names[static_cast<size_t>(n - 1)]); },
          [&names](int n, const std::string& typed) {
            return storeName(typed, names[static_cast<size_t>(n - 1)]);
          }};
}

void runSelectableList(Program& p, const ListScreen& screen, ListEntries entries, int maximum,
                       size_t countOffset, const NumberPrompt& prompt) {
  // A reference into the image, so the assignment at the end stores the new count there. A stored
  // 40 opens as 32 entries, and the value the screen returns replaces the 40.
  uint8_t& count = p.session.image.internal[countOffset];
  // The working copy holds 32 entries of each list, whatever a count says.
  entries.count = std::min<int>(count, kMaxSelectable);
  entries.maximum = std::min(maximum, kMaxSelectable);
  entries.askEntryNumber = [prompt](Ui& ui, int highest) { return askNumber(ui, prompt, highest); };
  count = static_cast<uint8_t>(runListScreen(p, screen, entries));
}

}  // namespace qtr
