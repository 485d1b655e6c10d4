#pragma once
// Code page 437, the PC's character set, and its Unicode equivalents.
#include <cstdint>

namespace qtr {

// The Unicode character shown for a code page 437 byte (control codes show
// as blanks).
char32_t cp437ToUnicode(uint8_t ch);
// The code page 437 byte of a Unicode character, 0 when it has none.
uint8_t unicodeToCp437(char32_t ch);

}  // namespace qtr
