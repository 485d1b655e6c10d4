#pragma once
// The radio description prompt before a save or a print: the description is
// shown and confirmed, or typed again. There is no way to cancel.
#include <string>

#include "tui/ui.h"

namespace qtr {

inline constexpr int kDescriptionFieldLength = 78;

// Returns once the technician has confirmed the text with Y. A blank text
// is typed first. Gives true when the text was typed again (and `text` then
// holds what was typed), false when it was confirmed as it stood.
bool enterDescriptionText(Ui& ui, std::string& text);

}  // namespace qtr
