#pragma once
// A choice screen: rows of values that the technician steps with Up and
// Down, the current row's value in `reverse`. Tab and Enter go to the next
// row, Shift-Tab to the previous one (both wrapping round); F1 opens the
// help section of the current row and draws the screen again (or leaves
// after Esc in the help viewer); F10 leaves; Esc leaves and sets
// returnToMainMenu. The screen that owns the rows draws them, changes
// their values and answers its own keys.
#include <functional>
#include <string_view>

#include "base/message.h"
#include "tui/help_viewer.h"
#include "tui/ui.h"

namespace qtr {

// Where the technician is: row 1 to `rows`.
struct ChoiceCursor {
  int rows = 1;
  int row = 1;
};

// What a screen's own key did.
enum class ChoiceKey {
  taken,  // done; read the next key
  leave,  // the screen is to be left
  none,   // the key does nothing here: error beep
};

struct ChoiceScreen {
  std::function<void()> draw;                       // the whole screen, prompts included
  std::function<void(int row, uint8_t attr)> show;  // one row's value
  // Up (true) or Down on a row; a refusal's message, the value kept.
  std::function<MaybeMessage(int row, bool up)> step;
  // Why the cursor may not leave its row now; none when it may.
  std::function<MaybeMessage()> moveRefusal = [] { return MaybeMessage{}; };
  std::function<HelpTopic(int row)> help;
  std::function<ChoiceKey(int key)> ownKey = [](int) { return ChoiceKey::none; };
};

// Draws the screen and reads keys until it is left.
void runChoiceScreen(Ui& ui, const ChoiceScreen& screen, ChoiceCursor& cursor);

}  // namespace qtr
