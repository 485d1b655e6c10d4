#pragma once
// The pages of the report for the lists the operator chooses from: the
// selectable CT/DCS codes, the selectable singletones and the dual
// singletone pair, each a table with its section title.
#include <string>
#include <vector>

#include "codeplug/working_codeplug.h"

namespace qtr {

// Entries 1 to count of each selectable list.
std::vector<std::string> selectableCodePage(const WorkingCodeplug& w, int count);
std::vector<std::string> selectableTonePage(const WorkingCodeplug& w, int count);
std::vector<std::string> dualSingletonePage(const WorkingCodeplug& w);

}  // namespace qtr
