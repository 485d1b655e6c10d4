#pragma once
// The pieces the printed lines are made of: printf-style text, runs of
// blanks and rules, and the texts of the codeplug as the printer gets them.
#include <string>
#include <string_view>

#include "base/aligned_text.h"
#include "codeplug/records.h"

namespace qtr {

// printf-style, of any length.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// n blanks; none when n < 1.
std::string blanks(int n);
// n copies of c; none when n < 1.
std::string repeated(char c, int n);

// A text of the codeplug as it may go to the printer: it ends at a
// terminator, and control characters become blanks, so that nothing read
// from a radio or a file can send the printer a command of its own.
std::string printableText(std::string_view text);

// The text without the blanks at its end.
std::string withoutTrailingBlanks(std::string_view text);

// A name of eight characters as the printer shows it, right-aligned in 8.
std::string nameText(const Name& name);

}  // namespace qtr
