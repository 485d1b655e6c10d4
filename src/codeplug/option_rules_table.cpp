/*
 * Decides whether a technician's change to one option is allowed and carries it out. A change to a
 * flag is checked against an ordered table of conditions, each tested on the option set as it
 * stands before the change, and the flag is toggled only if no refusal comes back. The time-out
 * timer and the singletone duration bypass the table and step through fixed cycles with their own
 * checks. A change never switches a second option along with the first, so the user has to clear a
 * conflict one row at a time.
 */
#include "codeplug/option_rules_table.h"

#include <algorithm>
#include <array>

namespace qtr {
namespace {

// In a table line, these name the state the option would move to, not the one it is in.
constexpr OptionSwitch Off = OptionSwitch::off;
constexpr OptionSwitch On = OptionSwitch::on;

// Shorthands for the conditions of the table.
template <typename... N>
constexpr OptionCondition all(N... n) {
  // The members left out stay zero or none, which holds() takes as no demand, so each shorthand
  // states just the part it cares about.
  return {.allOn = optionBits(n...)};
}
template <typename... N>
constexpr OptionCondition none(N... n) {
  // Holds only while every listed option is off. This is how a "requires" line for several options
  // is written: none(25, 26, 27, 28, 29) stops OPT31 when not one of the five is on, and a single
  // one of them is enough to let it through.
  return {.noneOn = optionBits(n...)};
}
constexpr OptionCondition fact(OptionFact f) {
  return {.fact = f};
}
// With no masks and no fact there is nothing to fail, so this condition holds in every state. It
// suits only the last line of an option and direction, because lines after it could not be
// reached.
constexpr OptionCondition always{};
constexpr OptionCondition encryption{.anyOn = kEncryptionOptions};
// Makes a conflict that counts only under encryption: OPT13 may be switched on beside OPT15 while
// OPT25 to OPT29 are all off, but not once one of them is on. The encryption options need the
// matching check from their side, or the same combination could be reached by switching encryption
// on last.
constexpr OptionCondition withEncryption(int n) {
  return {.allOn = optionBit(n), .anyOn = kEncryptionOptions};
}
constexpr OptionCondition neither(int a, int b) {
  return {.noneOn = optionBits(a, b)};
}
// OPT13 together with one of the singletone options OPT15, OPT16 and OPT18.
constexpr OptionCondition selectableCodeWithSingletone{.allOn = optionBit(13),
                                                       .anyOn = optionBits(15, 16, 18)};
// These conditions look at the model or at a value instead of a flag. The duration one guards
// switching off OPT15 to OPT18: the duration must first be stepped back to the standard value,
// which is possible only while one of those options is still on.
constexpr OptionCondition digital = fact(OptionFact::digital);
constexpr OptionCondition notDigital = fact(OptionFact::notDigital);
constexpr OptionCondition nonStandardDuration = fact(OptionFact::nonStandardDuration);

// Options without a line switch freely both ways: OPT01, OPT02, OPT03,
// OPT07, OPT08 and OPT14.
constexpr CompatibilityRule kRules[] = {
    {4, On, all(11), "OPT04 is incompatible with OPT11."},

    {9, Off, all(11), "OPT11 requires OPT09."},

    {10, On, none(11), "OPT10 requires OPT11."},

    {11, Off, all(10), "OPT10 requires OPT11."},
    {11, Off, all(12), "OPT12 requires OPT11."},
    {11, On, all(4), "OPT11 is incompatible with OPT04."},
    {11, On, none(9), "OPT11 requires OPT09."},

    {12, On, none(11), "OPT12 requires OPT11."},

    {13, On, withEncryption(15), "OPT13 is incompatible with OPT15."},
    {13, On, withEncryption(16), "OPT13 is incompatible with OPT16."},
    {13, On, withEncryption(18), "OPT13 is incompatible with OPT18."},
    {13, On, all(22), "OPT13 is incompatible with OPT22."},

    {15, Off, nonStandardDuration, "OPT19 requires OPT15."},
    {15, On, withEncryption(13), "OPT15 is incompatible with OPT13."},
    {15, On, all(16), "OPT15 is incompatible with OPT16."},
    {15, On, all(17), "OPT15 is incompatible with OPT17."},
    {15, On, all(18), "OPT15 is incompatible with OPT18."},

    {16, Off, nonStandardDuration, "OPT19 requires OPT16."},
    {16, On, withEncryption(13), "OPT16 is incompatible with OPT13."},
    {16, On, all(15), "OPT16 is incompatible with OPT15."},
    {16, On, all(17), "OPT16 is incompatible with OPT17."},
    {16, On, all(18), "OPT16 is incompatible with OPT18."},

    {17, Off, nonStandardDuration, "OPT19 requires OPT17."},
    {17, On, digital, "OPT17 is incompat. with Digital Model"},
    {17, On, all(15), "OPT17 is incompatible with OPT15."},
    {17, On, all(16), "OPT17 is incompatible with OPT16."},

    {18, Off, nonStandardDuration, "OPT19 requires OPT18."},
    {18, On, notDigital, "OPT18 requires Digital Model."},
    {18, On, withEncryption(13), "OPT18 is incompatible with OPT13."},
    {18, On, all(15), "OPT18 is incompatible with OPT15."},
    {18, On, all(16), "OPT18 is incompatible with OPT16."},

    {20, Off, all(22), "OPT22 requires OPT20."},
    {20, Off, all(23), "OPT23 requires OPT20."},
    {20, On, all(21), "OPT20 is incompatible with OPT21."},

    {21, Off, all(22), "OPT22 requires OPT21."},
    {21, Off, all(23), "OPT23 requires OPT21."},
    {21, On, all(20), "OPT21 is incompatible with OPT20."},

    {22, On, neither(20, 21), "OPT22 requires OPT20 or OPT21."},
    {22, On, encryption, "OPT22 incompat OPT25/26/27/28/29"},
    {22, On, all(13), "OPT22 is incompatible with OPT13."},

    {23, On, neither(20, 21), "OPT23 requires OPT20 or OPT21."},

    {24, On, notDigital, "OPT24 requires Digital Model."},
    {24, On, fact(OptionFact::moreThan56Modes), "More than 56 modes currently exist."},

    {25, Off, all(30), "OPT30 requires OPT25."},
    {25, Off, all(31), "OPT31 requires OPT25."},
    {25, On, notDigital, "OPT25 requires Digital Model."},
    {25, On, all(22), "OPT25 is incompatible with OPT22."},
    {25, On, selectableCodeWithSingletone, "OPT25 is incompatible with OPT13."},
    {25, On, all(26), "OPT25 is incompatible with OPT26."},
    {25, On, all(27), "OPT25 is incompatible with OPT27."},
    {25, On, all(28), "OPT25 is incompatible with OPT28."},
    {25, On, all(29), "OPT25 is incompatible with OPT29."},

    {26, Off, all(31), "OPT31 requires OPT26."},
    {26, On, notDigital, "OPT26 requires Digital Model."},
    {26, On, all(22), "OPT26 is incompatible with OPT22."},
    {26, On, selectableCodeWithSingletone, "OPT26 is incompatible with OPT13."},
    {26, On, all(25), "OPT26 is incompatible with OPT25."},
    {26, On, all(27), "OPT26 is incompatible with OPT27."},
    {26, On, all(28), "OPT26 is incompatible with OPT28."},
    {26, On, all(29), "OPT26 is incompatible with OPT29."},

    {27, Off, all(31), "OPT31 requires OPT27."},
    {27, On, notDigital, "OPT27 requires Digital Model."},
    {27, On, all(22), "OPT27 is incompatible with OPT22."},
    {27, On, selectableCodeWithSingletone, "OPT27 is incompatible with OPT13."},
    {27, On, all(25), "OPT27 is incompatible with OPT25."},
    {27, On, all(26), "OPT27 is incompatible with OPT26."},
    {27, On, all(28), "OPT27 is incompatible with OPT28."},
    {27, On, all(29), "OPT27 is incompatible with OPT29."},

    {28, Off, all(31), "OPT31 requires OPT28."},
    {28, On, notDigital, "OPT28 requires Digital Model."},
    {28, On, all(22), "OPT28 is incompatible with OPT22."},
    {28, On, selectableCodeWithSingletone, "OPT28 is incompatible with OPT13."},
    {28, On, all(25), "OPT28 is incompatible with OPT25."},
    {28, On, all(26), "OPT28 is incompatible with OPT26."},
    {28, On, all(27), "OPT28 is incompatible with OPT27."},
    {28, On, all(29), "OPT28 is incompatible with OPT29."},

    {29, Off, all(31), "OPT31 requires OPT29."},
    {29, On, notDigital, "OPT29 requires Digital Model."},
    {29, On, all(22), "OPT29 is incompatible with OPT22."},
    {29, On, selectableCodeWithSingletone, "OPT29 is incompatible with OPT13."},
    {29, On, all(25), "OPT29 is incompatible with OPT25."},
    {29, On, all(26), "OPT29 is incompatible with OPT26."},
    {29, On, all(27), "OPT29 is incompatible with OPT27."},
    {29, On, all(28), "OPT29 is incompatible with OPT28."},

    {30, On, all(25), nullptr},
    {30, On, all(26), "OPT30 is incompatible with OPT26."},
    {30, On, all(27), "OPT30 is incompatible with OPT27."},
    {30, On, all(28), "OPT30 is incompatible with OPT28."},
    {30, On, all(29), "OPT30 is incompatible with OPT29."},
    {30, On, always, "OPT30 requires OPT25."},

    {31, On, none(25, 26, 27, 28, 29), "OPT31 requires OPT25/26/27/28/29"},
};

// The flags by catalogue number; OPT05, OPT06 and OPT19 have none.
constexpr std::array<bool OptionSet::*, 32> kFlags = {
    nullptr,           &OptionSet::OPT01, &OptionSet::OPT02, &OptionSet::OPT03, &OptionSet::OPT04,
    nullptr,           nullptr,           &OptionSet::OPT07, &OptionSet::OPT08, &OptionSet::OPT09,
    &OptionSet::OPT10, &OptionSet::OPT11, &OptionSet::OPT12, &OptionSet::OPT13, &OptionSet::OPT14,
    &OptionSet::OPT15, &OptionSet::OPT16, &OptionSet::OPT17, &OptionSet::OPT18, nullptr,
    &OptionSet::OPT20, &OptionSet::OPT21, &OptionSet::OPT22, &OptionSet::OPT23, &OptionSet::OPT24,
    &OptionSet::OPT25, &OptionSet::OPT26, &OptionSet::OPT27, &OptionSet::OPT28, &OptionSet::OPT29,
    &OptionSet::OPT30, &OptionSet::OPT31,
};

bool factHolds(OptionFact f, const OptionSet& o, const OptionFacts& facts) {
  switch (f) {
    // Conditions built from masks alone carry this value, so it must be true or none of them would
    // ever hold.
    case OptionFact::none:
      return true;
    case OptionFact::digital:
      return facts.digital;
    case OptionFact::notDigital:
      return !facts.digital;
    case OptionFact::nonStandardDuration:
      return o.singletoneDuration != kStandardSingletoneDuration;
    case OptionFact::moreThan56Modes:
      // Exactly 56 modes still fit, so OPT24 is stopped by this fact from 57 on.
      return facts.modes > 56;
  }
  // Reached only by a value that is none of the enumerators; the condition then does not hold and
  // its line is passed over.
  return false;
}

bool holds(const OptionCondition& c, const OptionSet& o, const OptionFacts& facts) {
  // The four parts are joined by "and". An empty allOn or noneOn passes by itself, but an empty
  // anyOn would always give 0 and so needs its own test. For withEncryption(15), OPT15 with OPT27
  // on satisfies both masks, while OPT15 alone fails at anyOn.
  const OptionBits on = optionsOn(o);
  return (on & c.allOn) == c.allOn && (c.anyOn == 0 || (on & c.anyOn) != 0) &&
         (on & c.noneOn) == 0 && factHolds(c.fact, o, facts);
}

// The next value of a cycle, forward or backward; a value outside the
// cycle becomes the first (the standard value).
uint16_t stepCycle(std::span<const uint16_t> cycle, uint16_t value, bool forward) {
  const auto at = std::find(cycle.begin(), cycle.end(), value);
  // A codeplug value such as 45 s, which is not in the cycle, goes to 60 in either direction. The
  // cycle must not be empty, since front() and the remainder below both need an element.
  if (at == cycle.end()) return cycle.front();
  const size_t i = static_cast<size_t>(at - cycle.begin());
  const size_t n = cycle.size();
  // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: with 7 timer
  // values, backward from 60 (index 0) gives index 6, which is 210, and forward from 210 returns
  // to 60.
  return cycle[forward ? (i + 1) % n : (i + n - 1) % n];
}

// OPT05: no time-out timer (0) and the standard 60 s swap; a non-standard
// timer must first be stepped back to 60 on the OPT06 row.
MaybeMessage switchTimeOutTimer(OptionSet& o) {
  // There is no flag behind OPT05: a timer of 0 is its "on" state. Any value other than 0 and 60
  // is refused, so a timer of 90 s is not lost by toggling this row.
  if (o.timeOutTimer == 0)
    o.timeOutTimer = kStandardTimeOutTimer;
  else if (o.timeOutTimer == kStandardTimeOutTimer)
    o.timeOutTimer = 0;
  else
    return errorMessage("OPT05 is incompatible with OPT06.");
  return std::nullopt;
}

MaybeMessage stepTimeOutTimer(OptionSet& o, bool forward) {
  // The cycle does not contain 0, so without this check a step would turn the omitted timer back
  // on at 60 s. For the same reason stepping can never reach 0; only the OPT05 row sets it.
  if (o.timeOutTimer == 0) return errorMessage("OPT06 is incompatible with OPT05.");
  o.timeOutTimer = stepCycle(kTimeOutTimerCycle, o.timeOutTimer, forward);
  return std::nullopt;
}

// A singletone duration means something only with a singletone option.
MaybeMessage stepSingletoneDuration(OptionSet& o, bool forward) {
  // Together with the table lines that keep these four from being switched off at a non-standard
  // duration, this keeps a changed duration tied to an option that uses it.
  if (!(o.OPT15 || o.OPT16 || o.OPT17 || o.OPT18))
    return errorMessage("OPT19 requires OPT15,16,17 or 18.");
  o.singletoneDuration = stepCycle(kSingletoneDurationCycle, o.singletoneDuration, forward);
  return std::nullopt;
}

}  // namespace

// The span views a constant array with static storage, so callers may keep it.
std::span<const CompatibilityRule> compatibilityRules() {
  return kRules;
}

bool OptionSet::*optionFlag(int n) {
  // The range is tested before the cast, as a negative n would become a huge index. Number 0 is in
  // range but its entry is nullptr, so callers need only the one null test.
  return n >= 0 && n < static_cast<int>(kFlags.size()) ? kFlags[static_cast<size_t>(n)] : nullptr;
}

OptionBits optionsOn(const OptionSet& o) {
  OptionBits on = 0;
  // The index is the option number and becomes the bit number. Entries without a flag are skipped
  // before they are dereferenced, so bits 5, 6 and 19 are never set, and a rule that named those
  // options in a mask would see them as off.
  for (size_t n = 0; n < kFlags.size(); ++n)
    if (kFlags[n] != nullptr && o.*kFlags[n]) on |= optionBit(static_cast<int>(n));
  return on;
}

MaybeMessage switchRefusal(const OptionSet& o, const OptionFacts& facts, int n) {
  bool OptionSet::*flag = optionFlag(n);
  // Nothing returned means "no refusal", and this is also the answer for the value options and for
  // unknown numbers, which the table does not govern.
  if (flag == nullptr) return std::nullopt;
  // The direction is the opposite of the present state, so an option that is on is tested only
  // against its Off lines.
  const OptionSwitch direction = o.*flag ? Off : On;
  for (const CompatibilityRule& rule : kRules) {
    if (rule.option != n || rule.direction != direction || !holds(rule.when, o, facts)) continue;
    // A line without a message ends the search as permission, so its place matters. With OPT25 on,
    // OPT30 meets such a line first and is allowed; placed after the unconditional "requires
    // OPT25" line, it would never be reached.
    if (rule.message == nullptr) return std::nullopt;
    return errorMessage(rule.message);
  }
  return std::nullopt;
}

MaybeMessage changeOption(OptionSet& o, const OptionFacts& facts, int n, bool forward) {
  // The options without a flag have to be taken out here, because the lookup below gives nullptr
  // for them and the call would end without a change.
  switch (n) {
    case 5:
      return switchTimeOutTimer(o);
    case 6:
      return stepTimeOutTimer(o, forward);
    case 19:
      return stepSingletoneDuration(o, forward);
    default:
      break;
  }
  bool OptionSet::*flag = optionFlag(n);
  // An unknown number changes nothing, yet returns the same empty result as a successful change.
  if (flag == nullptr) return std::nullopt;
  // The check comes before the toggle because it works out the direction from the current flag; it
  // also leaves the set untouched on refusal. The forward argument plays no part for flags, so Up
  // and Down both toggle.
  if (MaybeMessage refusal = switchRefusal(o, facts, n)) return refusal;
  o.*flag = !(o.*flag);
  return std::nullopt;
}

}  // namespace qtr
