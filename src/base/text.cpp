/*
 * ASCII text helpers that return new strings, except skipBlanks, whose view points into the
 * caller's text and must not outlive it.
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
  return text.substr(i);
}

char firstNonBlank(std::string_view text) {
  const std::string_view rest = skipBlanks(text);
  return rest.empty() ? '\0' : upperCase(rest.front());
}

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    // Doubling happens inside the quotes, so a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace qtr
