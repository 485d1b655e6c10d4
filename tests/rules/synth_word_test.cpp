/*
 * Checks the three-byte synthesizer words against known frequencies in both directions. Encoding
 * picks a step and reports an error for a frequency it can't hold; decoding must give the same
 * frequency back, provided it is told the same direction. The range code for the VCO is checked by
 * itself at the end.
 */
#include "rules/synth_word.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qtr {
namespace {

std::string hex(const SynthWord& w) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X", w[0], w[1], w[2]);
  return text;
}

struct Example {
  double mhz;
  Direction direction;
  FrequencyRange range;
  SynthWord word;
};

// The worked examples, 5 kHz step unless the frequency is off that grid.
constexpr Example kExamples[] = {
    {412.550, Direction::transmit, 3, {0x74, 0x3C, 0xEA}},
    {412.550, Direction::receive, 3, {0x70, 0x2A, 0xEE}},
    {450.550, Direction::transmit, 4, {0x34, 0x60, 0xD5}},
    {156.550, Direction::receive, 1, {0x77, 0x6A, 0xC2}},
    {460.00625, Direction::receive, 4, {0xD0, 0x07, 0xBB}},
};

// The direction is part of the coding: 412.550 MHz gives different words for transmit and receive,
// so each word is decoded with the direction it was made for. Comparing as hex text makes a
// failure show the bytes.
TEST(SynthWord, WorkedExamplesEncodeAndDecode) {
  for (const Example& e : kExamples) {
    const SynthEncoding encoded = encodeSynthWord(e.mhz, e.direction, e.range);
    EXPECT_FALSE(encoded.error) << e.mhz;
    EXPECT_EQ(hex(encoded.word), hex(e.word)) << e.mhz;
    EXPECT_NEAR(decodeSynthWord(e.word, e.direction), e.mhz, 1e-9) << e.mhz;
  }
}

// Frequency 0.0 stands for blank and is no error, although it is far below what the counters hold.
TEST(SynthWord, BlankInBothDirections) {
  for (Direction d : {Direction::receive, Direction::transmit}) {
    EXPECT_EQ(decodeSynthWord(kBlankSynthWord, d), 0.0);
    const SynthEncoding e = encodeSynthWord(0.0, d, 4);
    EXPECT_FALSE(e.error);
    EXPECT_EQ(e.word, kBlankSynthWord);
  }
}

// 451.0125 MHz is 90202.5 steps of 5 kHz but exactly 72162 of 6.25 kHz, so only the second grid
// fits. 412.553 MHz is a whole number of neither.
TEST(SynthWord, GridsAndCountRZero) {
  struct Case {
    double mhz;
    bool error;
    uint8_t stepBits;
  } cases[] = {
      {451.000, false, 0x30},   // on both grids: the 5 kHz step wins
      {451.0125, false, 0x10},  // 6.25 kHz only
      {412.553, true, 0},       // on neither
      // 63 x 1432 steps of 5 kHz: R = 0, stored as A = 63 and N - 64.
      {63 * 1432 * 0.005, false, 0x30},
      {-5.0, true, 0},  // below any count the counters hold
      {1.0e9, true, 0},
  };
  for (const Case& c : cases) {
    const SynthEncoding e = encodeSynthWord(c.mhz, Direction::transmit, 4);
    EXPECT_EQ(e.error, c.error) << c.mhz;
    // After an error the word isn't looked at, since only the error flag is expected to mean
    // something then.
    if (c.error) continue;
    EXPECT_EQ(e.word[0] & 0x30, c.stepBits) << c.mhz;
    EXPECT_NEAR(decodeSynthWord(e.word, Direction::transmit), c.mhz, 1e-9) << c.mhz;
  }
  const SynthEncoding r0 = encodeSynthWord(63 * 1432 * 0.005, Direction::transmit, 4);
  EXPECT_EQ(r0.word[2] & 0x3F, 0x3E);  // A = 63: bits 5..1 set, inverse of bit 0 clear
}

TEST(SynthWord, DecoderTakesAnyOtherStepBitsAsSixPointTwoFive) {
  // Step bits 0,0 and 1,0 read as 6.25 kHz like 0,1.
  const SynthWord w01{0xD0, 0x07, 0xBB};
  // The reference has step bits 0,1; the two words below differ from it only in those bits, 0x30
  // of the first byte.
  const double f = decodeSynthWord(w01, Direction::receive);
  EXPECT_EQ(decodeSynthWord({0xC0, 0x07, 0xBB}, Direction::receive), f);
  EXPECT_EQ(decodeSynthWord({0xE0, 0x07, 0xBB}, Direction::receive), f);
}

// Every code here stays within bits 7, 6 and 2, clear of the step bits 5 and 4. The same frequency
// can have another code in the other direction, as 390 MHz in range 3 shows.
TEST(SynthWord, VcoCodesByRangeAndDirection) {
  struct Case {
    double f;
    FrequencyRange range;
    Direction direction;
    uint8_t code;
  } cases[] = {
      {100.0, 1, Direction::receive, 0x84},
      {120.6, 1, Direction::receive, 0xC4},
      {156.0, 1, Direction::transmit, 0x00},
      {170.0, 1, Direction::transmit, 0x40},
      {130.5, 2, Direction::receive, 0x84},
      {167.8, 2, Direction::receive, 0x40},
      {155.4, 2, Direction::transmit, 0xC0},
      {390.0, 3, Direction::receive, 0x40},
      {390.0, 3, Direction::transmit, 0x04},
      {402.0, 3, Direction::receive, 0xC0},
      {423.25, 3, Direction::transmit, 0xC4},
      {416.0, 3, Direction::transmit, 0x44},
      {425.0, 4, Direction::receive, 0x00},
      {450.725, 4, Direction::transmit, 0x44},
      {470.0, 4, Direction::receive, 0xC4},
      {450.0, 0, Direction::receive, 0x00},  // no range chosen
  };
  for (const Case& c : cases)
    EXPECT_EQ(vcoRangeCode(c.f, c.direction, c.range), c.code) << c.f << " range " << int(c.range);
}

}  // namespace
}  // namespace qtr
