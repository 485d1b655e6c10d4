#pragma once
// The OPTIONS section of the report: one line for every option the
// codeplug has, in the order of the OPTIONS screen.
#include <string>
#include <vector>

#include "codeplug/option_set.h"

namespace qtr {

std::vector<std::string> optionLines(const OptionSet& options);

}  // namespace qtr
