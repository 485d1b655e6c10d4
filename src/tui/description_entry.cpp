/*
 * Obtains a radio description that the technician has agreed to, alternating between a question
 * and the field editor until the answer is Y. The caller's string is edited in place, so each new
 * round starts from the text typed last.
 */
#include "tui/description_entry.h"

#include "tui/field_editor.h"
#include "tui/frame.h"
#include "tui/menu.h"

namespace qtr {

namespace {

bool isBlank(const std::string& text) {
  // An empty text counts as blank too.
  return text.find_first_not_of(' ') == std::string::npos;
}

// Control characters of a stored description are shown as blanks.
std::string shownText(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

// Shows the description and asks; true when the technician answers Y.
bool confirmed(Ui& p, const std::string& text) {
  p.term.putTextAt(7, 1, p.attrs.normal, "Current radio description:");
  p.term.putTextAt(8, 1, p.attrs.reverse, shownText(text));
  writeCentred(p, 13, "Is this description correct?");
  if (askPrompts(p, "Press Y if description is correct,", "any other key to re-enter it.") == 'Y')
    return true;
  // Only the prompts and the question are wiped; typeDescription writes its own label and field
  // over rows 7 and 8.
  clearPromptLines(p);
  p.term.setCursor(13, 1);
  eraseToLineEnd(p);
  return false;
}

void typeDescription(Ui& p, std::string& text) {
  p.term.putTextAt(7, 1, p.attrs.normal,
                   "Enter radio description (Eg: Date, radio application and location, etc.)");
  showPrompt(p, "Enter desired radio description.", 1);
  // Here the blanks replace control characters in the caller's text itself, not just on the
  // screen.
  text = shownText(text);
  editField(p, text, charclass::Text, kDescriptionFieldLength, 8, 1);  // any ending key will do
  clearWorkArea(p);
}

}  // namespace

bool enterDescriptionText(Ui& p, std::string& text) {
  clearPromptLines(p);
  clearWorkArea(p);
  bool typed = false;
  if (isBlank(text)) {
    typeDescription(p, text);
    typed = true;
  }
  // The blank test above applies to the starting text only; whatever is typed afterwards is put to
  // the question as it is.
  while (!confirmed(p, text)) {
    typeDescription(p, text);
    typed = true;
  }
  return typed;
}

}  // namespace qtr
