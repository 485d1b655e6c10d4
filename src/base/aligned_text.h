#pragma once
// Texts placed in a column of fixed width, for the screen and the printer.
#include <string>
#include <string_view>

namespace qtr {

// The text right-aligned in `width` ("%*s"); a longer text is kept whole.
inline std::string rightAligned(std::string_view text, int width) {
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  if (text.size() >= w) return std::string(text);
  return std::string(w - text.size(), ' ') + std::string(text);
}

}  // namespace qtr
