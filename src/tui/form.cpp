#include "tui/form.h"

#include "base/text.h"
#include "tui/field_editor.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"

namespace qtr {

namespace {

std::string withoutTrailingBlanks(std::string text) {
  const size_t end = text.find_last_not_of(' ');
  // A text of blanks alone has no last non-blank and becomes empty; "AB" with two blanks after it
  // has its last at 1 and is cut from 2.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// What the field editor makes of a starting text: cut to the width and
// upper-cased.
std::string offeredText(std::string text, int width) {
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(width));
  return withoutTrailingBlanks(upperCase(text));
}

}  // namespace

void showFormValue(Ui& ui, const FormField& field) {
  const int column = field.valueColumn >= 0 ? field.valueColumn : field.column;
  ui.term.putTextAt(field.row, column, ui.attrs.value, field.shown());
}

void showFormPrompt(Ui& ui, const FormField& field) {
  showPrompt(ui, field.prompt1, 1);
  showPrompt(ui, field.prompt2, 2);
}

int editFormField(Ui& ui, const FormField& field) {
  std::string text = field.load();
  const std::string offered = offeredText(text, field.width);
  int k = editField(ui, text, field.charClass, field.width, field.row, field.column);
  // The field's own cells are cleared first: a value shown narrower than
  // the field leaves none of the edited text behind.
  ui.term.putTextAt(field.row, field.column, ui.attrs.normal,
                    std::string(static_cast<size_t>(field.width), ' '));
  if (withoutTrailingBlanks(text) != offered) {
    const EntryResult result = field.store(text);
    // A refused value ends the paste it came in; a warning lets it go on.
    if (result.error) dropRestOfPaste(ui);
    if (result.message) showMessage(ui, *result.message);
    if (result.error) k = key::None;
  }
  showFormValue(ui, field);
  return k;
}

int drawHeading(Ui& ui, int row, int column, std::initializer_list<std::string_view> lines,
                int ruleWidth) {
  // Leaves row just below the last line: two lines from row 4 put the rule on row 6, and 7 is
  // returned.
  for (const std::string_view line : lines) ui.term.putTextAt(row++, column, ui.attrs.normal, line);
  ui.term.setCursor(row, column);
  drawRule(ui, ui.attrs.normal, ruleWidth);
  return row + 1;
}

bool leavesScreen(Ui& ui, int k) {
  if (k == key::Esc) ui.returnToMainMenu = true;
  return k == key::F10 || k == key::Esc;
}

bool helpLeavesScreen(Ui& ui, const HelpTopic& help) {
  showHelp(ui, help.title, help.file, help.section);
  return ui.returnToMainMenu;
}

void runFormLoop(Ui& ui, const FormLoop& loop) {
  for (;;) {
    const FormField field = loop.field();
    const int k = editFormField(ui, field);
    loop.edited();
    if (k == key::None) continue;  // refused: the same field again
    if (leavesScreen(ui, k)) return;
    switch (k) {
      case key::Enter:
      case key::Tab:
        loop.move(true);
        break;
      case key::ShiftTab:
        loop.move(false);
        break;
      case key::F1:
        if (helpLeavesScreen(ui, {loop.helpTitle, loop.helpFile, field.helpSection})) return;
        loop.draw();
        break;
      default:
        switch (loop.ownKey(k)) {
          case FormKey::taken:
            break;
          case FormKey::leave:
            return;
          case FormKey::none:
            refuseKey(ui);
            break;
        }
        break;
    }
  }
}

void runFormScreen(Ui& ui, const FormScreen& screen, const std::vector<FormField>& fields) {
  if (fields.empty()) return;
  const int n = static_cast<int>(fields.size());
  int current = 1;
  auto field = [&] { return fields[static_cast<size_t>(current - 1)]; };
  FormLoop loop;
  loop.helpTitle = screen.helpTitle;
  loop.helpFile = screen.helpFile;
  loop.field = field;
  loop.move = [&](bool forward) {
    current = forward ? nextWrapping(current, n) : previousWrapping(current, n);
    showFormPrompt(ui, field());
  };
  loop.draw = [&] {
    screen.draw();
    showFormPrompt(ui, field());
  };
  loop.draw();
  runFormLoop(ui, loop);
}

void writePageNumber(Ui& ui, int page, int pages) {
  ui.term.putTextAt(3, 1, ui.attrs.highlight,
                    "PAGE " + std::to_string(page) + " OF " + std::to_string(pages));
}

}  // namespace qtr
