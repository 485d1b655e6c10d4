#pragma once
// A YES/NO field is read by its first non-blank character: Y is yes; N, or
// nothing at all, is no. What B means is the field's own affair: on some
// fields it is "blank", that is no; on others it is refused like any other
// character.
#include <string_view>

namespace qtr {

enum class YesNo { yes, no, invalid };

inline constexpr std::string_view kYesNoRefusal = "Must enter Y (YES) or N (NO).";

YesNo readYesNo(std::string_view text, bool blankLetterMeansNo);

// "YES" or "NO " as a value column shows it; "YES" or "NO" as a field
// starts with it.
std::string_view yesNoValue(bool yes);
std::string_view yesNoFieldText(bool yes);

}  // namespace qtr
