#pragma once
// The three settings of the technician's machine, kept in "qtr5500.cfg".
#include <cstdint>

namespace qtr {

struct AppConfig {
  uint8_t displayType = 0;   // 0 MONOCHROME, 1 COLOR
  char archiveDrive = 'C';   // 'A' to 'F'
  uint16_t adapterPort = 1;  // 1 or 2
};

}  // namespace qtr
