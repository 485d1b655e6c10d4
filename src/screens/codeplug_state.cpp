/*
 * Manages the replacement of the session's codeplug: the question before it, the emptying of the
 * data, and the values worked out once a new image is in place. askDiscard comes first and only
 * clears the haveCodeplug flag; resetCodeplugData then wipes the contents. After the image is
 * filled, runPostLoad derives model, options and tune-up data and draws the identification fields
 * from them.
 */
#include "screens/codeplug_state.h"

#include <algorithm>

#include "base/identity.h"
#include "codeplug/model_table.h"
#include "codeplug/options.h"
#include "rules/tune_up.h"
#include "tui/frame.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {

DiscardAnswer askDiscard(Program& p) {
  if (!p.session.haveCodeplug) return DiscardAnswer::NoCodeplug;
  clearPromptLines(p);
  clearWorkArea(p);
  writeCentred(p, 12, "There already is codeplug data read in or created.");
  writeCentred(p, 14, "Do you wish to discard this data and start over?");
  const int k = askPrompts(p, "Press Y to discard all data,", "any other key to continue.");
  // Only the flag changes here; the old bytes remain until resetCodeplugData runs.
  if (k == 'Y') {
    p.session.haveCodeplug = false;
    return DiscardAnswer::Discarded;
  }
  if (k == key::Esc) {
    p.returnToMainMenu = true;
    return DiscardAnswer::Escaped;
  }
  // F1 to F9 count as a refusal to discard like other keys, but also beep.
  if (k >= key::F1 && k <= key::F9) errorBeep(p);
  return DiscardAnswer::Kept;
}

void resetCodeplugData(Program& p) {
  CodeplugSession& s = p.session;
  s.image.internal.fill(0);
  s.image.external.fill(0);
  s.image.description.fill('\0');
  // The description becomes 78 blanks, with NUL in whatever follows them.
  std::fill_n(s.image.description.begin(), 78, ' ');
  s.image.trailerWords = {kSoftwareVersion[0], kSoftwareVersion[1]};
  s.archiveName.clear();
  s.radio.identByte = 0;
  s.radio.version[0] = 0;
  s.radio.version[1] = 0;
  resetModelSelection(s.model);
  resetOptions(s.options);
  s.lastTuned = LastTunedSet{};
  s.imageProblem.reset();
  // Blanks columns 9 to 39 of row 2 and 1 to 39 of row 3, where the identification fields are
  // drawn.
  p.term.putTextAt(2, 9, p.attrs.normal, std::string(31, ' '));
  p.term.putTextAt(3, 1, p.attrs.normal, std::string(39, ' '));
}

void derivePostLoad(CodeplugSession& s) {
  identifyModel(s);
  deriveOptions(s);
  // The count is a byte taken from the image, so it is capped at kMaxModes to keep the span below
  // inside the frequency table.
  const int modes = std::min<int>(s.image.internal[InternalMap::kModeCount], kMaxModes);
  computeTuneUp(s.tuneUp, std::span<const double>(s.working.rxFrequencies.data(), modes),
                static_cast<FrequencyRange>(s.model.range));
  // Copied from the set just computed, so right after a load the last tuned values match the
  // current ones.
  s.lastTuned = lastTunedFrom(s.tuneUp);
}

void runPostLoad(Program& p) {
  derivePostLoad(p.session);
  drawIdentificationFields(p);
}

void drawIdentificationFields(Program& p) {
  const uint8_t a = p.attrs.ident;
  p.term.putTextAt(2, 18, a, "Model: " + std::string(modelNumberText(p.session.model.model)));
  p.term.putTextAt(3, 1, a, "File: " + p.session.archiveName);
  p.term.putTextAt(3, 20, a, "S/N: " + serialNumberText(p.session.image));
}

}  // namespace qtr
