#pragma once
// CHANGE/ CREATE/ VIEW: ZONE DATA. Page 1 holds a zone's letter, name and
// front-panel permissions; the pages after it list the modes, twenty a
// page, with whether each is in the zone and how it is scanned.
#include "screens/program.h"

namespace qtr {

void runZoneDataScreen(Program& p);

}  // namespace qtr
