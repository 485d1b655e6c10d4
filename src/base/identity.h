#pragma once
// The program's identity, fixed at build time.
#include <array>
#include <cstdint>
#include <string_view>

namespace qtr {

inline constexpr std::string_view kProductName = "QTR5500";
inline constexpr std::string_view kVersionString = "R01.01.00";
inline constexpr std::string_view kReleaseDate = "23-SEP-87";
inline constexpr std::string_view kProgramTitle = "KESTRAVO Field Programming Tool";
// The program's three software version numbers: archive trailer words take
// the first two, a new codeplug's revision word the third.
inline constexpr std::array<uint16_t, 3> kSoftwareVersion{1, 0, 0};
// The software kit part number padded to 18 characters, then the release.
inline constexpr std::string_view kSoftwareIdentification = "SWQ7720B          R01010000225";
static_assert(kSoftwareIdentification.size() == 30);

}  // namespace qtr
