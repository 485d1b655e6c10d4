#pragma once
// A list screen: a numbered list of entries shown 20 to a page, 10 in the
// left half of the work area and 10 in the right half, edited cell by cell.
// The screen that owns the list says what its columns are and hands in the
// functions that read and store an entry; the list screen knows no
// codeplug.
//
// On opening the list is filled up to its maximum with default entries, so
// that every entry the radio can hold can be typed into; on leaving it
// shrinks back to its last entry in use (at least one entry).
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/entry_result.h"
#include "tui/form.h"
#include "tui/key_bar.h"
#include "tui/ui.h"

namespace qtr {

inline constexpr int kListPageSize = 20;  // entries on a page
inline constexpr int kListHalfSize = 10;  // entries in each half of a page

// A column heading: up to three lines from the heading row, from the
// half's base column (0 or 40) plus `offset`.
struct ListHeading {
  int offset;
  std::array<std::string_view, 3> lines;
};

// Where the two half frames stand: the heading lines from `headingRow`,
// the rule under them, then the ten rows of entries. The dividers between
// the halves run from the heading row to the last entry; a frame with
// `ruleAbove` has a rule over its headings too, where the dividers turn
// into corners.
struct ListGeometry {
  int headingRow = 6;
  int headingLines = 3;
  bool ruleAbove = false;

  constexpr int ruleRow() const { return headingRow + headingLines; }
  constexpr int firstRow() const { return ruleRow() + 1; }
  constexpr int lastRow() const { return firstRow() + kListHalfSize - 1; }
  // Position 1 to 20 on a page: 1 to 10 in the left half, 11 to 20 in the right.
  constexpr int row(int position) const { return firstRow() + (position - 1) % kListHalfSize; }
};
inline constexpr int listBaseColumn(int position) {
  return position <= kListHalfSize ? 0 : 40;
}

// The headings, the rules and the dividers of both halves, in `normal`.
void drawListFrames(Ui& ui, const ListGeometry& geometry, std::span<const ListHeading> headings);

// An editable column. Its cell is edited and shown at the half's base
// column plus `offset`, right-aligned in `width`.
struct ListColumn {
  int offset;
  int width;
  int charClass;
  std::string_view prompt1;
  std::string_view prompt2;
};

struct ListScreen {
  std::string_view title;                 // at (4, 1)
  KeyBar keys;                            // key-bar lines 2 and 3
  std::span<const ListHeading> headings;  // the entry number's heading included
  std::span<const ListColumn> columns;    // in cursor order
  // F1: the help section is the number of the current column (1 = first).
  std::string_view helpTitle;
  std::string_view helpFile;
};

// One column of one entry: its text (as offered for editing and, aligned,
// as shown) and how a typed text is stored.
struct ListCell {
  std::function<std::string(int n)> text;
  std::function<EntryResult(int n, const std::string& typed)> store;
};

// What the screen that owns the list hands in.
struct ListEntries {
  int count = 1;                       // entries in the list on opening
  int maximum = 1;                     // entries the list can hold
  std::function<void(int n)> fill;     // gives entry n its default content
  std::function<bool(int n)> isEmpty;  // an entry that counts as unused
  std::vector<ListCell> cells;         // one for each column of the screen
  // F2: asks for an entry number from 1 to `highest`; 0 changes nothing.
  std::function<int(Ui& ui, int highest)> askEntryNumber;
};

// Fills the list up, runs the screen until F10 or Esc (Esc sets
// returnToMainMenu) and gives the count the list shrank to.
int runListScreen(Ui& ui, const ListScreen& screen, const ListEntries& entries);

// Where the cursor of a list stands: the page (from 1), the entry number at
// the top of the page (1, 21, 41 ...) and the position on the page (1 to
// 20). Entry and page movement wrap round at both ends of the list.
struct ListCursor {
  int count = 1;  // entries in the list
  int page = 1;
  int pageTop = 1;
  int position = 1;

  int pages() const { return (count - 1) / kListPageSize + 1; }
  int entry() const { return pageTop + position - 1; }
};

// What a movement did: stayed on the page, went to another page (which
// must be drawn again), or was refused (a single page has no other).
enum class ListMove { samePage, newPage, refused };

ListMove nextEntry(ListCursor& c);
ListMove previousEntry(ListCursor& c);
ListMove nextPage(ListCursor& c);
ListMove previousPage(ListCursor& c);
// Entry n (1 to count).
ListMove goToEntry(ListCursor& c, int n);
// The first entry of a page (1 to pages()).
ListMove goToPage(ListCursor& c, int page);
// The cell of the cursor's entry in `column`, as a field of the form loop.
FormField listCellField(const ListGeometry& geometry, const ListCursor& cursor,
                        const ListColumn& column, const ListCell& cell, int helpSection);

// Enter and Tab across the `columns` cells of an entry (column from 1): past
// the last column to the first cell of the next entry; Shift-Tab back, from
// the first column to the last cell of the previous entry.
ListMove nextCell(ListCursor& c, int& column, int columns);
ListMove previousCell(ListCursor& c, int& column, int columns);

}  // namespace qtr
