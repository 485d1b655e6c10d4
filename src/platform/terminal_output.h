#pragma once
// The bytes of a screen frame to the terminal on standard output, in one
// write where the system allows, so that a frame crosses a slow link (ssh,
// a serial console) as one piece.
#include <string_view>

namespace qtr {

// Writes all of `bytes`; false when the terminal refused them.
bool writeToTerminal(std::string_view bytes);

}  // namespace qtr
