/*
 * Lets the technician step through models and frequency ranges with the arrow keys, keeping the
 * choice in the session's model selection. Drawing, stepping, help and F2 are callbacks given to
 * the choice screen runner, and they work on one shared cursor. When the keys are left, the
 * selection goes to createOrChange along with the model and range held on entry, and a retry
 * brings the keys back. A confirmed discard skips that step: it drops the codeplug, resets the
 * data and starts the screen over.
 */
#include "screens/model_screen.h"

#include "codeplug/create_codeplug.h"
#include "codeplug/model_table.h"
#include "screens/current_codeplug.h"
#include "tui/choice_screen.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {
namespace {

constexpr KeyBar kKeys{
    "HELP    CREATE                                                             EXIT ",
    "       NEW MODEL                                                                "};

constexpr int kModelItem = 1;
constexpr int kRangeItem = 2;
// stepModel also uses this count as the highest model number, so the table has to number its
// models from 1 upward without gaps.
constexpr int kModelCount = static_cast<int>(ModelTable.size());
// What the items show before anything is chosen.
constexpr std::string_view kNoModelText = "              ";  // 14 wide
constexpr std::string_view kNoRangeText = "           ";     // 11 wide

// How the technician left the keys of the screen.
enum class ModelExit { leave, discard };

void drawModelItem(Program& p, uint8_t attr) {
  const int model = p.session.model.model;
  const RadioModel* row = findModel(model);
  if (row == nullptr) {
    // No model yet, or one the table does not know: the description stays empty.
    p.term.putTextAt(9, 6, attr, model == 0 ? kNoModelText : kInvalidModelText);
    return;
  }
  p.term.putTextAt(9, 6, attr, row->modelNumber);
  p.term.setCursor(9, 29);
  // Padding and cutting to 45 characters lets a short description wipe out a longer one shown
  // before it, and keeps the text within columns 29 to 73.
  p.term.printText(p.attrs.value, "%-45.45s", std::string(row->description).c_str());
}

void drawRangeItem(Program& p, uint8_t attr) {
  const int range = p.session.model.range;
  const FrequencyRangeRow* row = findRange(range);
  // Range 0 means nothing chosen yet and draws blanks, which also erase the old range after a
  // model change. A nonzero range that findRange does not know gets the invalid text instead.
  const std::string_view text = range == 0       ? kNoRangeText
                                : row != nullptr ? row->text
                                                 : kInvalidRangeText;
  p.term.putTextAt(14, 6, attr, text);
}

void drawItem(Program& p, int item, uint8_t attr) {
  if (item == kModelItem)
    drawModelItem(p, attr);
  else
    drawRangeItem(p, attr);
}

void drawLabel(Program& p, int row, int col, std::string_view text, int ruleLength) {
  p.term.putTextAt(row, col, p.attrs.normal, text);
  p.term.setCursor(row + 1, col);
  drawRule(p, p.attrs.normal, ruleLength);
}

void drawModelScreen(Program& p, int item) {
  beginScreen(p, "CHANGE/ CREATE/ VIEW: MODEL", kKeys);
  drawLabel(p, 7, 6, "MODEL NO.", 14);
  drawLabel(p, 7, 29, "MODEL DESCRIPTION", 41);
  drawLabel(p, 12, 6, "FREQUENCY RANGE", 15);
  drawItem(p, kModelItem, p.attrs.value);
  drawItem(p, kRangeItem, p.attrs.value);
  // The current item is painted a second time, in reverse, over the plain value just drawn.
  drawItem(p, item, p.attrs.reverse);
  showPrompt(p, "Press the UP or DOWN arrow keys to", 1);
  showPrompt(p, "enter data for current item.", 2);
}

// Up and Down on the current item. A new model always clears the range.
void changeItem(Program& p, int item, bool forward) {
  ModelSelection& sel = p.session.model;
  if (item == kModelItem) {
    sel.model = stepModel(sel.model, forward);
    // The new model may belong to the other band, where the old range number has no place. The
    // range is not the current item at this moment, so it is repainted here.
    sel.range = 0;
    drawItem(p, kRangeItem, p.attrs.value);
    return;
  }
  sel.range = stepRange(sel.model, sel.range, forward);
}

enum class DiscardReply { confirmed, escaped, leave, kept };

// F2, CREATE NEW MODEL: asked whether or not there is a codeplug.
DiscardReply askDiscardModel(Program& p) {
  clearPromptLines(p);
  clearWorkArea(p);
  writeCentred(p, 13, "Do you want to discard current model and all of its data?");
  const int k = askYes(p, "Press Y to discard current model,", "any other key to continue.");
  if (k == 'Y') return DiscardReply::confirmed;
  if (k == key::Esc) return DiscardReply::escaped;
  if (k == key::F10) return DiscardReply::leave;
  return DiscardReply::kept;
}

ModelExit runModelKeys(Program& p) {
  ChoiceCursor cursor{2, kModelItem};
  ModelExit exit = ModelExit::leave;
  ChoiceScreen screen;
  screen.draw = [&] { drawModelScreen(p, cursor.row); };
  screen.show = [&](int item, uint8_t attr) { drawItem(p, item, attr); };
  screen.step = [&](int item, bool up) {
    changeItem(p, item, up);
    return MaybeMessage{};
  };
  // With two items both ways lead to the other one, once there is a model.
  screen.moveRefusal = [&] {
    return p.session.model.model == 0 ? errorMessage("Select model number first.") : MaybeMessage{};
  };
  screen.help = [](int item) { return HelpTopic{"MODEL", "model.hlp", item}; };
  screen.ownKey = [&](int k) {
    if (k != key::F2) return ChoiceKey::none;
    switch (askDiscardModel(p)) {
      case DiscardReply::confirmed:
        // No other answer changes the exit value, so every other way out ends in createOrChange.
        exit = ModelExit::discard;
        return ChoiceKey::leave;
      case DiscardReply::escaped:
        // Esc asks for the main menu but leaves the exit value alone, so runModelScreen still
        // hands the selection to createOrChange.
        p.returnToMainMenu = true;
        return ChoiceKey::leave;
      case DiscardReply::leave:
        return ChoiceKey::leave;
      case DiscardReply::kept:
        break;
    }
    // The question wiped the prompt lines and the work area, so the whole screen has to be drawn
    // again before the keys go on.
    drawModelScreen(p, cursor.row);
    return ChoiceKey::taken;
  };
  runChoiceScreen(p, screen, cursor);
  return exit;
}

}  // namespace

// The models form a ring: Up from the last gives 1, Down from 1 gives the last. From 0 or a number
// the table lacks, Up enters the ring at 1 and Down at the last model.
int stepModel(int model, bool forward) {
  const bool known = findModel(model) != nullptr;
  if (forward) return known && model < kModelCount ? model + 1 : 1;
  return known && model > 1 ? model - 1 : kModelCount;
}

// For a VHF model the ranges are 1 and 2, otherwise 3 and 4. With range 0 on VHF, Up gives 1, then
// 2, then 1 again, while Down gives 2 first, then 1.
int stepRange(int model, int range, bool forward) {
  const RadioModel* row = findModel(model);
  if (row == nullptr) return range;
  // The two ranges of the band, lower first.
  const int lower = row->band == Band::vhf ? 1 : 3;
  const int upper = lower + 1;
  if (forward) return range == lower ? upper : lower;
  return range == upper ? lower : upper;
}

void runModelScreen(Program& p) {
  CodeplugSession& s = p.session;
  for (;;) {
    if (!s.haveCodeplug) resetCodeplugData(p);
    // Read after the reset and outside the inner loop, so that a retry is still compared with the
    // values from entry and not with the refused ones.
    const int entryModel = s.model.model;
    const int entryRange = s.model.range;
    for (;;) {
      if (runModelKeys(p) == ModelExit::discard) {
        s.haveCodeplug = false;
        break;  // everything is reset and the screen starts empty
      }
      const CreateOutcome outcome = createOrChange(s, entryModel, entryRange);
      if (outcome.message) showMessage(p, *outcome.message);
      if (outcome.retry) continue;  // back at the entry selections, message shown
      if (s.haveCodeplug) drawIdentificationFields(p);
      return;
    }
  }
}

}  // namespace qtr
