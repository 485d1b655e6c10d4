#pragma once
// The MODE DATA table of the report, 40 modes a page: frequencies, CT/DCS
// codes, busy lockout and singletone, each column there when the options
// give the radio that value. Every line starts at column 5.
#include <array>
#include <string>

#include "codeplug/session.h"

namespace qtr {

inline constexpr int kModesPerPage = 40;

std::string modeTableSeparator();
std::array<std::string, 2> modeTableHeading(const OptionSet& options);
// The row of mode m (from 1).
std::string modeTableRow(const CodeplugSession& s, int m);

}  // namespace qtr
