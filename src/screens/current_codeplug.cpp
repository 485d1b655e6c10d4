/*
 * Guards and carries out the change of the current codeplug, keeping the session and the
 * identification fields on the screen in step. A caller asks with askDiscard, empties the data
 * with resetCodeplugData, fills the image and ends with runPostLoad.
 */
#include "screens/current_codeplug.h"

#include "base/identity.h"
#include "codeplug/model_table.h"
#include "codeplug/options.h"
#include "codeplug/post_load.h"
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
  const int k = askYes(p, "Press Y to discard all data,", "any other key to continue.");
  if (k == 'Y') {
    // Marks the codeplug as gone without touching its data, which the caller resets afterwards.
    p.session.haveCodeplug = false;
    return DiscardAnswer::Discarded;
  }
  if (k == key::Esc) {
    p.returnToMainMenu = true;
    return DiscardAnswer::Escaped;
  }
  return DiscardAnswer::Kept;
}

void resetCodeplugData(Program& p) {
  resetSession(p.session, {kSoftwareVersion[0], kSoftwareVersion[1]});
  // The session reset does not reach the terminal, so the old Model, File and S/N texts are
  // blanked here, up to column 39 in both rows.
  p.term.putTextAt(2, 9, p.attrs.normal, std::string(31, ' '));
  p.term.putTextAt(3, 1, p.attrs.normal, std::string(39, ' '));
}

void runPostLoad(Program& p) {
  // Derivation comes first because the Model field is drawn from the session's model.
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
