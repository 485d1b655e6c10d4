#pragma once
// Bringing the options to a wanted set the way the technician would on the
// OPTIONS screen: one switch (or one step of a value) at a time, each
// through the screen's compatibility rules, each option after those it
// needs (OPT09 before OPT11, OPT11 before OPT10 and OPT12; the other way
// round when they go off). The codeplug itself is not touched: it follows
// with applyOptionChanges, as when the screen is left.
#include "base/message.h"
#include "codeplug/option_rules_table.h"
#include "codeplug/option_set.h"

namespace qtr {

struct OptionSwitchRefusal {
  int option = 0;  // the option that could not be brought to its wanted value
  Message message;
};

// Switches `options` towards `wanted` until they agree. When no order of
// switches gets there, the options are left where the switches allowed and
// the refusal names an option still apart and the rule that holds it.
std::optional<OptionSwitchRefusal> switchOptionsTo(OptionSet& options, const OptionSet& wanted,
                                                   const OptionFacts& facts);

}  // namespace qtr
