#pragma once
// The fields of the zone page of ZONE DATA: the zone letter, which chooses
// the zone that the others show, the zone name, and the four front-panel
// permissions that the options leave to the user, each shown as its
// omission (YES when the user may not program it from the front panel).
#include <string_view>
#include <vector>

#include "codeplug/session.h"
#include "tui/form.h"

namespace qtr {

// The fields in their order on the page, each with its number (1 to 6) as
// its help section. `zone` is the zone shown (1 to `zones`); the letter
// field changes it.
std::vector<FormField> zonePageFields(CodeplugSession& session, int& zone, int zones);

// The label of field n (1 to 6), written at column 15 of its row.
std::string_view zonePageLabel(int n);

}  // namespace qtr
