/*
 * Checks which option switches changeOption allows, which message it gives when it refuses, and
 * what it leaves in the OptionSet. A table of cases drives the yes/no options: a case becomes a
 * starting OptionSet and OptionFacts, the switch is tried, and the result is compared with the
 * expected message and with switchRefusal. The options held as numbers (OPT05 and OPT06 on the
 * timer, OPT19 on the singletone duration) are stepped through their cycles in separate tests. The
 * order of the rules matters, because several can refuse the same switch and the first supplies
 * the message.
 */
#include "codeplug/option_rules_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qtr {
namespace {

// The situation a switch is tried in: the other options that are on, the
// model, the number of modes and the singletone duration.
struct Situation {
  // The option's own bit may be given here in either state; the test sets it to the opposite of
  // the wanted direction.
  OptionBits on = 0;
  bool digital = false;
  // Matters to the OPT24 cases, which test both sides of the limit: 56 modes pass, 57 are refused.
  int modes = 1;
  // A duration other than the standard one means OPT19 is in use, so the singletone option it
  // relies on cannot be switched off.
  uint16_t duration = kStandardSingletoneDuration;
};

// Turns a bit set into the yes/no members, one option number at a time. Numbers without such a
// member give a null flag and are skipped, so their bits in masks like ~0u have no effect. The
// time-out timer keeps its default.
OptionSet optionsWith(OptionBits on, uint16_t duration) {
  OptionSet o;
  for (int n = 1; n <= 31; ++n)
    if (bool OptionSet::*flag = optionFlag(n); flag != nullptr) o.*flag = (on & optionBit(n)) != 0;
  o.singletoneDuration = duration;
  return o;
}

// Masks combine with |: B(9) | B(11) means OPT09 and OPT11 are both on.
constexpr OptionBits B(int n) {
  return optionBit(n);
}
// The table relies on this covering OPT25 to OPT29: with ~kEnc on, OPT30 is refused for want of
// OPT25 and not for a clash with OPT26 to OPT29.
constexpr OptionBits kEnc = kEncryptionOptions;

struct SwitchCase {
  int option;
  // The state wanted after the switch, not the state before it.
  OptionSwitch direction;
  Situation situation;
  const char* message;  // "" when the switch is allowed
};

constexpr OptionSwitch Off = OptionSwitch::off;
constexpr OptionSwitch On = OptionSwitch::on;
constexpr Situation digitalModel{.digital = true};

// Every line of the compatibility rules, in their order: each situation
// makes that line hold and none before it; then situations that are
// allowed, and some where an earlier line wins.
const std::vector<SwitchCase> kCases = {
    // Options that switch freely.
    {1, On, {}, ""},
    {1, Off, {}, ""},
    {2, On, {.on = ~0u}, ""},
    {3, Off, {.on = ~0u}, ""},
    {7, On, {.on = ~0u}, ""},
    {8, Off, {.on = ~0u}, ""},
    {14, On, {.on = ~0u}, ""},
    {14, Off, {}, ""},
    // OPT04
    {4, On, {.on = B(11)}, "OPT04 is incompatible with OPT11."},
    {4, On, {.on = B(9)}, ""},
    {4, Off, {.on = B(11)}, ""},
    // OPT09
    {9, Off, {.on = B(11)}, "OPT11 requires OPT09."},
    {9, Off, {.on = B(10) | B(12)}, ""},
    {9, On, {}, ""},
    // OPT10
    {10, On, {}, "OPT10 requires OPT11."},
    {10, On, {.on = B(9) | B(11)}, ""},
    {10, Off, {}, ""},
    // OPT11
    {11, Off, {.on = B(10) | B(12) | B(9)}, "OPT10 requires OPT11."},
    {11, Off, {.on = B(12) | B(9)}, "OPT12 requires OPT11."},
    {11, Off, {.on = B(9)}, ""},
    {11, On, {.on = B(4)}, "OPT11 is incompatible with OPT04."},
    {11, On, {}, "OPT11 requires OPT09."},
    {11, On, {.on = B(9)}, ""},
    // OPT12
    {12, On, {.on = B(9)}, "OPT12 requires OPT11."},
    {12, On, {.on = B(11)}, ""},
    {12, Off, {}, ""},
    // OPT13: the singletone options refuse it only with encryption.
    {13,
     On,
     {.on = B(15) | B(16) | B(18) | B(25), .digital = true},
     "OPT13 is incompatible with OPT15."},
    {13, On, {.on = B(16) | B(18) | B(29), .digital = true}, "OPT13 is incompatible with OPT16."},
    {13, On, {.on = B(18) | B(26), .digital = true}, "OPT13 is incompatible with OPT18."},
    {13, On, {.on = B(22) | B(20)}, "OPT13 is incompatible with OPT22."},
    {13, On, {.on = B(15)}, ""},
    {13, On, {.on = B(16) | B(18), .digital = true}, ""},
    {13, On, {.on = kEnc, .digital = true}, ""},
    {13, Off, {.on = ~0u}, ""},
    // OPT15
    {15, Off, {.duration = 245}, "OPT19 requires OPT15."},
    {15, Off, {}, ""},
    {15, On, {.on = B(13) | B(16) | B(27)}, "OPT15 is incompatible with OPT13."},
    {15, On, {.on = B(16) | B(17) | B(13)}, "OPT15 is incompatible with OPT16."},
    {15, On, {.on = B(17) | B(18)}, "OPT15 is incompatible with OPT17."},
    {15, On, {.on = B(18)}, "OPT15 is incompatible with OPT18."},
    {15, On, {.on = B(13)}, ""},
    {15, On, {.on = kEnc}, ""},
    // OPT16
    {16, Off, {.duration = 5005}, "OPT19 requires OPT16."},
    {16, On, {.on = B(13) | B(15) | B(28)}, "OPT16 is incompatible with OPT13."},
    {16, On, {.on = B(15) | B(17)}, "OPT16 is incompatible with OPT15."},
    {16, On, {.on = B(17) | B(18)}, "OPT16 is incompatible with OPT17."},
    {16, On, {.on = B(18)}, "OPT16 is incompatible with OPT18."},
    {16, On, {.on = B(13)}, ""},
    // OPT17
    {17, Off, {.duration = 490}, "OPT19 requires OPT17."},
    {17, On, {.on = B(15), .digital = true}, "OPT17 is incompat. with Digital Model"},
    {17, On, {.on = B(15) | B(16)}, "OPT17 is incompatible with OPT15."},
    {17, On, {.on = B(16)}, "OPT17 is incompatible with OPT16."},
    {17, On, {.on = B(13) | B(18)}, ""},
    // OPT18
    {18, Off, {.digital = true, .duration = 3010}, "OPT19 requires OPT18."},
    {18, On, {.on = B(15)}, "OPT18 requires Digital Model."},
    {18, On, {.on = B(13) | B(15) | B(25), .digital = true}, "OPT18 is incompatible with OPT13."},
    {18, On, {.on = B(15) | B(16), .digital = true}, "OPT18 is incompatible with OPT15."},
    {18, On, {.on = B(16), .digital = true}, "OPT18 is incompatible with OPT16."},
    {18, On, {.on = B(13) | B(17), .digital = true}, ""},
    // OPT19 at the standard duration lets every singletone option go.
    {18, Off, {.digital = true}, ""},
    // OPT20 and OPT21
    {20, Off, {.on = B(22) | B(23)}, "OPT22 requires OPT20."},
    {20, Off, {.on = B(23)}, "OPT23 requires OPT20."},
    {20, Off, {}, ""},
    {20, On, {.on = B(21)}, "OPT20 is incompatible with OPT21."},
    {20, On, {}, ""},
    {21, Off, {.on = B(22) | B(23)}, "OPT22 requires OPT21."},
    {21, Off, {.on = B(23)}, "OPT23 requires OPT21."},
    {21, On, {.on = B(20)}, "OPT21 is incompatible with OPT20."},
    {21, On, {.on = B(23)}, ""},
    // OPT22
    {22, On, {.on = B(13) | B(25)}, "OPT22 requires OPT20 or OPT21."},
    {22, On, {.on = B(21) | B(13) | B(27)}, "OPT22 incompat OPT25/26/27/28/29"},
    {22, On, {.on = B(20) | B(13)}, "OPT22 is incompatible with OPT13."},
    {22, On, {.on = B(21)}, ""},
    {22, Off, {}, ""},
    // OPT23
    {23, On, {}, "OPT23 requires OPT20 or OPT21."},
    {23, On, {.on = B(20)}, ""},
    {23, Off, {}, ""},
    // OPT24
    {24, On, {.modes = 57}, "OPT24 requires Digital Model."},
    {24, On, {.digital = true, .modes = 57}, "More than 56 modes currently exist."},
    {24, On, {.digital = true, .modes = 56}, ""},
    {24, Off, {.digital = true, .modes = 57}, ""},
    // OPT25
    {25, Off, {.on = B(30) | B(31)}, "OPT30 requires OPT25."},
    {25, Off, {.on = B(31)}, "OPT31 requires OPT25."},
    {25, Off, {.digital = true}, ""},
    {25, On, {.on = B(22) | B(13) | B(15)}, "OPT25 requires Digital Model."},
    {25, On, {.on = B(22) | B(13) | B(15), .digital = true}, "OPT25 is incompatible with OPT22."},
    {25, On, {.on = B(13) | B(18) | B(26), .digital = true}, "OPT25 is incompatible with OPT13."},
    {25, On, {.on = B(13) | B(26), .digital = true}, "OPT25 is incompatible with OPT26."},
    {25, On, {.on = B(27) | B(28), .digital = true}, "OPT25 is incompatible with OPT27."},
    {25, On, {.on = B(28) | B(29), .digital = true}, "OPT25 is incompatible with OPT28."},
    {25, On, {.on = B(29), .digital = true}, "OPT25 is incompatible with OPT29."},
    {25, On, {.on = B(13) | B(17), .digital = true}, ""},
    {25, On, {.on = B(15) | B(16) | B(18) | B(30), .digital = true}, ""},
    // OPT26 to OPT29
    {26, Off, {.on = B(31)}, "OPT31 requires OPT26."},
    {26, Off, {.on = B(30)}, ""},
    {26, On, {.on = B(22)}, "OPT26 requires Digital Model."},
    {26, On, {.on = B(22) | B(25), .digital = true}, "OPT26 is incompatible with OPT22."},
    {26, On, {.on = B(13) | B(16) | B(25), .digital = true}, "OPT26 is incompatible with OPT13."},
    {26, On, {.on = B(25) | B(27), .digital = true}, "OPT26 is incompatible with OPT25."},
    {26, On, {.on = B(27) | B(28), .digital = true}, "OPT26 is incompatible with OPT27."},
    {26, On, {.on = B(28) | B(29), .digital = true}, "OPT26 is incompatible with OPT28."},
    {26, On, {.on = B(29), .digital = true}, "OPT26 is incompatible with OPT29."},
    {26, On, digitalModel, ""},
    {27, Off, {.on = B(31)}, "OPT31 requires OPT27."},
    {27, On, {}, "OPT27 requires Digital Model."},
    {27, On, {.on = B(22) | B(26), .digital = true}, "OPT27 is incompatible with OPT22."},
    {27, On, {.on = B(13) | B(15) | B(26), .digital = true}, "OPT27 is incompatible with OPT13."},
    {27, On, {.on = B(25) | B(26), .digital = true}, "OPT27 is incompatible with OPT25."},
    {27, On, {.on = B(26) | B(28), .digital = true}, "OPT27 is incompatible with OPT26."},
    {27, On, {.on = B(28) | B(29), .digital = true}, "OPT27 is incompatible with OPT28."},
    {27, On, {.on = B(29), .digital = true}, "OPT27 is incompatible with OPT29."},
    {27, On, {.on = B(13), .digital = true}, ""},
    {28, Off, {.on = B(31)}, "OPT31 requires OPT28."},
    {28, On, {.on = B(25)}, "OPT28 requires Digital Model."},
    {28, On, {.on = B(22) | B(25), .digital = true}, "OPT28 is incompatible with OPT22."},
    {28, On, {.on = B(13) | B(18) | B(25), .digital = true}, "OPT28 is incompatible with OPT13."},
    {28, On, {.on = B(25) | B(29), .digital = true}, "OPT28 is incompatible with OPT25."},
    {28, On, {.on = B(26) | B(27), .digital = true}, "OPT28 is incompatible with OPT26."},
    {28, On, {.on = B(27) | B(29), .digital = true}, "OPT28 is incompatible with OPT27."},
    {28, On, {.on = B(29), .digital = true}, "OPT28 is incompatible with OPT29."},
    {28, On, {.on = B(15) | B(16) | B(18), .digital = true}, ""},
    {29, Off, {.on = B(31)}, "OPT31 requires OPT29."},
    {29, Off, {}, ""},
    {29, On, {}, "OPT29 requires Digital Model."},
    {29, On, {.on = B(22) | B(28), .digital = true}, "OPT29 is incompatible with OPT22."},
    {29, On, {.on = B(13) | B(16) | B(28), .digital = true}, "OPT29 is incompatible with OPT13."},
    {29, On, {.on = B(25) | B(28), .digital = true}, "OPT29 is incompatible with OPT25."},
    {29, On, {.on = B(26) | B(27), .digital = true}, "OPT29 is incompatible with OPT26."},
    {29, On, {.on = B(27) | B(28), .digital = true}, "OPT29 is incompatible with OPT27."},
    {29, On, {.on = B(28), .digital = true}, "OPT29 is incompatible with OPT28."},
    // OPT30: with OPT25 at once, whatever else is on.
    {30, On, {.on = B(25) | B(26) | B(27) | B(28) | B(29)}, ""},
    {30, On, {.on = B(26) | B(27)}, "OPT30 is incompatible with OPT26."},
    {30, On, {.on = B(27) | B(28)}, "OPT30 is incompatible with OPT27."},
    {30, On, {.on = B(28) | B(29)}, "OPT30 is incompatible with OPT28."},
    {30, On, {.on = B(29)}, "OPT30 is incompatible with OPT29."},
    {30, On, {.on = ~kEnc}, "OPT30 requires OPT25."},
    {30, On, {}, "OPT30 requires OPT25."},
    {30, Off, {}, ""},
    // OPT31
    {31, On, {.on = ~kEnc, .digital = true}, "OPT31 requires OPT25/26/27/28/29"},
    {31, On, {.on = B(27)}, ""},
    {31, Off, {}, ""},
};

// changeOption toggles, so a case's direction is reached by starting from the opposite state.
// Example: OPT11 off with OPT09, OPT10 and OPT12 on starts with all four set; both OPT10 and OPT12
// need OPT11, and the OPT10 line comes first, so its message is expected. With OPT10 absent the
// OPT12 message shows instead.
TEST(CompatibilityRules, EverySwitchIsDecidedByTheFirstLineThatHolds) {
  for (const SwitchCase& c : kCases) {
    const OptionBits self = optionBit(c.option);
    // Clears the option's own bit before switching on and sets it before switching off. {2, On,
    // ~0u} therefore starts with OPT02 taken out of the full mask, and {1, Off, {}} starts with
    // OPT01 alone.
    const OptionBits on = c.direction == On ? c.situation.on & ~self : c.situation.on | self;
    const OptionSet before = optionsWith(on, c.situation.duration);
    const OptionFacts facts{c.situation.digital, c.situation.modes};
    OptionSet options = before;
    // The last argument is the step direction; a flag toggles either way, so one direction is
    // enough here.
    const MaybeMessage refusal = changeOption(options, facts, c.option, true);
    const std::string what = "OPT" + std::to_string(c.option) +
                             (c.direction == On ? " on" : " off") + " with " + std::to_string(on);
    EXPECT_EQ(refusal ? refusal->line1 : "", c.message) << what;
    // switchRefusal must reach the same verdict without performing the switch. It is asked about
    // the starting options, because after a successful change the question would be about the
    // opposite switch.
    EXPECT_EQ(switchRefusal(before, facts, c.option).has_value(), *c.message != '\0') << what;
    if (refusal) {
      EXPECT_EQ(options, before) << what;  // a refused switch leaves everything
      EXPECT_TRUE(refusal->line2.empty()) << what;
    } else {
      OptionSet expected = before;
      // Comparing the whole set with this one also catches a switch that changes another option,
      // the timer or the duration as a side effect.
      expected.*optionFlag(c.option) = c.direction == On;
      EXPECT_EQ(options, expected) << what;  // exactly the one flag changed
    }
  }
}

// Three presses, forward and then backward twice, give on, off, on: the direction argument makes
// no difference to a yes/no option.
TEST(CompatibilityRules, UpAndDownBothToggleAFlag) {
  OptionSet o;
  EXPECT_FALSE(changeOption(o, {}, 9, true));
  EXPECT_TRUE(o.OPT09);
  EXPECT_FALSE(changeOption(o, {}, 9, false));
  EXPECT_FALSE(o.OPT09);
  EXPECT_FALSE(changeOption(o, {}, 9, false));
  EXPECT_TRUE(o.OPT09);
}

// Two lines for the same option and direction must differ in text, because the table test
// recognises the line that fired by its message alone. A line may carry a null message, and such
// lines are left out of the comparison.
TEST(CompatibilityRules, TableLinesNameOnlyOptionFlagsAndEveryMessageIsDistinctPerDirection) {
  for (const CompatibilityRule& rule : compatibilityRules()) {
    // Options without a yes/no member may not appear in this table; their refusals are tested
    // below through changeOption.
    EXPECT_NE(optionFlag(rule.option), nullptr) << rule.option;
    for (const CompatibilityRule& other : compatibilityRules()) {
      // A line is told from itself by address, which needs both calls to return the same stored
      // lines. With returned copies a line would clash with its own twin.
      if (&other != &rule && other.option == rule.option && other.direction == rule.direction &&
          rule.message != nullptr && other.message != nullptr) {
        EXPECT_STRNE(rule.message, other.message) << rule.option;
      }
    }
  }
}

// The time-out timer rows: OPT05 swaps none and the standard 60 s, OPT06
// steps the non-standard values.
TEST(TimeOutTimerRows, OmitSwapsNoneAndStandardAndRefusesANonStandardTimer) {
  OptionSet o;
  // A new OptionSet has the standard 60 s, so the first press goes to 0 (no timer) and the next
  // one back to 60.
  EXPECT_FALSE(changeOption(o, {}, 5, true));
  EXPECT_EQ(o.timeOutTimer, 0);
  EXPECT_FALSE(changeOption(o, {}, 5, false));
  EXPECT_EQ(o.timeOutTimer, 60);
  // A value other than 0 and 60 belongs to OPT06, so OPT05 refuses and must leave the 90 in place.
  o.timeOutTimer = 90;
  const MaybeMessage refusal = changeOption(o, {}, 5, true);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->line1, "OPT05 is incompatible with OPT06.");
  EXPECT_EQ(o.timeOutTimer, 90);
}

TEST(TimeOutTimerRows, NonStandardTimerCyclesBothWaysAndIsRefusedWithoutATimer) {
  // In the cycle 60 lies between 210 and 30 instead of in numeric order, so from 60 forward gives
  // 30 and backward gives 210. The eighth step repeats the first and proves the wrap.
  const std::vector<uint16_t> up = {30, 90, 120, 150, 180, 210, 60, 30};
  const std::vector<uint16_t> down = {210, 180, 150, 120, 90, 30, 60, 210};
  for (const bool forward : {true, false}) {
    OptionSet o;
    std::vector<uint16_t> seen;
    for (size_t i = 0; i < up.size(); ++i) {
      EXPECT_FALSE(changeOption(o, {}, 6, forward));
      seen.push_back(o.timeOutTimer);
    }
    EXPECT_EQ(seen, forward ? up : down);
  }
  OptionSet none;
  // With no timer there is nothing to step: both directions are refused, and the 0 must not turn
  // into a value of the cycle.
  none.timeOutTimer = 0;
  for (const bool forward : {true, false}) {
    const MaybeMessage refusal = changeOption(none, {}, 6, forward);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->line1, "OPT06 is incompatible with OPT05.");
    EXPECT_EQ(none.timeOutTimer, 0);
  }
  // A timer read from a radio that is not one of the cycle goes back to 60.
  OptionSet odd;
  // Stepping back from 45 does not pick a nearby value of the cycle such as 30; it resets to the
  // standard.
  odd.timeOutTimer = 45;
  EXPECT_FALSE(changeOption(odd, {}, 6, false));
  EXPECT_EQ(odd.timeOutTimer, 60);
}

TEST(SingletoneDurationRow, CyclesBothWaysWithASingletoneOption) {
  // Milliseconds, in multiples of 35: 245 is 7 units and 5005 is 143. The standard 1015 closes the
  // ring between 5005 and 245, so ten steps from it come back to it.
  const std::vector<uint16_t> up = {245, 490, 1505, 1995, 2485, 3010, 3500, 3990, 5005, 1015};
  const std::vector<uint16_t> down = {5005, 3990, 3500, 3010, 2485, 1995, 1505, 490, 245, 1015};
  for (const int singletone : {15, 16, 17, 18})
    for (const bool forward : {true, false}) {
      OptionSet o = optionsWith(optionBit(singletone), kStandardSingletoneDuration);
      std::vector<uint16_t> seen;
      for (size_t i = 0; i < up.size(); ++i) {
        EXPECT_FALSE(changeOption(o, {}, 19, forward));
        seen.push_back(o.singletoneDuration);
      }
      EXPECT_EQ(seen, forward ? up : down) << singletone;
    }
}

TEST(SingletoneDurationRow, RefusedWithoutASingletoneOptionAndAnOddValueBecomesStandard) {
  // Everything except OPT15 to OPT18 is on, so no other option can stand in for them; 2485 is not
  // the standard, which makes an unwanted reset visible.
  OptionSet o = optionsWith(~optionBits(15, 16, 17, 18), 2485);
  const MaybeMessage refusal = changeOption(o, {}, 19, true);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->line1, "OPT19 requires OPT15,16,17 or 18.");
  EXPECT_EQ(o.singletoneDuration, 2485);
  for (const bool forward : {true, false}) {
    // 1015 is 29 units, so this value is one unit off and in neither list. Both directions go to
    // the standard, not to a neighbour in the cycle.
    OptionSet odd = optionsWith(optionBit(16), 1050);  // 30 units of 35 ms
    EXPECT_FALSE(changeOption(odd, {}, 19, forward));
    EXPECT_EQ(odd.singletoneDuration, 1015);
  }
}

}  // namespace
}  // namespace qtr
