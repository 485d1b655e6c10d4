#pragma once
// Reading and checking what a screen shows, for every screen and widget
// test: text at a place, the message lines, and whole rows compared with
// expected rows written as text. A failure prints the actual rows ready to
// paste into the test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tui/terminal.h"

namespace qtr::test {

// The row's 80 characters; frame characters print as '#', other control
// bytes as '.'.
std::string screenRow(const Terminal& term, int row);
// The row without its trailing blanks.
std::string trimmedRow(const Terminal& term, int row);

// `text` stands at (row, col).
::testing::AssertionResult showsAt(const Terminal& term, int row, int col, std::string_view text);

// A field is being edited at (row, col): the cursor is shown there and the
// cell is in the field editor's reverse video.
::testing::AssertionResult editingAt(const Terminal& term, int row, int col, uint8_t reverse);

// The message box lines (columns 41 to 78) without trailing blanks:
// prompt lines 1 and 2 are rows 1 and 2, error lines 1 and 2 rows 3 and 4.
std::string promptLine(const Terminal& term, int line);
std::string errorLine(const Terminal& term, int line = 1);

// Rows `firstRow` onwards read as `rows` (trailing blanks ignored).
::testing::AssertionResult rowsAre(const Terminal& term, int firstRow,
                                   const std::vector<std::string>& rows);

}  // namespace qtr::test
