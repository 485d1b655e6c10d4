/*
 * Shows how far a transfer has come, keeping in drawn_ and lastTenth_ what was already written so
 * that each update adds only what is new.
 */
#include "shell/tool_progress.h"

namespace qtr {

std::string progressLine(const std::string& what, int percent, int64_t leftNs) {
  char text[64];
  std::snprintf(text, sizeof text, " %3d%%", percent);
  std::string line = what + text;
  if (leftNs > 0) {
    // Rounded up, so that a wait not yet over never shows as 0:00: 64.2 seconds become 65, shown
    // as 1:05.
    const int64_t seconds = (leftNs + 999999999) / 1000000000;
    std::snprintf(text, sizeof text, "   %lld:%02lld left", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    line += text;
  }
  return line;
}

void ProgressReport::update(int done, int total, int64_t leftNs) {
  if (total <= 0) return;
  // The long long factor keeps the product from overflowing an int when done is large.
  const int percent = static_cast<int>(100LL * done / total);
  if (onTerminal_) {
    std::string line = progressLine(what_, percent, leftNs);
    // Blanks over what a longer line before left behind.
    const size_t length = line.size();
    if (drawn_ > length) line.append(drawn_ - length, ' ');
    std::fprintf(out_, "\r%s", line.c_str());
    drawn_ = length;
  } else {
    const int tenth = percent / 10;
    // A jump from 8% to 35% writes the lines for 10%, 20% and 30%; a tenth already written is not
    // repeated.
    for (; lastTenth_ < tenth; ++lastTenth_)
      std::fprintf(out_, "%s: %d%%\n", what_.c_str(), (lastTenth_ + 1) * 10);
  }
  std::fflush(out_);
}

void ProgressReport::finish() {
  if (drawn_ > 0) std::fputc('\n', out_);
  drawn_ = 0;
  std::fflush(out_);
}

}  // namespace qtr
