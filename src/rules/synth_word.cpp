/*
 * Converts between a frequency in MHz and the three-byte synthesizer word. Both directions rest on
 * a count of frequency steps, T = 63 N + 64 A; a receive frequency is shifted by the intermediate
 * frequency before encoding and after decoding. Encoding also picks the VCO bits from the shifted
 * frequency, which decoding ignores. Several counter bits are stored inverted, so the packing and
 * unpacking must change together.
 */
#include "rules/synth_word.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace qtr {
namespace {

struct VcoTable {
  std::array<double, 7> bounds;  // ascending, unused ones at the end are 0
  // Bounds in use; one more code than this is valid, the last for everything at or above the top
  // bound.
  int boundCount;
  std::array<uint8_t, 8> codes;  // lowest first
};

constexpr VcoTable kRange1{{120.6, 126.6, 132.5, 138.4, 144.3, 150.2, 156.1},
                           7,
                           {0x84, 0xC4, 0x04, 0x44, 0x80, 0xC0, 0x00, 0x40}};
constexpr VcoTable kRange2{{130.6, 136.8, 143.0, 149.2, 155.4, 161.6, 167.8},
                           7,
                           {0x84, 0xC4, 0x04, 0x44, 0x80, 0xC0, 0x00, 0x40}};
constexpr VcoTable kRange3Receive{{388.35, 395.1, 401.85}, 3, {0x00, 0x40, 0x80, 0xC0}};
constexpr VcoTable kRange3Transmit{{409.75, 416.5, 423.25}, 3, {0x04, 0x44, 0x84, 0xC4}};
constexpr VcoTable kRange4{{425.025, 431.45, 437.875, 444.3, 450.725, 457.15, 463.575},
                           7,
                           {0x00, 0x40, 0x80, 0xC0, 0x04, 0x44, 0x84, 0xC4}};

// The largest count 63 N + 64 A the word can hold (N 11 bits, A 6 bits).
constexpr double kLargestCount = 63.0 * 2047 + 64.0 * 63;

constexpr uint8_t kStep5 = 0x30;
constexpr uint8_t kStep625 = 0x10;

}  // namespace

double decodeSynthWord(const SynthWord& word, Direction direction) {
  const uint8_t b0 = word[0], b1 = word[1], b2 = word[2];
  // Must come before the arithmetic, or a blank receive word would yield a frequency.
  if (word == kBlankSynthWord) return 0.0;
  const int32_t n = ((~b0 & 1) << 10) | (b1 << 2) | (((b2 >> 7) & 1) << 1) | ((~b2 >> 6) & 1);
  const int32_t a = (b2 & 0x3E) | (~b2 & 1);
  const int32_t t = 63 * n + 64 * a;
  const double step = (b0 & 0x30) == 0x30 ? 5.0 : 6.25;
  double f = t * step / 1000.0;
  if (direction == Direction::receive) f = f + kIntermediateFrequency;
  return f;
}

uint8_t vcoRangeCode(double synthFrequency, Direction direction, FrequencyRange range) {
  const VcoTable* table = nullptr;
  switch (range) {
    case 1:
      table = &kRange1;
      break;
    case 2:
      table = &kRange2;
      break;
    case 3:
      table = direction == Direction::receive ? &kRange3Receive : &kRange3Transmit;
      break;
    case 4:
      table = &kRange4;
      break;
    default:
      return 0;
  }
  // A frequency equal to a bound belongs to the next code up.
  for (int i = 0; i < table->boundCount; ++i)
    if (synthFrequency < table->bounds[i]) return table->codes[i];
  return table->codes[table->boundCount];
}

SynthEncoding encodeSynthWord(double frequency, Direction direction, FrequencyRange range) {
  SynthEncoding result;
  if (frequency == 0.0) return result;
  double f = frequency;
  if (direction == Direction::receive) f = f - kIntermediateFrequency;
  const uint8_t code = vcoRangeCode(f, direction, range);
  const double k = f * 1000.0;

  uint8_t stepBits = kStep5;
  double q = k / 5.0;
  double t = std::floor(q + 0.0001);
  // The 5 kHz step is preferred; 6.25 kHz is tried only off that grid. 146.00625 is 29201.25 steps
  // of 5 kHz but exactly 23361 of 6.25 kHz.
  if (!(std::fabs(q - t) < 0.000001)) {
    stepBits = kStep625;
    q = k / 6.25;
    t = std::floor(q + 0.0001);
    if (!(std::fabs(q - t) < 0.000001)) {
      result.error = true;
      return result;
    }
  }
  // A count the counters cannot hold (a negative synthesizer frequency, or
  // one far beyond any band) is refused like an off-grid one.
  if (!(t >= 0.0 && t <= kLargestCount)) {
    result.error = true;
    return result;
  }
  // With T = 63 n0 + r, taking N = n0 - r and A = r gives the same T. Transmit 146.0 has T =
  // 29200, so n0 = 463, r = 31, N = 432 and A = 31.
  const int32_t n0 = static_cast<int32_t>(std::floor(q / 63.0 + 0.00001));
  const int32_t r = static_cast<int32_t>(t - n0 * 63.0);
  int32_t n = n0 - r;
  int32_t a = r;
  // A may not be 0, so 64 steps of N are traded for 63 of A, both worth 4032.
  if (r == 0) {
    a = 63;
    n = n0 - 64;
  }
  // r is at most 62, so only N can fail here: a count of 62 would need N = -62.
  if (n < 0 || n > 2047 || a < 1 || a > 63) {
    result.error = true;
    return result;
  }
  // For 146.0 in range 1 the bytes come out as 0xF3, 0x6C and 0x5E.
  const uint8_t b0 = static_cast<uint8_t>(code | stepBits | ((n & 0x400) == 0 ? 0x03 : 0x00));
  const uint8_t b1 = static_cast<uint8_t>((n >> 2) & 0xFF);
  const uint8_t b2 = static_cast<uint8_t>(((n >> 1) & 1) * 0x80 | ((n & 1) == 0 ? 0x40 : 0) |
                                          (a & 0x3E) | ((a & 1) == 0 ? 0x01 : 0));
  result.word = {b0, b1, b2};
  return result;
}

}  // namespace qtr
