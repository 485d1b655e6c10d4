/*
 * Edits two tone entries held in mode tone slots 1 and 2 of the working copy. The two fields are
 * built once per run and shared by the draw callback and the form runner; their order ties entry n
 * to index n - 1.
 */
#include "screens/dual_singletone_screen.h"

#include <string>
#include <vector>

#include "base/aligned_text.h"
#include "rules/singletone.h"
#include "tui/field_editor.h"
#include "tui/form.h"
#include "tui/frame.h"

namespace qtr {

namespace {

constexpr int kValueColumn = 21;
constexpr int kToneWidth = 4;

// Entry n (1 or 2): in the dual-singletone layout the pair is held in the
// tone slots of modes 1 and 2.
FormField toneField(CodeplugSession& s, int n) {
  // The closures below keep this reference, so the tone slot must stay in place for as long as the
  // field exists.
  ToneEntry& tone = s.working.modeTone(n);
  // Entry 1 lands on row 12 and entry 2 on row 13, the rows that draw() numbers.
  return {
      .row = 11 + n,
      .column = kValueColumn,
      .width = kToneWidth,
      .charClass = charclass::Singletone,
      .load = [&tone] { return singletoneText(tone); },
      .shown = [&tone] { return rightAligned(singletoneText(tone), kToneWidth); },
      .store =
          [&tone, &s](const std::string& typed) {
            return parseSingletone(typed, tone, s.options.singletoneDuration);
          },
      .prompt1 = "Enter singletone frequency (Hz).",
      .prompt2 = "Ex: 2200",
  };
}

void draw(Program& p, const std::vector<FormField>& fields) {
  beginScreen(p, "CHANGE/ CREATE/ VIEW: DUAL SINGLETONE");
  drawHeading(p, 8, 10, {"SINGLE", " TONE", "  NO."}, 6);
  drawHeading(p, 8, 19, {" SINGLE", "  TONE", "FREQ (Hz)"}, 9);
  for (int n = 1; n <= 2; ++n) {
    p.term.setCursor(11 + n, 13);
    p.term.printText(p.attrs.normal, "%1d", n);
    showFormValue(p, fields[static_cast<size_t>(n - 1)]);
  }
}

}  // namespace

void runDualSingletoneScreen(Program& p) {
  const std::vector<FormField> fields{toneField(p.session, 1), toneField(p.session, 2)};
  // The draw callback holds `fields` by reference, so the vector must live until runFormScreen
  // returns.
  runFormScreen(p, {"DUAL SINGLETONE DATA", "dualst.hlp", [&p, &fields] { draw(p, fields); }},
                fields);
}

}  // namespace qtr
