/*
 * Classifies a YES/NO entry by its first non-blank character and supplies the answer's display
 * texts.
 */
#include "rules/yes_no.h"

#include "base/text.h"

namespace qtr {

YesNo readYesNo(std::string_view text, bool blankLetterMeansNo) {
  switch (firstNonBlank(text)) {
    case 'Y':
      return YesNo::yes;
    case 'N':
    case '\0':
      return YesNo::no;
    case 'B':
      return blankLetterMeansNo ? YesNo::no : YesNo::invalid;
    default:
      return YesNo::invalid;
  }
}

std::string_view yesNoValue(bool yes) {
  // The blank after NO keeps both values three characters wide.
  return yes ? "YES" : "NO ";
}
std::string_view yesNoFieldText(bool yes) {
  return yes ? "YES" : "NO";
}

}  // namespace qtr
