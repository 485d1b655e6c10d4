/*
 * Edits a description as plain text: the buffer becomes a string, and is written back only when
 * the entry returns true.
 */
#include "screens/radio_description.h"

#include "tui/description_entry.h"

namespace qtr {

void enterDescription(Program& p, DescriptionBuffer& description) {
  std::string text = descriptionText(description);
  if (enterDescriptionText(p, text)) setDescriptionText(description, text);
}

void enterDescription(Program& p) {
  enterDescription(p, p.session.image.description);
}

}  // namespace qtr
