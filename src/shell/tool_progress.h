#pragma once
// The progress of a radio transfer on the tool's standard error. On a
// terminal one line is drawn again in place after every block:
//   Reading the radio   40%   1:05 left
// Otherwise (a log file, a pipe) a line is written at every tenth:
//   Reading the radio: 40%
#include <cstdint>
#include <cstdio>
#include <string>

namespace qtr {

// "Reading the radio   40%   1:05 left"; the time left is left out while
// it is not known (0).
std::string progressLine(const std::string& what, int percent, int64_t leftNs);

class ProgressReport {
 public:
  ProgressReport(std::FILE* out, bool onTerminal, std::string what)
      : out_(out), onTerminal_(onTerminal), what_(std::move(what)) {}
  // After a block: `done` of `total` bytes, `leftNs` to go at this pace.
  void update(int done, int total, int64_t leftNs);
  // Ends the line drawn in place, whatever happened.
  void finish();

 private:
  std::FILE* out_;
  bool onTerminal_;
  std::string what_;
  int lastTenth_ = 0;
  size_t drawn_ = 0;  // characters of the line in place, 0 when none
};

}  // namespace qtr
