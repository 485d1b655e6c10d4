#pragma once
// The radio description of a codeplug, confirmed or typed again before a
// save or a print.
#include "codeplug/description_text.h"
#include "screens/program.h"

namespace qtr {

// Returns once the technician has confirmed the description with Y.
void enterDescription(Program& p, DescriptionBuffer& description);
// The description of the current codeplug.
void enterDescription(Program& p);

}  // namespace qtr
