/*
 * Turns typed text into numbers and numbers into text without the locale. The two decimal readers
 * skip blanks, take the sign themselves and then walk over digits, applying the sign last; the
 * hexadecimal reader takes no sign. Overflow is caught in each reader, so a huge entry cannot wrap
 * into a plausible value.
 */
#include "rules/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/text.h"

namespace qtr {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t countDigits(std::string_view text, size_t pos) {
  size_t n = 0;
  while (pos + n < text.size() && isDigit(text[pos + n])) ++n;
  return n;
}

}  // namespace

std::string fixedText(double v, int decimals, int width) {
  // The longest double has 309 digits before the point, so 400 characters also leave room for a
  // sign and ordinary decimals. If the decimals do not fit, the text becomes "?".
  std::array<char, 400> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                 std::chars_format::fixed, decimals);
  std::string text = ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
  if (text.size() < static_cast<size_t>(width)) text.insert(0, width - text.size(), ' ');
  return text;
}

namespace {
// Steps over a leading + or -; true for -.
bool takeSign(std::string_view text, size_t& pos) {
  if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
  return text[pos++] == '-';
}
}  // namespace

double leadingNumber(std::string_view text) {
  text = skipBlanks(text);
  size_t pos = 0;
  const bool negative = takeSign(text, pos);
  const size_t start = pos;
  size_t intDigits = countDigits(text, pos);
  pos += intDigits;
  size_t fracDigits = 0;
  if (pos < text.size() && text[pos] == '.') {
    fracDigits = countDigits(text, pos + 1);
    // A lone point has no digits on either side and is not part of a number; "5." and ".5" both
    // are.
    if (intDigits + fracDigits > 0) pos += 1 + fracDigits;
  }
  if (intDigits + fracDigits == 0) return 0.0;
  // An exponent counts only when digits follow it.
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
    size_t e = pos + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    size_t expDigits = countDigits(text, e);
    // In "5E" or "5E+" the position stays before the E, so the text reads as 5.
    if (expDigits > 0) pos = e + expDigits;
  }
  double value = 0.0;
  // The range starts after the sign because from_chars does not accept a leading plus.
  auto [end, ec] =
      std::from_chars(text.data() + start, text.data() + pos, value, std::chars_format::general);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone: tell a huge number from a tiny one
    // by its exponent sign.
    size_t e = text.substr(start, pos - start).find_first_of("Ee");
    bool tiny = e != std::string_view::npos && start + e + 1 < pos && text[start + e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

int64_t leadingInteger(std::string_view text) {
  text = skipBlanks(text);
  size_t pos = 0;
  const bool negative = takeSign(text, pos);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (; pos < text.size() && isDigit(text[pos]); ++pos) {
    int digit = text[pos] - '0';
    // Tests before multiplying, since signed overflow is undefined. The largest value itself still
    // passes, one more saturates. A negative text saturates at -kMax, which can always be negated.
    if (value > (kMax - digit) / 10) {
      value = kMax;
      break;
    }
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

uint64_t leadingHex(std::string_view text) {
  uint64_t value = 0;
  for (const char c : skipBlanks(text)) {
    unsigned digit = 0;
    if (isDigit(c)) {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      // The first other character ends the number: "1fG" gives 31, and "0x1F" gives 0 because the
      // x stops it.
      break;
    }
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 16)
      return std::numeric_limits<uint64_t>::max();
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace qtr
