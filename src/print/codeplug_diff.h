#pragma once
// What differs between two codeplugs, datum by datum, by the names of their
// text lines (print/codeplug_text.h), not by byte:
//   mode 12 receive frequency: 460.0125 -> 460.0250
// A datum that only one codeplug has (a mode beyond the other's count, a
// screen that the other's options do not offer) reads "(none)" on the other
// side; an empty value reads "(blank)".
#include <string>
#include <vector>

#include "print/codeplug_text.h"

namespace qtr {

// The lines that differ, in the order of the text; empty when none does.
std::vector<std::string> codeplugDiff(const std::vector<TextLine>& a,
                                      const std::vector<TextLine>& b);

}  // namespace qtr
