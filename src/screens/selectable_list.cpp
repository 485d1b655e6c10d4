/*
 * Ties a list screen to the count of used entries in the image: the count is read before the
 * screen runs and the screen's result is stored after it. Callers supply the filling, the
 * emptiness test and the cells.
 */
#include "screens/selectable_list.h"

#include <algorithm>
#include <string>

#include "rules/names.h"

namespace qtr {

ListCell selectableNameCell(std::array<Name, kMaxSelectable>& names) {
  return {[&names](int n) { return loadName(names[static_cast<size_t>(n - 1)]); },
          [&names](int n, const std::string& typed) {
            return storeName(typed, names[static_cast<size_t>(n - 1)]);
          }};
}

void runSelectableList(Program& p, const ListScreen& screen, ListEntries entries, int maximum,
                       SelectableList list, const NumberPrompt& prompt) {
  // The working copy holds 32 entries of each list, whatever a count says.
  entries.count = selectableInUse(p.session.image, list);
  // A maximum of 40 would become 32, while 20 stays 20; this keeps n - 1 inside the arrays.
  entries.maximum = std::min(maximum, kMaxSelectable);
  entries.askEntryNumber = [prompt](Ui& ui, int highest) { return askNumber(ui, prompt, highest); };
  setSelectableCount(p.session.image, list, runListScreen(p, screen, entries));
}

}  // namespace qtr
