// The progress of a radio transfer on the tool's standard error.
#include "shell/tool_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/captured_stream.h"

namespace qtr {
namespace {

// Checks how a transfer's progress is worded and when it is written. progressLine() makes the text
// from a percentage and the nanoseconds left; ProgressReport takes the amount done, the total and
// the time left, and writes to a stream kept in memory. Off a terminal it adds lines, on a
// terminal it redraws one.
constexpr int64_t kSecond = 1000000000;

TEST(ToolProgress, LineNamesWhatPercentAndTimeLeft) {
  EXPECT_EQ(progressLine("Reading the radio", 40, 65 * kSecond),
            "Reading the radio  40%   1:05 left");
  EXPECT_EQ(progressLine("Reading the radio", 100, 0), "Reading the radio 100%");
  // Half a second shows as 0:01, so a part of a second is rounded up.
  EXPECT_EQ(progressLine("Verifying the radio", 5, kSecond / 2),
            "Verifying the radio   5%   0:01 left");
}

TEST(ToolProgress, OffATerminalOneLineAtEveryTenth) {
  Captured out;
  ProgressReport report(out.file(), false, "Reading the radio");
  report.update(256, 2560, 0);   // 10 %
  report.update(512, 2560, 0);   // 20 %
  report.update(640, 2560, 0);   // 25 %: no new tenth
  // The jump from 25 % to 100 % writes eight lines in one call, 30 % to 100 %.
  report.update(2560, 2560, 0);  // 100 %: every tenth passed is told
  report.finish();
  std::string expected;
  for (int p = 10; p <= 100; p += 10) expected += "Reading the radio: " + std::to_string(p) + "%\n";
  EXPECT_EQ(out.text(), expected);
}

TEST(ToolProgress, OnATerminalOneLineDrawnAgainInPlace) {
  Captured out;
  ProgressReport report(out.file(), true, "Reading the radio");
  report.update(256, 2560, 61 * kSecond);
  report.update(2560, 2560, 0);
  report.finish();
  EXPECT_EQ(out.text(),
            "\rReading the radio  10%   1:01 left"
            "\rReading the radio 100%            "  // blanks over the time left
            "\n");
}

}  // namespace
}  // namespace qtr
