#pragma once
// The top of every page of the codeplug report: the report's name and the
// page number, then what identifies the radio.
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/session.h"

namespace qtr {

// The ten lines of the header of page `page` (from 1), the last one empty.
std::vector<std::string> pageHeader(const CodeplugSession& s, int page);

// A section's title at column 5, underlined with dashes, then an empty line.
std::vector<std::string> sectionTitle(std::string_view title);

}  // namespace qtr
