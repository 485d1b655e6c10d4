/*
 * Makes the strings that the printed lines are put together from: formatted text, runs of one
 * character, and codeplug texts cleaned for the printer.
 */
#include "print/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace qtr {

std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // Measuring the length uses up the first argument list, so the second pass needs its own copy.
  va_copy(again, args);
  const int length = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  // The buffer has one more byte for the terminator vsnprintf writes, cut off afterwards. A failed
  // format gives a negative length and so an empty text.
  if (length > 0) {
    text.resize(static_cast<size_t>(length) + 1);
    vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(length));
  }
  va_end(again);
  return text;
}

std::string blanks(int n) {
  return repeated(' ', n);
}

std::string repeated(char c, int n) {
  return n > 0 ? std::string(static_cast<size_t>(n), c) : "";
}

std::string printableText(std::string_view text) {
  std::string out(text.substr(0, text.find('\0')));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return out;
}

std::string withoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string nameText(const Name& name) {
  return rightAligned(printableText(std::string_view(name.data(), name.size())), kNameLength);
}

}  // namespace qtr
