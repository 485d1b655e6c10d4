#pragma once
// The last pages of the report: the ANI signalling values and the scan
// timing and behaviour of a radio with operator selectable scan, all of
// them bytes of the internal EEPROM.
#include <string>
#include <vector>

#include "codeplug/image.h"
#include "codeplug/option_set.h"

namespace qtr {

std::vector<std::string> aniPage(const CodeplugImage& image);
std::vector<std::string> otherDataPage(const CodeplugImage& image, const OptionSet& options);

}  // namespace qtr
