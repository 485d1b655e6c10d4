#include "screens/dual_singletone_screen.h"

#include <string>
#include <vector>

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
  FormField f;
  f.row = 11 + n;
  f.column = kValueColumn;
  f.width = kToneWidth;
  f.charClass = charclass::Singletone;
  f.load = [&s, n] { return singletoneText(s.working.modeTone(n)); };
  f.shown = [&s, n] { return rightAligned(singletoneText(s.working.modeTone(n)), kToneWidth); };
  f.store = [&s, n](const std::string& typed) {
    return parseSingletone(typed, s.working.modeTone(n), s.options.singletoneDuration);
  };
  f.prompt1 = "Enter singletone frequency (Hz).";
  f.prompt2 = "Ex: 2200";
  return f;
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
  runFormScreen(p, {"DUAL SINGLETONE DATA", "dualst.hlp", [&p, &fields] { draw(p, fields); }},
                fields);
}

}  // namespace qtr
