#pragma once
// The one way a data screen edits a typed value: a field of a form knows
// where it stands, how wide it is, which characters it takes, the text it
// starts with, how its value is shown, and how a typed text is stored. The
// form step edits it, stores it, shows what the store had to say, and hands
// the ending key back to the screen (key::None when the entry was refused,
// so that the screen edits the same field again).
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/entry_result.h"
#include "tui/help_viewer.h"
#include "tui/ui.h"

namespace qtr {

struct FormField {
  int row = 0;
  int column = 0;  // where the field is edited
  int width = 0;
  int charClass = 0;
  std::function<std::string()> load;  // the text the field starts with
  // The value as the screen shows it, at (row, valueColumn) in `value`;
  // valueColumn < 0 means the field's own column.
  std::function<std::string()> shown;
  int valueColumn = -1;
  std::function<EntryResult(const std::string&)> store;
  std::string_view prompt1;
  std::string_view prompt2;
  int helpSection = 1;  // F1 in this field: this section of the screen's help file
};

// Edits the field, stores the text and shows the store's message; then
// shows the value again. A text left exactly as it was offered (trailing
// blanks aside) is not stored at all: a value the screen cannot show in its
// field (five decimals in an eight-character frequency, an "INVALID" it
// cannot store back) stays as it is and nothing is said. Returns the key
// that ended the edit, or key::None when the entry was refused.
int editFormField(Ui& ui, const FormField& field);

// The field's value at its place in `value`.
void showFormValue(Ui& ui, const FormField& field);
// The field's two prompt lines.
void showFormPrompt(Ui& ui, const FormField& field);

// A column heading of a data page: its lines on successive rows from
// (row, column) in `normal`, then a rule of `ruleWidth` horizontal-line
// characters on the row below them. Gives the row after the rule.
int drawHeading(Ui& ui, int row, int column, std::initializer_list<std::string_view> lines,
                int ruleWidth);

// The keys every data screen answers alike. F10 ends the screen; Esc ends
// it and sets returnToMainMenu. True when the key was one of them.
bool leavesScreen(Ui& ui, int k);
// F1: the help section; true when the screen must now be left (Esc in the
// help viewer), else the screen is to be drawn again.
bool helpLeavesScreen(Ui& ui, const HelpTopic& help);

// What a screen's own key did in the form loop.
enum class FormKey {
  taken,  // done; edit the (new) current field
  leave,  // the screen is to be left
  none,   // the key does nothing here: error beep, the same field again
};

// The loop every data screen runs on: the current field is edited, then
// its ending key answered. A refused entry edits the same field again;
// Enter and Tab move forward, Shift-Tab back, as the screen says; F1 shows
// the help section of the field and draws the screen again (or leaves
// after Esc in the help viewer); F10 and Esc leave; every other key goes to
// the screen, and beeps when it does nothing there.
struct FormLoop {
  std::string_view helpTitle;  // F1 opens the current field's helpSection
  std::string_view helpFile;
  std::function<FormField()> field;        // the field to edit now
  std::function<void()> edited = [] {};    // after every edit: values that follow it
  std::function<void(bool forward)> move;  // Enter or Tab (true), Shift-Tab
  std::function<void()> draw;              // the whole screen, after the help
  std::function<FormKey(int key)> ownKey = [](int) { return FormKey::none; };
};
void runFormLoop(Ui& ui, const FormLoop& loop);

// A data screen that is a single form: a few fields edited in turn.
struct FormScreen {
  std::string_view helpTitle;  // F1 opens the current field's helpSection
  std::string_view helpFile;
  std::function<void()> draw;  // the whole screen, every value included
};
// Draws the screen and edits its fields from the first, each pass ending
// with the key that ended the edit: Enter and Tab go to the next field,
// Shift-Tab to the previous one (both wrapping round) and rewrite the
// prompts; a refused entry stays in its field; F1 shows the help and draws
// the screen again (or leaves after Esc in the help viewer); F10 and Esc
// leave; every other key beeps.
void runFormScreen(Ui& ui, const FormScreen& screen, const std::vector<FormField>& fields);

// "PAGE n OF m" of a data screen at (3, 1) in `highlight`, where the file
// name stands on the menus.
void writePageNumber(Ui& ui, int page, int pages);

// Moving through n things numbered from 1, wrapping at both ends.
constexpr int nextWrapping(int i, int n) {
  return i >= n ? 1 : i + 1;
}
constexpr int previousWrapping(int i, int n) {
  return i <= 1 ? n : i - 1;
}

}  // namespace qtr
