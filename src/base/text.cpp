/*
 * Folds case on a copy, but skips blanks by narrowing a view that still points into the caller's
 * text.
 */
#include "base/text.h"

namespace qtr {

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upperCase(c);
  return out;
}

std::string_view skipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // For all blanks i equals size(), which gives an empty view.
  return text.substr(i);
}

char firstNonBlank(std::string_view text) {
  const std::string_view rest = skipBlanks(text);
  return rest.empty() ? '\0' : upperCase(rest.front());
}

}  // namespace qtr
