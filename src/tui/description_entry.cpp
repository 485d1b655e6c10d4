#include "tui/description_entry.h"

#include <algorithm>

#include "tui/field_editor.h"
#include "tui/frame.h"
#include "tui/menu.h"

namespace qtr {

std::string descriptionText(const DescriptionBuffer& description) {
  const auto end = std::find(description.begin(), description.begin() + kDescriptionLength, '\0');
  return std::string(description.begin(), end);
}

void setDescriptionText(DescriptionBuffer& description, const std::string& text) {
  const size_t n = std::min(text.size(), static_cast<size_t>(kDescriptionLength));
  std::copy_n(text.begin(), n, description.begin());
  description[n] = '\0';
}

std::string printableDescription(const DescriptionBuffer& description) {
  std::string text = descriptionText(description);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

namespace {

bool isBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Shows the description and asks; true when the technician answers Y.
bool confirmed(Program& p, const DescriptionBuffer& description) {
  p.term.putTextAt(7, 1, p.attrs.normal, "Current radio description:");
  p.term.putTextAt(8, 1, p.attrs.reverse, printableDescription(description));
  writeCentred(p, 13, "Is this description correct?");
  if (askPrompts(p, "Press Y if description is correct,", "any other key to re-enter it.") == 'Y')
    return true;
  clearPromptLines(p);
  p.term.setCursor(13, 1);
  eraseToLineEnd(p);
  return false;
}

void typeDescription(Program& p, DescriptionBuffer& description) {
  p.term.putTextAt(7, 1, p.attrs.normal,
                   "Enter radio description (Eg: Date, radio application and location, etc.)");
  showPrompt(p, "Enter desired radio description.", 1);
  std::string text = printableDescription(description);
  editField(p, text, charclass::Text, kDescriptionLength, 8, 1);  // any ending key will do
  setDescriptionText(description, text);
  clearWorkArea(p);
}

}  // namespace

void enterDescription(Program& p, DescriptionBuffer& description) {
  clearPromptLines(p);
  clearWorkArea(p);
  if (isBlank(descriptionText(description))) typeDescription(p, description);
  while (!confirmed(p, description)) typeDescription(p, description);
}

void enterDescription(Program& p) {
  enterDescription(p, p.session.image.description);
}

}  // namespace qtr
