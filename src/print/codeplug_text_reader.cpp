/*
 * Splits a text into numbered key and value entries and undoes the quoting of free text.
 * readCodeplugText stops at the first bad line and returns its refusal along with the entries
 * gathered so far. Quotes and escapes stay in a value until unquotedText is called on it.
 */
#include "print/codeplug_text_reader.h"

#include <unordered_map>

#include "print/codeplug_text.h"

namespace qtr {

namespace {

std::string_view trimmedView(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

ReadText readCodeplugText(std::string_view text) {
  ReadText out;
  std::unordered_map<std::string, int> seen;
  int number = 0;
  // The byte-order mark some editors put before a UTF-8 text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trimmedView(line);
    if (line.empty() || line.front() == '#') continue;
    // The first colon divides the line, so a value may hold more of them.
    const size_t colon = line.find(':');
    const std::string_view key = trimmedView(line.substr(0, colon));
    if (colon == std::string_view::npos || key.empty()) {
      out.refusal = TextRefusal{number, "not a line of the form \"key: value\""};
      return out;
    }
    // emplace leaves an existing entry alone, so the refusal can name the line where the key first
    // stood.
    const auto [at, fresh] = seen.emplace(std::string(key), number);
    if (!fresh) {
      out.refusal = TextRefusal{number, quotedText(key) + " is given twice (first on line " +
                                            std::to_string(at->second) + ")"};
      return out;
    }
    out.entries.push_back(
        {std::string(key), std::string(trimmedView(line.substr(colon + 1))), number});
  }
  return out;
}

std::optional<std::string> unquotedText(std::string_view value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') return std::nullopt;  // a quote inside must have its backslash
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash with nothing after it is refused: the value "ab\" loses its outer quotes and
    // ends in one.
    if (++i == value.size()) return std::nullopt;
    const char e = value[i];
    if (e == '"' || e == '\\') {
      // Exactly two hex digits are taken, so \x41B yields the byte 0x41 and then a plain B.
      out += e;
    } else if (e == 'x' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 &&
               hexDigit(value[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace qtr
