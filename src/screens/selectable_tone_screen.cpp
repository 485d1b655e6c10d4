/*
 * Gives the shared list screen the singletone frequencies and their names, both edited in place in
 * the working codeplug. The screen has no column for a tone's duration, so the callbacks take what
 * they need for it from the session's options.
 */
#include "screens/selectable_tone_screen.h"

#include <string>

#include "codeplug/working_codeplug.h"
#include "rules/singletone.h"
#include "screens/selectable_list.h"
#include "tui/field_editor.h"

namespace qtr {

namespace {

constexpr std::string_view kKeyBar3 =
    "          ST       ST      ST                     PAGE    PAGE                  ";
// The key bar has to fill the 80 columns exactly, which is checked when compiling.
static_assert(kKeyBar3.size() == 80);

constexpr ListHeading kHeadings[] = {
    {1, {"SINGLE", " TONE", "  NO."}},
    {10, {" SINGLE", "  TONE", "FREQ (Hz)"}},
    {22, {"SINGLE", " TONE", " NAME"}},
};
// Frequency, name.
constexpr ListColumn kColumns[] = {
    {12, 4, charclass::Singletone, "Enter singletone frequency (Hz).", "Ex: 2200"},
    {22, kNameLength, charclass::Name, "Enter selectable singletone name.", "Ex: HOME ST"},
};

constexpr ListScreen kScreen{
    "CHANGE/ CREATE/ VIEW: SEL. SINGLETONE",
    kSelectableListKeyBar2,
    kKeyBar3,
    kHeadings,
    kColumns,
    "SELECTABLE SINGLETONE DATA",
    "selst.hlp",
};

constexpr NumberPrompt kNumberPrompt{20, 25, "Selectable singletone no...",
                                     52, 30, "Invalid singletone number."};

}  // namespace

void runSelectableToneScreen(Program& p) {
  CodeplugSession& s = p.session;
  WorkingCodeplug& w = s.working;
  // The written return type matters: without it the lambda would return a copy, and a typed
  // frequency would be stored in that copy instead of the codeplug.
  auto tone = [&w](int n) -> ToneEntry& { return w.selectableTones[static_cast<size_t>(n - 1)]; };
  ListEntries entries;
  entries.fill = [&w, &s](int n) { initSelectableTone(w, s.options, n); };
  // No frequency is an unused entry, whatever its duration byte holds.
  entries.isEmpty = [tone](int n) { return tone(n).isEmpty(); };
  // Frequency first, then name, as in kColumns. The callbacks copy the tone lambda, but the copies
  // still refer to the same codeplug.
  entries.cells = {{[tone](int n) { return singletoneText(tone(n)); },
                    [tone, &s](int n, const std::string& typed) {
                      // The option's duration goes along with the typed text, since the user
                      // enters a frequency alone.
                      return parseSingletone(typed, tone(n), s.options.singletoneDuration);
                    }},
                   selectableNameCell(w.selectableToneNames)};
  // The memory class decides how many tones fit; the shared code lowers this further if the arrays
  // are smaller.
  runSelectableList(p, kScreen, std::move(entries), layoutOf(s.memoryClass).maxSelectableTones,
                    SelectableList::tones, kNumberPrompt);
}

}  // namespace qtr
