#pragma once
// What every command of qtr5500-tool writes, and how it ends when its
// output cannot be written: a full disk or /dev/full ends it with a message
// on standard error and exit status 2; a closed pipe ends it quietly (the
// system's SIGPIPE, or the EPIPE of a shell that ignores it), as other shell
// tools end.
#include <string>
#include <string_view>

namespace qtr::tool {

inline constexpr int kSuccess = 0;
inline constexpr int kDiffersOrUnsound = 1;
inline constexpr int kBadInput = 2;

// Standard output of one command. Writing stops at the first failure.
struct Output {
  int error = 0;  // errno of the first write that failed
  void write(std::string_view text);
  void line(std::string_view text);
  // Flushes; the status to leave with: `status`, or 2 after a failure.
  int finish(int status);
};

// A file name as it may be written to a terminal: a control byte (and DEL)
// as \xHH, a backslash doubled.
std::string shownName(std::string_view path);

// "qtr5500-tool: PATH: WHY" on standard error, the path shown safely.
void complain(std::string_view path, std::string_view why);

}  // namespace qtr::tool
