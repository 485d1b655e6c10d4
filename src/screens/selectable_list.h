#pragma once
// What the two selectable lists of the codeplug (CT/DCS codes and
// singletones) share on their list screens: the count held in the internal
// image, the name column and the select-by-number prompt.
#include <array>
#include <cstddef>
#include <string_view>

#include "codeplug/records.h"
#include "codeplug/working_codeplug.h"
#include "screens/data_fields.h"
#include "screens/program.h"
#include "tui/list_screen.h"

namespace qtr {

// Key-bar line 2 of both list screens (line 3 names what is selected).
inline constexpr std::string_view kSelectableListKeyBar2 =
    "HELP    SELECT  PREVIOUS  NEXT                  PREVIOUS  NEXT             EXIT ";
static_assert(kSelectableListKeyBar2.size() == 80);

// The name column of a list whose names are `names`.
ListCell selectableNameCell(std::array<Name, kMaxSelectable>& names);

// Runs the list screen over `list`, of at most `maximum` entries; its count
// is written back when the screen is left. F2 asks with `prompt`.
void runSelectableList(Program& p, const ListScreen& screen, ListEntries entries, int maximum,
                       SelectableList list, const NumberPrompt& prompt);

}  // namespace qtr
