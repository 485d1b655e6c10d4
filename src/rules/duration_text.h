#pragma once
// How long something takes, as the technician reads it.
#include <cstdint>
#include <string>

namespace qtr {

// To the nearest 5 seconds: "30 s", "1 min 35 s", "2 min" (at least "5 s").
std::string roughDuration(int64_t ns);

// Minutes and seconds, rounded up: "0:42", "3:05".
std::string clockDuration(int64_t ns);

}  // namespace qtr
