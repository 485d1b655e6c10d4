#pragma once
// The parts of the screen that are drawn once at start-up and never again:
// the double frame, the identification lines and the first key-bar line.
// No screen may write over them.
#include <string>

#include "tui/attributes.h"
#include "tui/terminal.h"

namespace qtr::test {

// "" when the frame (in the frame attribute), the program title and the
// product name (in the identification attribute) and the key names of the
// key bar stand as drawn; else the damaged places, "(row,col) ..." and
// the names of the damaged lines. A screen that offers no keys (the
// description entry of SAVE) has the whole key bar cleared.
std::string frameDamage(const Terminal& term, const ScreenAttributes& attrs);

}  // namespace qtr::test
