#pragma once
// Reading printed output as lines, and comparing it with the lines a test
// expects: a failure names the first line that differs, with both texts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qtr::test {

// The printed bytes split at every line feed; a form feed stays at the
// start of the line it begins ("\f" for the empty first line of a page).
inline std::vector<std::string> printedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : bytes) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

inline std::string blanksOf(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

inline ::testing::AssertionResult sameLines(const std::vector<std::string>& actual,
                                            const std::vector<std::string>& expected) {
  const size_t n = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    if (actual[i] != expected[i]) {
      std::ostringstream out;
      out << "line " << i + 1 << " differs\n  printed:  [" << actual[i] << "]\n  expected: ["
          << expected[i] << "]";
      return ::testing::AssertionFailure() << out.str();
    }
  }
  if (actual.size() != expected.size()) {
    std::ostringstream out;
    out << actual.size() << " lines printed, " << expected.size() << " expected; next line ["
        << (actual.size() > n ? actual[n] : expected[n]) << "]";
    return ::testing::AssertionFailure() << out.str();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qtr::test
