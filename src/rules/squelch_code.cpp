/*
 * Translates between typed codes, 16-bit stored values and shown text. Reading tries single
 * letters first, then the CT table, the DCS table and last a plain tone frequency, so the order
 * decides what an ambiguous entry means. The CodePair forms pick the direction and store only
 * after a successful read. The last two functions compute with DCS codes without consulting the
 * table.
 */
#include "rules/squelch_code.h"

#include <cmath>

#include "base/text.h"
#include "rules/number_text.h"

namespace qtr {
namespace {

constexpr const char* kInvalidCode = "Invalid CT or DCS code.";

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

SquelchEntry readSquelchCode(std::string_view typed, SquelchCode otherDirection) {
  SquelchEntry entry;
  // The field editor delivers upper case; read any text the same way.
  const std::string text = upperCase(typed);
  std::string_view rest = skipBlanks(text);
  char c = rest.empty() ? '\0' : rest.front();
  if (c == 'S') {
    entry.value = otherDirection;
    return entry;
  }
  // Only the first character counts, so "CSQ" and an empty field both give carrier squelch.
  if (c == '\0' || c == 'C' || c == 'B' || c == 'N') {
    entry.value = kCarrierSquelch;
    return entry;
  }
  if (c == '?') {
    entry.unchanged = true;
    return entry;
  }
  if (rest.size() >= 2) {
    for (const CtTone& row : CtToneTable) {
      if (startsWith(rest, row.code)) {
        entry.value = row.value;
        return entry;
      }
    }
  }
  // A point marks a tone: "131.8" is never taken for DCS 131, while "131" is. Three digits missing
  // from the table, such as "123", fall through and become the tone 123.0.
  if (rest.size() >= 3 && text.find('.') == std::string::npos) {
    for (const DcsCode& row : DcsCodeTable) {
      if (startsWith(rest, row.code)) {
        entry.value = row.value;
        return entry;
      }
    }
  }
  double f = leadingNumber(rest);
  // Text without a leading number reads as 0.0 and is refused here as well.
  if (!(f >= 50.0 && f <= 250.3)) {
    entry.error = true;
    entry.message = errorMessage(kInvalidCode);
    return entry;
  }
  // Rounds to the nearest tenth: 112.0 gives 1120, which is 0x460, stored as 0x8460.
  auto tenths = static_cast<unsigned>(std::floor(f * 10.0 + 0.5));
  entry.value = static_cast<SquelchCode>(0x8000 | tenths);
  return entry;
}

std::string squelchCodeText(SquelchCode value) {
  if (value == kCarrierSquelch) return "CSQ";
  if (isCtTone(value)) {
    for (const CtTone& row : CtToneTable) {
      if (row.value == value) return row.code;
    }
    // Tenths of a hertz, shown with one decimal: 88.0, 112.0, 250.3.
    unsigned tenths = value & 0x3FFF;
    // The same limits as for entry, in tenths, so that a shown tone can be typed back.
    if (tenths < 500 || tenths > 2503) return "?";
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  }
  for (const DcsCode& row : DcsCodeTable) {
    if (row.value == value) return row.code;
  }
  return "?";
}

EntryResult parseSquelchCode(std::string_view text, CodePair& pair, Direction direction) {
  const bool receive = direction == Direction::receive;
  SquelchEntry entry = readSquelchCode(text, receive ? pair.txCode() : pair.rxCode());
  // Reading the message relies on readSquelchCode setting one with every error.
  if (entry.error) return refused(*entry.message);
  if (entry.unchanged) return {};
  if (receive) {
    pair.setRxCode(entry.value);
  } else {
    pair.setTxCode(entry.value);
  }
  return stored();
}

std::string squelchCodeText(const CodePair& pair, Direction direction) {
  return squelchCodeText(direction == Direction::receive ? pair.rxCode() : pair.txCode());
}

std::optional<unsigned> dcsOctal(std::string_view code) {
  if (code.size() != 3) return std::nullopt;
  unsigned c = 0;
  for (char digit : code) {
    if (digit < '0' || digit > '7') return std::nullopt;
    c = c * 8 + static_cast<unsigned>(digit - '0');
  }
  return c;
}

SquelchCode dcsValueByRule(unsigned code) {
  code &= 0x1FF;
  // Parity of the Golay (23,12) word: remainder of (0x800 + c) x^11 divided
  // by x^11 + x^10 + x^6 + x^5 + x^4 + x^2 + 1.
  constexpr unsigned kGenerator = 0xC75;  // bits 11, 10, 6, 5, 4, 2, 0
  unsigned remainder = (0x800u + code) << 11;
  // Clears bits 22 down to 11 in turn, which leaves the 11-bit remainder.
  for (int bit = 22; bit >= 11; --bit) {
    if (remainder & (1u << bit)) remainder ^= kGenerator << (bit - 11);
  }
  unsigned parity = remainder & 0x7FF;

  unsigned value = 0xE000;  // bits 15, 14, 13 set; bit 9 clear
  // The low seven code bits go in reversed, and the two above them swap places. Code 023 gives
  // 0x64; its parity 0x763 ends in binary 011, which sets bits 12 and 11, for 0xF864 as in the
  // table.
  for (int i = 0; i <= 6; ++i) {
    if (code & (1u << (6 - i))) value |= 1u << i;
  }
  if (code & (1u << 8)) value |= 1u << 7;
  if (code & (1u << 7)) value |= 1u << 8;
  if (parity & 1u) value |= 1u << 12;
  if (parity & 2u) value |= 1u << 11;
  if (parity & 4u) value |= 1u << 10;
  return static_cast<SquelchCode>(value);
}

}  // namespace qtr
