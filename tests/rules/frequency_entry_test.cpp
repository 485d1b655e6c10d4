/*
 * Types texts into the frequency fields of a few radio modes and checks what gets stored, refused
 * or warned about. A small helper owns the modes and a parallel list of receive frequencies and
 * hands both to enterFrequency, which changes them in place. Entries in one test therefore build
 * on earlier ones, which the separation checks depend on. A refusal leaves word and frequency as
 * they were, while a warning comes with an entry that is stored. The last test bypasses entry and
 * runs the encoder, decoder and display text over whole frequency grids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "rules/frequency.h"
#include "rules/number_text.h"

namespace qtr {
namespace {

// The second line of this message names the range, such as "136-162 MHz", and is empty when the
// radio has no range.
constexpr const char* kOutOfRange = "Frequency entered is out of range";
constexpr const char* kInvalid = "Frequency entered is invalid.";
constexpr const char* kSeparation1 = "Receive frequency separation exceeds";
constexpr const char* kSeparation2 = "normal limits.";
constexpr const char* kNormal1 = "Frequency entered is outside of normal";
constexpr const char* kNormal2 = "operating range of radio.";

// A few blank modes of a radio in the given range, and the receive
// frequencies that go with them.
struct Radio {
  // The tests use 1 to 4 for real ranges and 0 for a radio without one.
  FrequencyRange range;
  std::vector<ModeEntry> modes;
  // Runs parallel to `modes`: mode m has its frequency at index m - 1, and 0.0 stands for blank.
  // Writing a word with setRxWord() does not update it; an entry does.
  std::vector<double> rx;
  // Read at each entry, so a test may set it after construction.
  bool railroad = false;

  // Both words are blanked so that isBlank() holds for a mode until an entry stores something in
  // it.
  explicit Radio(FrequencyRange r, int count = 3) : range(r), modes(count), rx(count, 0.0) {
    for (ModeEntry& m : modes) {
      m.setRxWord(kBlankSynthWord);
      m.setTxWord(kBlankSynthWord);
    }
  }
  // `m` counts from 1, so results for mode 1 are found in modes[0] and rx[0].
  EntryResult enter(const char* text, int m, Direction d) {
    return enterFrequency(text, modes, rx, m, {d, range, railroad});
  }
  EntryResult rxEntry(const char* text, int m = 1) { return enter(text, m, Direction::receive); }
  EntryResult txEntry(const char* text, int m = 1) { return enter(text, m, Direction::transmit); }
};

// The ASSERT leaves this helper before an absent message is dereferenced. It does not end the
// calling test, which goes on with its next check.
void expectMessage(const EntryResult& r, const char* line1, const char* line2, bool warning) {
  ASSERT_TRUE(r.message) << line1;
  EXPECT_EQ(r.message->line1, line1);
  EXPECT_EQ(r.message->line2, line2);
  EXPECT_EQ(r.message->warning, warning);
}

// For range 1, 164.000 is the last frequency accepted, 2 MHz above the normal range, and the next
// 5 kHz step is refused.
TEST(FrequencyEntry, HardLimitsAreInclusiveAndTheNormalRangeWarns) {
  Radio radio(1);
  EntryResult r = radio.rxEntry("164.000");
  EXPECT_FALSE(r.error);
  EXPECT_TRUE(r.stored);
  expectMessage(r, kNormal1, kNormal2, true);
  EXPECT_EQ(radio.rx[0], 164.0);
  const SynthWord stored = radio.modes[0].rxWord();

  r = radio.rxEntry("164.005");
  EXPECT_TRUE(r.error);
  EXPECT_FALSE(r.stored);
  // The refusal names the normal range, 136-162, although entries up to 164 are accepted.
  expectMessage(r, kOutOfRange, "136-162 MHz", false);
  EXPECT_EQ(radio.modes[0].rxWord(), stored);
  EXPECT_EQ(radio.rx[0], 164.0);

  r = radio.rxEntry("150.000");
  EXPECT_TRUE(r.stored);
  EXPECT_FALSE(r.message);
}

TEST(FrequencyEntry, RefusalsStoreNothing) {
  struct Case {
    FrequencyRange range;
    const char* text;
    const char* line1;
    const char* line2;
  };
  // 412.553 MHz is 82510.6 steps of 5 kHz and 66008.48 steps of 6.25 kHz. Texts that are not
  // numbers, and numbers too large for a double, end up as out of range instead of invalid.
  const Case cases[] = {
      {3, "412.553", kInvalid, ""},          // on neither grid
      {4, "460.0063", kInvalid, ""},         // the text shown for 460.00625
      {3, "K", kOutOfRange, "403-430 MHz"},  // no number reads as 0.0
      {3, "0", kOutOfRange, "403-430 MHz"},
      {2, "-150", kOutOfRange, "146-174 MHz"},
      {4, "1E999", kOutOfRange, "440-470 MHz"},
      {0, "150", kOutOfRange, ""},  // no model range
  };
  for (const Case& c : cases) {
    for (Direction d : {Direction::receive, Direction::transmit}) {
      // A new radio for each direction, so that a value wrongly stored by one cannot hide in the
      // check of the other.
      Radio radio(c.range);
      EntryResult r = radio.enter(c.text, 2, d);
      EXPECT_TRUE(r.error) << c.text;
      EXPECT_FALSE(r.stored) << c.text;
      expectMessage(r, c.line1, c.line2, false);
      EXPECT_TRUE(radio.modes[1].isBlank()) << c.text;
      EXPECT_EQ(radio.rx[1], 0.0);
    }
  }
}

// The same 412.550 MHz gives different words for transmit and receive, so the direction is part of
// each case.
TEST(FrequencyEntry, WordsOfTheWorkedExamples) {
  struct Case {
    FrequencyRange range;
    Direction direction;
    const char* text;
    SynthWord word;
  };
  const Case cases[] = {
      {3, Direction::transmit, "412.550", {0x74, 0x3C, 0xEA}},
      {3, Direction::receive, "412.550", {0x70, 0x2A, 0xEE}},
      {4, Direction::transmit, "450.550", {0x34, 0x60, 0xD5}},
      {1, Direction::receive, "156.550", {0x77, 0x6A, 0xC2}},
      {4, Direction::receive, "460.00625", {0xD0, 0x07, 0xBB}},
  };
  for (const Case& c : cases) {
    Radio radio(c.range);
    // An old word with the filter bit clear, so the new word shows as it is.
    radio.modes[0].setRxWord({0x30, 0x00, 0x00});
    radio.modes[0].setTxWord({0x30, 0x00, 0x00});
    EntryResult r = radio.enter(c.text, 1, c.direction);
    EXPECT_TRUE(r.stored) << c.text;
    SynthWord w =
        c.direction == Direction::receive ? radio.modes[0].rxWord() : radio.modes[0].txWord();
    EXPECT_EQ(w, c.word) << c.text;
  }
}

// 451.000 lies on both grids and takes the 5 kHz step, seen as both bits of 0x30 set. 451.0125 is
// 90202.5 steps of 5 kHz but exactly 72162 of 6.25 kHz, so just 0x10 remains.
TEST(FrequencyEntry, FiveKilohertzStepFirstThenSixPointTwoFive) {
  Radio radio(4);
  ASSERT_TRUE(radio.txEntry("451.000").stored);
  EXPECT_EQ(radio.modes[0].txWord()[0] & 0x30, 0x30);
  ASSERT_TRUE(radio.txEntry("451.0125").stored);
  EXPECT_EQ(radio.modes[0].txWord()[0] & 0x30, 0x10);
  EXPECT_EQ(frequencyText(radio.modes[0].txWord(), Direction::transmit, 4), "451.0125");
}

TEST(FrequencyEntry, SixPointTwoFiveKilohertzFrequencyShownRoundedIsRefusedWhenLeftAsShown) {
  Radio radio(4);
  ASSERT_TRUE(radio.rxEntry("460.00625").stored);
  // Compared exactly on purpose: the decoder's arithmetic ends a hair below 460.00625, and the
  // text must still round up to 460.0063.
  EXPECT_EQ(decodeSynthWord(radio.modes[0].rxWord(), Direction::receive), 460.00624999999997);
  const std::string shown = frequencyText(radio.modes[0].rxWord(), Direction::receive, 4);
  EXPECT_EQ(shown, "460.0063");
  // 460.0063 is a different number from 460.00625 and lies on neither grid, so the text on display
  // cannot be entered again.
  EntryResult r = radio.rxEntry(shown.c_str());
  EXPECT_TRUE(r.error);
  expectMessage(r, kInvalid, "", false);
}

// Both words are filled first, so a blank result is the work of the entry and not the initial
// state. The mode as a whole counts as blank once the transmit word is cleared too.
TEST(FrequencyEntry, BlankTextsBlankTheWordAndTheReceiveFrequency) {
  for (const char* text : {"", "   ", "B", "BLANK ", "N", "NONE", "b"}) {
    Radio radio(1);
    ASSERT_TRUE(radio.rxEntry("150.000").stored);
    ASSERT_TRUE(radio.txEntry("150.000").stored);
    EntryResult r = radio.rxEntry(text);
    EXPECT_TRUE(r.stored) << text;
    EXPECT_FALSE(r.error);
    EXPECT_FALSE(r.message) << text;
    EXPECT_EQ(radio.modes[0].rxWord(), kBlankSynthWord) << text;
    EXPECT_EQ(radio.rx[0], 0.0);
    EXPECT_TRUE(radio.txEntry(text).stored);
    EXPECT_TRUE(radio.modes[0].isBlank());
  }
}

TEST(FrequencyEntry, ReenteringKeepsTheFilterBitAndBlankingSetsTheWholeWord) {
  Radio radio(3);
  radio.modes[0].setRxWord({0x78, 0x2A, 0xEE});  // 412.55 with the low filter bit
  ASSERT_TRUE(radio.rxEntry("412.600").stored);
  EXPECT_EQ(radio.modes[0].rxWord()[0] & 0x08, 0x08);
  // The first byte of the mode is the first byte of its receive word, and 0xF7 clears just bit
  // 0x08. The next entry must then keep the bit clear, as the one before kept it set.
  radio.modes[0].bytes[0] &= 0xF7;
  ASSERT_TRUE(radio.rxEntry("412.650").stored);
  EXPECT_EQ(radio.modes[0].rxWord()[0] & 0x08, 0x00);
  ASSERT_TRUE(radio.rxEntry("B").stored);
  EXPECT_EQ(radio.modes[0].rxWord(), kBlankSynthWord);
}

// A third outcome besides stored and refused: no error, nothing stored and no message. Blanks
// around the word make no difference.
TEST(FrequencyEntry, InvalidLeftAsShownChangesNothing) {
  Radio radio(3);
  const SynthWord outOfBand{0x74, 0x00, 0xEA};
  radio.modes[0].setTxWord(outOfBand);
  ASSERT_EQ(frequencyText(outOfBand, Direction::transmit, 3), "INVALID");
  for (const char* text : {"INVALID", " INVALID", "INVALID "}) {
    EntryResult r = radio.txEntry(text);
    EXPECT_FALSE(r.error);
    EXPECT_FALSE(r.stored);
    EXPECT_FALSE(r.message);
    EXPECT_EQ(radio.modes[0].txWord(), outOfBand);
  }
}

TEST(FrequencyEntry, SimplexCopiesTheOtherWordWithoutChecks) {
  Radio radio(3);
  // A transmit word below the band, as a file might hold it.
  SynthEncoding tx = encodeSynthWord(395.0, Direction::transmit, 3);
  // The encoder accepts 395 MHz for range 3, so the word can be made here without going through an
  // entry.
  ASSERT_FALSE(tx.error);
  radio.modes[0].setTxWord(tx.word);
  EntryResult r = radio.rxEntry("S");
  EXPECT_FALSE(r.error);
  EXPECT_TRUE(r.stored);
  expectMessage(r, kNormal1, kNormal2, true);
  EXPECT_DOUBLE_EQ(radio.rx[0], 395.0);
  EXPECT_DOUBLE_EQ(decodeSynthWord(radio.modes[0].rxWord(), Direction::receive), 395.0);

  // S in the transmit field copies the receive frequency back.
  ASSERT_TRUE(radio.rxEntry("412.550").stored);
  ASSERT_TRUE(radio.txEntry("S").stored);
  // The stored word is the transmit encoding of 412.55, not the bytes 70 2A EE of the receive
  // word: S carries over the frequency and encodes it for the field's own direction.
  EXPECT_EQ(radio.modes[0].txWord(), (SynthWord{0x74, 0x3C, 0xEA}));

  // S with a blank other word blanks this one.
  radio.modes[1].setRxWord(encodeSynthWord(412.55, Direction::receive, 3).word);
  // Set by hand because the word above was not entered. Otherwise the 0.0 expected below would
  // prove nothing.
  radio.rx[1] = 412.55;
  r = radio.rxEntry("S", 2);
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(radio.modes[1].rxWord(), kBlankSynthWord);
  EXPECT_EQ(radio.rx[1], 0.0);
}

TEST(FrequencyEntry, SeparationWarningComesBeforeTheNormalRangeWarning) {
  Radio radio(1);
  ASSERT_FALSE(radio.rxEntry("136.000", 1).message);
  EntryResult r = radio.rxEntry("160.000", 2);
  EXPECT_FALSE(r.message);  // spread 24, both groups 6
  // 147 falls between the two others, 11 MHz from 136 and 13 MHz from 160. It is inside the normal
  // range, so the warning is about separation alone, and the entry is stored all the same.
  r = radio.rxEntry("147.000", 3);
  EXPECT_TRUE(r.stored);
  EXPECT_FALSE(r.error);
  expectMessage(r, kSeparation1, kSeparation2, true);

  // Out of the normal range and too widely spread: only the separation.
  Radio wide(3);
  // 431 is above the normal limit of 430 and 28 MHz from 403, so both warnings apply. A result
  // holds one message, and separation wins.
  ASSERT_TRUE(wide.rxEntry("403.000", 1).stored);
  r = wide.rxEntry("431.000", 2);
  expectMessage(r, kSeparation1, kSeparation2, true);

  // The transmit side has no separation rule.
  Radio tx(3);
  ASSERT_TRUE(tx.rxEntry("403.000", 1).stored);
  // 26 MHz from the receive frequency of mode 1, yet within the normal range, so nothing is left
  // to warn about.
  r = tx.txEntry("429.000", 2);
  EXPECT_FALSE(r.message);

  // The railroad option narrows VHF to 4 MHz.
  Radio railroad(1);
  railroad.railroad = true;
  ASSERT_TRUE(railroad.rxEntry("150.000", 1).stored);
  // Exactly 4 MHz apart is still allowed. The next entry replaces the same mode, so 150.000 is
  // compared with 154.005 alone.
  EXPECT_FALSE(railroad.rxEntry("154.000", 2).message);
  expectMessage(railroad.rxEntry("154.005", 2), kSeparation1, kSeparation2, true);
}

// Every frequency of both step grids within the hard limits of every range,
// in both directions: the word encodes, decodes to the frequency and reads
// as the frequency rounded half up to four decimals; a text of four
// decimals or fewer enters as the same word again.
TEST(FrequencyEntry, WholeGridsEncodeAndShowWithoutFloatingPointSurprises) {
  long cases = 0;
  std::vector<std::string> failures;
  // Keeps the first 10 failures, since one fault in the encoder could otherwise report tens of
  // thousands.
  const auto fail = [&](const std::string& what) {
    if (failures.size() < 10) failures.push_back(what);
  };
  for (FrequencyRange range = 1; range <= 4; ++range) {
    const RangeLimits limits = *rangeLimits(range);
    // The loop counts in whole hertz, so no error builds up from step to step. Rounding matters
    // because a limit times 1e6 may fall just below the whole number.
    const long lowHz = std::lround(limits.hardLow * 1e6);
    const long highHz = std::lround(limits.hardHigh * 1e6);
    for (long stepHz : {5000L, 6250L}) {
      for (Direction d : {Direction::receive, Direction::transmit}) {
        // Starts at the first multiple of the step at or above the low limit; the high limit
        // itself is included.
        for (long hz = (lowHz + stepHz - 1) / stepHz * stepHz; hz <= highHz; hz += stepHz) {
          ++cases;
          const double f = static_cast<double>(hz) / 1e6;
          char label[64];
          std::snprintf(label, sizeof label, "range %d %s %ld Hz", range,
                        d == Direction::receive ? "rx" : "tx", hz);
          SynthEncoding e = encodeSynthWord(f, d, range);
          if (e.error) {
            fail(std::string(label) + " does not encode");
            // Without a word there is nothing to decode or show, but the case has already been
            // counted.
            continue;
          }
          const double back = decodeSynthWord(e.word, d);
          if (std::fabs(back - f) > 1e-9) fail(std::string(label) + " decodes elsewhere");
          // For 460006250 Hz this gives 4600063 units, printed as 460.0063. Integer arithmetic
          // keeps the expectation free of the rounding under test.
          const long units = (hz + 50) / 100;  // 100 Hz units, half up
          char expected[32];
          std::snprintf(expected, sizeof expected, "%ld.%04ld", units / 10000, units % 10000);
          const std::string shown = frequencyText(e.word, d, range);
          if (shown != expected) fail(std::string(label) + " shows " + shown + " not " + expected);
          // Odd multiples of 6250 Hz leave 50 here. Their text is rounded, so it cannot lead back
          // to the same word.
          if (hz % 100 == 0) {
            SynthEncoding again = encodeSynthWord(leadingNumber(shown), d, range);
            if (again.error || again.word != e.word) {
              fail(std::string(label) + " does not enter again as the same word");
            }
          }
        }
      }
    }
  }
  // Guards against loops that skip cases and pass. With limits on both grids, ranges of 127 MHz in
  // total give 25404 steps of 5 kHz and 20324 of 6.25 kHz, times two directions.
  EXPECT_EQ(cases, 91456);
  EXPECT_TRUE(failures.empty());
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace qtr
