/*
 * Reads rows back from the terminal's grid and compares them with expected text. showsAt and the
 * message lines work on the row as gridRowText gives it, while rowsAre works on the printable form
 * made by screenRow. The checks return a gtest result whose failure message tells what the screen
 * or the cursor really showed.
 */
#include "support/screen_assert.h"

#include "tui/screen_grid.h"

namespace qtr::test {

namespace {

// 41 + 38 = 79, so the cut ends just before the last column.
constexpr int kMessageColumn = 41;
constexpr int kMessageWidth = 38;

std::string trimRight(std::string text) {
  const size_t end = text.find_last_not_of(' ');
  // A text of blanks only has no last character to keep and becomes empty; "AB  " has end 1 and is
  // erased from index 2.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

std::string screenRow(const Terminal& term, int row) {
  std::string text;
  for (const Cell& cell : term.grid().cells[row]) {
    const uint8_t ch = cell.ch;
    text.push_back(ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : (ch >= 0xB0 ? '#' : '.'));
  }
  return text;
}

std::string trimmedRow(const Terminal& term, int row) {
  return trimRight(screenRow(term, row));
}

::testing::AssertionResult showsAt(const Terminal& term, int row, int col, std::string_view text) {
  const std::string actual = gridRowText(term.grid(), row);
  // The bounds come first because compare throws when its start lies beyond the row. A text that
  // would run over the edge fails: 3 characters at column 78 need 81 columns.
  if (col >= 0 && static_cast<size_t>(col) + text.size() <= actual.size() &&
      actual.compare(static_cast<size_t>(col), text.size(), text) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected \"" << text << "\" at (" << row << ", " << col << "); row " << row
         << " reads\n  \"" << screenRow(term, row) << "\"";
}

::testing::AssertionResult editingAt(const Terminal& term, int row, int col, uint8_t reverse) {
  if (term.cursorVisible() && term.cursorRow() == row && term.cursorCol() == col &&
      term.grid().cells[row][col].attr == reverse)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected a field edited at (" << row << ", " << col << "); the cursor is "
         << (term.cursorVisible() ? "at (" : "hidden at (") << term.cursorRow() << ", "
         << term.cursorCol() << ")";
}

std::string promptLine(const Terminal& term, int line) {
  return trimRight(gridRowText(term.grid(), line).substr(kMessageColumn, kMessageWidth));
}

std::string errorLine(const Terminal& term, int line) {
  return trimRight(gridRowText(term.grid(), line + 2).substr(kMessageColumn, kMessageWidth));
}

::testing::AssertionResult rowsAre(const Terminal& term, int firstRow,
                                   const std::vector<std::string>& rows) {
  // Both sides lose their trailing blanks, but only the screen is converted, so expected rows must
  // write frame characters as '#'.
  bool same = true;
  for (size_t i = 0; i < rows.size(); ++i)
    if (trimmedRow(term, firstRow + static_cast<int>(i)) != trimRight(rows[i])) same = false;
  if (same) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << "rows " << firstRow << " to " << firstRow + static_cast<int>(rows.size()) - 1
          << " differ; they read:\n";
  // Every row is printed, not just the wrong ones, which '>' marks.
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = firstRow + static_cast<int>(i);
    const bool differs = trimmedRow(term, r) != trimRight(rows[i]);
    failure << (differs ? "  >" : "   ") << "\"" << trimmedRow(term, r) << "\",\n";
  }
  return failure;
}

}  // namespace qtr::test
