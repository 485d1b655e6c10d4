/*
 * Turns frequencies into text and typed text into stored synthesizer words, and judges how far
 * apart the receive frequencies lie. A frequency of 0.0 stands for a blank mode: it shows as
 * BLANK, is skipped in the spread and stores the blank word. enterFrequency ties the parts
 * together: it parses, checks a typed number against the hard limits, encodes, stores, and only
 * then looks for warnings. A refused entry returns before anything is stored, while a warning
 * comes with the entry already stored.
 */
#include "rules/frequency.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/text.h"
#include "rules/number_text.h"

namespace qtr {
namespace {

constexpr const char* kOutOfRange = "Frequency entered is out of range";
constexpr const char* kInvalid = "Frequency entered is invalid.";
constexpr uint8_t kFilterSelect = 0x08;  // bit 3 of b0, kept by every non-blank store

constexpr int kShownDigits = 7;
constexpr int kExactDigits = 15;

}  // namespace

std::optional<RangeLimits> rangeLimits(FrequencyRange range) {
  if (range < 1 || range > kFrequencyRanges.size()) return std::nullopt;
  return kFrequencyRanges[range - 1];
}

bool isOutOfRange(double f, FrequencyRange range) {
  // Without known limits the answer is false, so a caller that must not accept an unchecked value
  // has to ask for the limits itself, as enterFrequency does.
  auto limits = rangeLimits(range);
  return limits && (f < limits->hardLow || f > limits->hardHigh);
}

bool isOutsideNormalRange(double f, FrequencyRange range) {
  auto limits = rangeLimits(range);
  return limits && (f < limits->normalLow || f > limits->normalHigh);
}

// 153.475 becomes 1.53475000000000e+02, so digits is 153475000000000 and exponent 2; seven digits
// are kept, 1534750, and the point goes after the third: 153.4750.
std::string frequencyDigits(double f) {
  // d.dddddddddddddde+XX, independent of the locale.
  std::array<char, 40> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), f,
                                 std::chars_format::scientific, kExactDigits - 1);
  if (ec != std::errc()) return "?";
  std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
  std::string sign;
  if (!text.empty() && text.front() == '-') {
    sign = "-";
    text.remove_prefix(1);
  }
  size_t e = text.find('e');
  if (e == std::string_view::npos) return "?";  // inf or nan: no digits to show
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  int exponent = 0;
  // from_chars accepts a minus but not a plus, so a plus after the e is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

  // Always 15 digits from the conversion above; padded all the same so the
  // rounding below can never read past the string.
  if (digits.size() <= kShownDigits) digits.resize(kShownDigits + 1, '0');

  // Round the digit string half up to seven digits.
  bool roundUp = digits[kShownDigits] >= '5';
  digits.resize(kShownDigits);
  if (roundUp) {
    int i = kShownDigits - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      // The seven digits were all nines and are now all zeros. 999.99996 keeps 9999999, rounds up
      // to a 1 and seven zeros, drops the last zero and raises the exponent from 2 to 3, giving
      // 1000.000.
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  if (f == 0.0) exponent = 0;

  int intDigits = exponent + 1;
  if (intDigits <= 0)
    return sign + "0." + std::string(static_cast<size_t>(-intDigits), '0') + digits;
  if (intDigits >= kShownDigits) {
    return sign + digits + std::string(static_cast<size_t>(intDigits - kShownDigits), '0');
  }
  return sign + digits.substr(0, static_cast<size_t>(intDigits)) + "." +
         digits.substr(static_cast<size_t>(intDigits));
}

std::string frequencyText(double f, FrequencyRange range) {
  if (f == 0.0) return "BLANK ";
  if (isOutOfRange(f, range)) return "INVALID";
  return frequencyDigits(f);
}

std::string frequencyText(const SynthWord& word, Direction direction, FrequencyRange range) {
  return frequencyText(decodeSynthWord(word, direction), range);
}

ReceiveSpread receiveSpread(std::span<const double> rxFrequencies) {
  ReceiveSpread s;
  for (double e : rxFrequencies) {
    if (e == 0.0) continue;
    s.lowest = std::min(s.lowest, e);
    s.highest = std::max(s.highest, e);
  }
  return s;
}

// Splits the receive frequencies midway between the lowest and the highest; one exactly at the
// centre counts as lower. For 150, 152, 165 and 172 the centre is 161, the lower group spans 2,
// raised to the floor of 6, and the upper spans 7, so largerSpread is 7.
GroupSplit groupSplit(std::span<const double> rxFrequencies) {
  ReceiveSpread s = receiveSpread(rxFrequencies);
  GroupSplit g;
  g.centre = (s.lowest + s.highest) / 2.0;
  g.upperLowest = s.highest;
  double lowerHighest = s.lowest;
  for (double e : rxFrequencies) {
    if (e == 0.0) continue;
    if (e > g.centre && e < g.upperLowest) g.upperLowest = e;
    if (e <= g.centre && e > lowerHighest) lowerHighest = e;
  }
  g.upperSpread = std::max(s.highest - g.upperLowest, 6.0);
  g.lowerSpread = std::max(lowerHighest - s.lowest, 6.0);
  g.largerSpread = g.upperSpread > g.lowerSpread ? g.upperSpread : g.lowerSpread;
  return g;
}

// True means the spread is too wide. In ranges 1 and 2 without railroad, a spread over 20 is still
// accepted when neither group spans more than 10: 150, 152, 165 and 172 span 22 with a
// largerSpread of 7, which gives false.
bool checkReceiveSeparation(std::span<const double> rxFrequencies, FrequencyRange range,
                            bool railroad) {
  double spread = receiveSpread(rxFrequencies).spread();
  switch (range) {
    case 3:
    case 4:
      return spread > 18.0;
    case 1:
    case 2:
      if (railroad) return spread > 4.0;
      return spread > 20.0 && groupSplit(rxFrequencies).largerSpread > 10.0;
    default:
      return false;
  }
}

EntryResult enterFrequency(std::string_view text, std::span<ModeEntry> modes,
                           std::span<double> rxFrequencies, int m,
                           const FrequencyEntryContext& context) {
  if (m < 1 || static_cast<size_t>(m) > modes.size()) return refused(kInvalid);
  ModeEntry& mode = modes[static_cast<size_t>(m - 1)];
  const bool receive = context.direction == Direction::receive;
  const auto limits = rangeLimits(context.range);

  // A field that showed a stored out-of-range word and was left as it was.
  std::string_view rest = skipBlanks(text);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  if (rest == "INVALID") return {};

  double f = 0.0;
  SynthWord word = kBlankSynthWord;
  const char c = firstNonBlank(text);
  if (c == 'S') {
    // Simplex: the other word of the mode, decoded in its own direction.
    const SynthWord other = receive ? mode.txWord() : mode.rxWord();
    f = decodeSynthWord(other, receive ? Direction::transmit : Direction::receive);
    SynthEncoding encoded = encodeSynthWord(f, context.direction, context.range);
    // The copy is not checked against the band, but a word the synthesizer
    // cannot count is never stored.
    if (encoded.error) return refused(kInvalid);
    word = encoded.word;
  } else if (c != '\0' && c != 'B' && c != 'N') {
    f = leadingNumber(rest);
    // Tested first because isOutOfRange answers false without limits, and the refusal below it
    // reads limits->text.
    if (!limits) return refused(kOutOfRange);  // no model range: nothing can be checked
    if (isOutOfRange(f, context.range)) return refused(kOutOfRange, limits->text);
    SynthEncoding encoded = encodeSynthWord(f, context.direction, context.range);
    if (encoded.error) return refused(kInvalid);
    word = encoded.word;
  }

  const SynthWord old = receive ? mode.rxWord() : mode.txWord();
  // Only bit 3 of the old word is carried over: an old first byte of 0x0A and a new one of 0x41
  // give 0x49. A blank store takes nothing from the old word.
  if (f != 0.0) {
    word[0] = static_cast<uint8_t>((old[0] & kFilterSelect) | word[0]);
  } else {
    word = kBlankSynthWord;
  }
  if (receive) {
    mode.setRxWord(word);
    if (static_cast<size_t>(m) <= rxFrequencies.size()) {
      rxFrequencies[static_cast<size_t>(m - 1)] = f;
    }
  } else {
    mode.setTxWord(word);
  }

  // Runs after the list was updated, so the new frequency counts. If both warnings apply, only
  // this one is returned.
  if (receive && checkReceiveSeparation(rxFrequencies, context.range, context.railroad))
    return storedWithWarning(
        warningMessage("Receive frequency separation exceeds", "normal limits."));
  if (f != 0.0 && isOutsideNormalRange(f, context.range))
    return storedWithWarning(
        warningMessage("Frequency entered is outside of normal", "operating range of radio."));
  return stored();
}

}  // namespace qtr
