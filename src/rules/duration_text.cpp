/*
 * Formats nanosecond counts as text, with integer arithmetic throughout.
 */
#include "rules/duration_text.h"

namespace qtr {

namespace {
constexpr int64_t kSecondNs = 1000000000LL;
}

std::string roughDuration(int64_t ns) {
  // Half a step, 2.5 s, is added before the division truncates: 92.5 s gives 95 / 5 = 19 steps, so
  // 95 s.
  int64_t s = (ns + 5 * kSecondNs / 2) / (5 * kSecondNs) * 5;
  if (s < 5) s = 5;
  if (s < 60) return std::to_string(s) + " s";
  const int64_t minutes = s / 60, seconds = s % 60;
  std::string text = std::to_string(minutes) + " min";
  if (seconds != 0) text += " " + std::to_string(seconds) + " s";
  return text;
}

std::string clockDuration(int64_t ns) {
  // Adding one nanosecond less than a second rounds up: 41.2 s reads 0:42, while exactly 41 s
  // stays 0:41.
  const int64_t s = ns <= 0 ? 0 : (ns + kSecondNs - 1) / kSecondNs;
  const int64_t seconds = s % 60;
  return std::to_string(s / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

}  // namespace qtr
