#pragma once
// The radio description that travels with a codeplug in archive files and
// heads the printed report: 78 characters of text and a terminator in an
// 80-byte buffer.
#include <array>
#include <string>

#include "codeplug/image.h"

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

}  // namespace qtr
