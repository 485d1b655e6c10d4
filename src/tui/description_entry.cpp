/*
 * Alternates between typing a description and asking for confirmation until the answer is Y.
 * enterDescriptionText drives the loop, confirmed shows the text and asks, and typeDescription
 * edits the caller's string in place.
 */
#include "tui/description_entry.h"

#include "tui/field_editor.h"
#include "tui/frame.h"
#include "tui/menu.h"

namespace qtr {

namespace {

bool isBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Control characters of a stored description are shown as blanks.
std::string shownText(std::string text) {
  // The cast matters where char is signed: a byte from 0x80 up would be negative there, count as
  // below 0x20 and be blanked.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

// Shows the description and asks; true when the technician answers Y.
bool confirmed(Ui& ui, const std::string& text) {
  ui.term.putTextAt(7, 1, ui.attrs.normal, "Current radio description:");
  ui.term.putTextAt(8, 1, ui.attrs.reverse, shownText(text));
  writeCentred(ui, 13, "Is this description correct?");
  if (askPrompts(ui, "Press Y if description is correct,", "any other key to re-enter it.") == 'Y')
    return true;
  clearPromptLines(ui);
  ui.term.setCursor(13, 1);
  eraseToLineEnd(ui);
  return false;
}

void typeDescription(Ui& ui, std::string& text) {
  ui.term.putTextAt(7, 1, ui.attrs.normal,
                    "Enter radio description (Eg: Date, radio application and location, etc.)");
  showPrompt(ui, "Enter desired radio description.", 1);
  text = shownText(text);
  // editField cuts the text to the field width and upper-cases it as it opens, so even Enter alone
  // can change it.
  editField(ui, text, charclass::Text, kDescriptionFieldLength, 8, 1);  // any ending key will do
  clearWorkArea(ui);
}

}  // namespace

bool enterDescriptionText(Ui& ui, std::string& text) {
  clearPromptLines(ui);
  clearWorkArea(ui);
  bool typed = false;
  if (isBlank(text)) {
    typeDescription(ui, text);
    typed = true;
  }
  while (!confirmed(ui, text)) {
    typeDescription(ui, text);
    // Set even when the retyped text equals the old one.
    typed = true;
  }
  return typed;
}

}  // namespace qtr
