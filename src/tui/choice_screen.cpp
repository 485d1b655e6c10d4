/*
 * Runs the key loop shared by screens made of rows of values. It handles cursor movement and the
 * order of redrawing, while the callbacks of ChoiceScreen do the rest, so those without a default
 * must be set before runChoiceScreen is called. The caller's cursor keeps its row after the screen
 * is left.
 */
#include "tui/choice_screen.h"

#include "tui/form.h"
#include "tui/frame.h"
#include "tui/keys.h"

namespace qtr {

namespace {

void moveRow(Ui& ui, const ChoiceScreen& screen, ChoiceCursor& cursor, bool forward) {
  if (const MaybeMessage refusal = screen.moveRefusal()) {
    refuseWith(ui, *refusal);
    return;
  }
  // The old row is repainted before cursor.row changes, or two rows would stay in reverse.
  screen.show(cursor.row, ui.attrs.value);
  cursor.row =
      forward ? nextWrapping(cursor.row, cursor.rows) : previousWrapping(cursor.row, cursor.rows);
  screen.show(cursor.row, ui.attrs.reverse);
}

}  // namespace

void runChoiceScreen(Ui& ui, const ChoiceScreen& screen, ChoiceCursor& cursor) {
  screen.draw();
  for (;;) {
    const int k = nextKey(ui);
    // Cleared before the key is handled, so that an error this key causes is not wiped.
    showError(ui, " ");
    if (leavesScreen(ui, k)) return;
    switch (k) {
      case key::Up:
      case key::Down:
        if (const MaybeMessage refusal = screen.step(cursor.row, k == key::Up))
          refuseWith(ui, *refusal);
        screen.show(cursor.row, ui.attrs.reverse);
        break;
      case key::Tab:
      case key::Enter:
        moveRow(ui, screen, cursor, true);
        break;
      case key::ShiftTab:
        moveRow(ui, screen, cursor, false);
        break;
      case key::F1:
        if (helpLeavesScreen(ui, screen.help(cursor.row))) return;
        screen.draw();
        break;
      default:
        switch (screen.ownKey(k)) {
          case ChoiceKey::taken:
            break;
          case ChoiceKey::leave:
            return;
          case ChoiceKey::none:
            refuseKey(ui);
            break;
        }
        break;
    }
  }
}

}  // namespace qtr
