/*
 * Gives the shared list screen what is particular to CT/DCS codes: texts, column layout and
 * callbacks that read and change the working codeplug in place. A row shows a transmit code, a
 * receive code and a name; both codes live in one squelch entry and are told apart by direction.
 * Entries are numbered from 1 and the arrays from 0, hence the n - 1 in the callbacks.
 */
#include "screens/selectable_code_screen.h"

#include <string>

#include "codeplug/working_codeplug.h"
#include "rules/squelch_code.h"
#include "screens/selectable_list.h"
#include "tui/field_editor.h"

namespace qtr {

namespace {

constexpr std::string_view kKeyBar3 =
    "        CT/DCS   CT/DCS  CT/DCS                   PAGE    PAGE                  ";
// A label edit that makes the line longer or shorter than the 80 columns stops the build.
static_assert(kKeyBar3.size() == 80);

constexpr std::string_view kCodePrompt1 = "Enter CT frequency (Hz) or CT/DCS code";
constexpr std::string_view kCodePrompt2 = "Ex: 100.3,1A,112   C = Carrier Squelch";

constexpr ListHeading kHeadings[] = {
    {1, {" SEL.", "CT/DCS", "  NO."}},
    {9, {"  TX", "CT/DCS", " CODE"}},
    {17, {"  RX", "CT/DCS", " CODE"}},
    {26, {" SEL.", "CT/DCS", " NAME"}},
};
// Transmit code, receive code, name.
constexpr ListColumn kColumns[] = {
    {9, 5, charclass::SquelchCode, kCodePrompt1, kCodePrompt2},
    {17, 5, charclass::SquelchCode, kCodePrompt1, kCodePrompt2},
    {26, kNameLength, charclass::Name, "Enter selectable CT/DCS name.", "Ex: REPEAT 2"},
};

constexpr ListScreen kScreen{
    "CHANGE/ CREATE/ VIEW: SEL. CT/DCS",
    kSelectableListKeyBar2,
    kKeyBar3,
    kHeadings,
    kColumns,
    "SELECTABLE CT/DCS DATA",
    "selctdcs.hlp",
};

constexpr NumberPrompt kNumberPrompt{20, 27, "Selectable CT/DCS no...",
                                     50, 26, "Invalid CT/DCS number."};

// A code column of an entry: the transmit or the receive code.
ListCell codeCell(WorkingCodeplug& w, Direction direction) {
  // The codeplug is held by reference and has to outlive the cell; the direction is copied. Entry
  // 1 reads element 0.
  return {[&w, direction](int n) {
            return squelchCodeText(w.selectableCodes[static_cast<size_t>(n - 1)], direction);
          },
          [&w, direction](int n, const std::string& typed) {
            // The parser gets the whole entry to write to, with the direction to say which of its
            // two codes is meant.
            return parseSquelchCode(typed, w.selectableCodes[static_cast<size_t>(n - 1)],
                                    direction);
          }};
}

}  // namespace

void runSelectableCodeScreen(Program& p) {
  CodeplugSession& s = p.session;
  WorkingCodeplug& w = s.working;
  ListEntries entries;
  entries.fill = [&w](int n) { initSelectableCode(w, n); };
  // Carrier squelch both ways is an unused entry.
  entries.isEmpty = [&w](int n) { return w.selectableCodes[static_cast<size_t>(n - 1)].isNone(); };
  // The cells stand in the order of kColumns: transmit, receive, name. Swapping one list without
  // the other would put values under the wrong heading.
  entries.cells = {codeCell(w, Direction::transmit), codeCell(w, Direction::receive),
                   selectableNameCell(w.selectableCodeNames)};
  // The highest entry number depends on the memory class, so it is looked up on each run.
  runSelectableList(p, kScreen, std::move(entries), layoutOf(s.memoryClass).maxSelectableCodes,
                    SelectableList::codes, kNumberPrompt);
}

}  // namespace qtr
