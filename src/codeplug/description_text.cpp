/*
 * Converts between the fixed description buffer and strings, taking the first zero byte, or
 * position 78, as the end.
 */
#include "codeplug/description_text.h"

#include <algorithm>

namespace qtr {

std::string descriptionText(const DescriptionBuffer& description) {
  const auto end = std::find(description.begin(), description.begin() + kDescriptionLength, '\0');
  return std::string(description.begin(), end);
}

void setDescriptionText(DescriptionBuffer& description, const std::string& text) {
  // The cap keeps the terminator at index 78 or lower, inside the 80-byte buffer.
  const size_t n = std::min(text.size(), static_cast<size_t>(kDescriptionLength));
  std::copy_n(text.begin(), n, description.begin());
  description[n] = '\0';
}

std::string printableDescription(const DescriptionBuffer& description) {
  std::string text = descriptionText(description);
  // The unsigned cast keeps bytes from 0x80 up, negative where char is signed, from being blanked.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

}  // namespace qtr
