#pragma once
// A codeplug made from its text (print/codeplug_text.h), every value going
// through the rules the screens use: the frequency limits of the range,
// squelch codes, singletones, names, counts and capacities, the zone scan
// and priority rules, and the options switched through the compatibility
// rules of the OPTIONS screen and applied as when it is left. What the text
// leaves out keeps the value it has: that of a new codeplug of the model and
// range, or that of a base codeplug. A value that equals what the codeplug
// already shows is not entered again, so that the bits no line names (and
// those that follow from the values, such as the filter-select bits) stay
// as they are; a value that differs is entered as on its screen, and the
// screen's steps on leaving follow (MODE DATA's tune-up and filter bits,
// the list screens' counts, the menu's encoding).
#include <optional>
#include <vector>

#include "codeplug/session.h"
#include "print/codeplug_text_reader.h"

namespace qtr {

struct BuildOutcome {
  std::optional<TextRefusal> refusal;  // the first refusal; the session is then unusable
  std::vector<TextRefusal> warnings;   // the screens' warnings, the values stored
};

// Builds the codeplug of `session` from the entries. With haveCodeplug set
// the session holds the base codeplug (loaded as GET loads it); otherwise
// the text must name a model and a range and a new codeplug is created for
// them as on the model screen. On success the image is encoded, as on
// leaving the CHANGE/CREATE/VIEW menu, and can be saved.
BuildOutcome buildFromText(const std::vector<TextEntry>& entries, CodeplugSession& session);

}  // namespace qtr
