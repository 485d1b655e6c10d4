#include "codeplug/option_switching.h"

#include "codeplug/option_labels.h"

namespace qtr {

namespace {

bool agrees(const OptionSet& o, const OptionSet& wanted, int n) {
  switch (n) {
    case 5:
      return (o.timeOutTimer == 0) == (wanted.timeOutTimer == 0);
    case 6:  // no timer at all is OPT05's: OPT06 stands at the standard 60 s then
      return o.timeOutTimer ==
                 (wanted.timeOutTimer == 0 ? kStandardTimeOutTimer : wanted.timeOutTimer) ||
             (wanted.timeOutTimer == 0 && o.timeOutTimer == 0);
    case 19:
      return o.singletoneDuration == wanted.singletoneDuration;
    default: {
      bool OptionSet::*flag = optionFlag(n);
      return flag == nullptr || o.*flag == wanted.*flag;
    }
  }
}

// One switch or step of option n towards its wanted value; the refusal of
// the rules, with the options unchanged.
MaybeMessage stepTowards(OptionSet& o, const OptionSet& wanted, const OptionFacts& facts, int n) {
  if (n == 6 && o.timeOutTimer == 0) return changeOption(o, facts, 6, true);  // its refusal
  if (n == 6 || n == 19) {
    // Step the value round its cycle until it is reached (the cycles are
    // short); the values of the cycle in between are never written.
    OptionSet trial = o;
    for (int step = 0; step < 16; ++step) {
      if (MaybeMessage refusal = changeOption(trial, facts, n, true)) return refusal;
      if (agrees(trial, wanted, n)) {
        o = trial;
        return std::nullopt;
      }
    }
    return errorMessage(optionCode(n) + " cannot take that value.");
  }
  return changeOption(o, facts, n, true);
}

}  // namespace

std::optional<OptionSwitchRefusal> switchOptionsTo(OptionSet& options, const OptionSet& wanted,
                                                   const OptionFacts& facts) {
  // Every round switches what the rules allow now; an option that waits for
  // another is taken in a later round. At most one round per option.
  for (int round = 0; round <= kOptionCount; ++round) {
    bool progress = false;
    for (int n = 1; n <= kOptionCount; ++n) {
      if (agrees(options, wanted, n)) continue;
      if (!stepTowards(options, wanted, facts, n)) progress = true;
    }
    if (!progress) break;
  }
  for (int n = 1; n <= kOptionCount; ++n) {
    if (agrees(options, wanted, n)) continue;
    OptionSet trial = options;
    MaybeMessage why = stepTowards(trial, wanted, facts, n);
    return OptionSwitchRefusal{n, why ? *why : errorMessage(optionCode(n) + " cannot be set so.")};
  }
  return std::nullopt;
}

}  // namespace qtr
