#pragma once
// What the technician may switch on the OPTIONS screen: the compatibility
// table of the option flags, and the steps of the time-out timer and the
// singletone duration. Nothing here touches the codeplug: only the
// OptionSet changes, and a refused change leaves it as it was and says why.
#include <cstdint>
#include <span>

#include "base/message.h"
#include "codeplug/option_set.h"

namespace qtr {

// A set of options by their catalogue numbers: bit n for OPTn.
using OptionBits = uint32_t;
constexpr OptionBits optionBit(int n) {
  return OptionBits{1} << n;
}
template <typename... N>
constexpr OptionBits optionBits(N... n) {
  return (optionBit(n) | ...);
}
// The encryption options OPT25 to OPT29.
inline constexpr OptionBits kEncryptionOptions = optionBits(25, 26, 27, 28, 29);

// What the rules need to know beside the options.
struct OptionFacts {
  bool digital = false;  // the digital flag of the model
  int modes = 0;         // the number of modes of the codeplug
};

// A condition of the table that is not a matter of other flags.
enum class OptionFact : uint8_t {
  none,
  digital,
  notDigital,
  nonStandardDuration,  // the singletone duration is not 1015 ms
  moreThan56Modes,
};

// A condition holds when every option of allOn is on, at least one of anyOn
// (when it names any), none of noneOn, and the fact.
struct OptionCondition {
  OptionBits allOn = 0;
  OptionBits anyOn = 0;
  OptionBits noneOn = 0;
  OptionFact fact = OptionFact::none;
};

enum class OptionSwitch : uint8_t { off, on };

// One line of the table. The lines of one option and direction are checked
// in their order; the first whose condition holds decides: a refusal with
// its message, or, with no message, the switch is allowed at once.
struct CompatibilityRule {
  int option;
  OptionSwitch direction;
  OptionCondition when;
  const char* message;  // nullptr: allowed
};

std::span<const CompatibilityRule> compatibilityRules();

// The flag of option n in the set; nullptr for OPT05, OPT06 and OPT19,
// which are views of the time-out timer and the singletone duration.
bool OptionSet::*optionFlag(int n);
// Every flag that is on.
OptionBits optionsOn(const OptionSet& options);

// Why option n may not go to the other state now, or nothing.
MaybeMessage switchRefusal(const OptionSet& options, const OptionFacts& facts, int n);

// The time-out timer cycle (OPT06) and the singletone duration cycle
// (OPT19), the standard value first.
inline constexpr uint16_t kTimeOutTimerCycle[] = {60, 30, 90, 120, 150, 180, 210};
inline constexpr uint16_t kSingletoneDurationCycle[] = {1015, 245,  490,  1505, 1995,
                                                        2485, 3010, 3500, 3990, 5005};

// Up (forward) or Down (backward) on the row of option n (1 to 31): a flag
// is toggled when the table allows it; OPT05, OPT06 and OPT19 step their
// values. Returns the refusal, with the options unchanged.
MaybeMessage changeOption(OptionSet& options, const OptionFacts& facts, int n, bool forward);

}  // namespace qtr
