/*
 * Carries a command's results to standard output and its complaints to standard error. Output
 * remembers the first failed write, and later writes then do nothing. Commands therefore write
 * without checking and must end with finish(), which turns the failure into the exit status.
 */
#include "shell/tool_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qtr::tool {

void Output::write(std::string_view text) {
  if (error != 0 || text.empty()) return;
  // EIO stands in when errno was not set, since an error of 0 would count as success.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
    error = errno != 0 ? errno : EIO;
}

void Output::line(std::string_view text) {
  write(text);
  write("\n");
}

int Output::finish(int status) {
  // Output is buffered, so a full disk may show only at this flush.
  if (error == 0 && std::fflush(stdout) != 0) error = errno != 0 ? errno : EIO;
  if (error == 0 && std::ferror(stdout)) error = EIO;
  if (error == 0) return status;
  if (error != EPIPE)
    std::fprintf(stderr, "qtr5500-tool: standard output: %s\n", std::strerror(error));
  return kBadInput;
}

std::string shownName(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    // Unsigned, because a plain char can be negative: byte 0xC3 would then pass as below 0x20 and
    // be escaped.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

void complain(std::string_view path, std::string_view why) {
  std::fprintf(stderr, "qtr5500-tool: %s: %.*s\n", shownName(path).c_str(),
               static_cast<int>(why.size()), why.data());
}

}  // namespace qtr::tool
