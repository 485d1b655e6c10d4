#pragma once
// The radio description that travels with a codeplug in archive files and
// heads the printed report: confirmed or typed again before a save or a
// print. There is no way to cancel.
#include <array>
#include <string>

#include "codeplug/image.h"
#include "screens/program.h"

namespace qtr {

using DescriptionBuffer = std::array<char, kDescriptionSize>;
inline constexpr int kDescriptionLength = 78;

// The text of a description buffer: up to its terminator, at most 78 characters.
std::string descriptionText(const DescriptionBuffer& description);
// Stores a text (at most 78 characters) and its terminator; the bytes after
// the terminator stay as they were.
void setDescriptionText(DescriptionBuffer& description, const std::string& text);
// The text as it can be shown: control characters become blanks.
std::string printableDescription(const DescriptionBuffer& description);

// Returns once the technician has confirmed the description with Y.
void enterDescription(Program& p, DescriptionBuffer& description);
// The description of the current codeplug.
void enterDescription(Program& p);

}  // namespace qtr
