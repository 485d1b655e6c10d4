#pragma once
// Reading the leading number of a typed field, the way the data fields of
// the program read them: leading blanks skipped, characters after the
// number ignored, no number at all reads as zero. Independent of the
// locale the program runs in.
#include <cstdint>
#include <string>
#include <string_view>

namespace qtr {

// The leading decimal number: optional sign, digits with an optional
// decimal point, optional exponent. Too large a number reads as +/-infinity.
double leadingNumber(std::string_view text);

// The leading decimal integer: optional sign and digits. Saturates at the
// limits of int64_t instead of wrapping around.
int64_t leadingInteger(std::string_view text);

// The leading hexadecimal number: the digits 0-9 and A-F (either case) up
// to the first other character; no digits read as zero. Saturates at the
// limit of uint64_t.
uint64_t leadingHex(std::string_view text);

// v with `decimals` digits after the point, right-aligned in `width`
// ("%*.*f"), always with a point whatever the locale.
std::string fixedText(double v, int decimals, int width = 0);

}  // namespace qtr
