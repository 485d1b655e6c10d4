/*
 * Runs a paged list in two halves, edited cell by cell, and does the cursor arithmetic behind it.
 * runListScreen fills the list up and hands a ListRun to editList, which binds the form loop's
 * callbacks to the movement functions. A movement changes the ListCursor and returns a ListMove,
 * from which show decides whether the page is drawn again. The cursor's page and pageTop must
 * always agree, so toPage and goToEntry set them together.
 */
#include "tui/list_screen.h"

#include <algorithm>

#include "base/aligned_text.h"
#include "tui/form.h"
#include "tui/frame.h"
#include "tui/keys.h"

namespace qtr {

namespace {

constexpr ListGeometry kGeometry{};  // headings on rows 6 to 8, entries on rows 10 to 19
constexpr int kHalfWidth = 38;       // columns of a half, from its base column + 1
constexpr int kLeftDivider = 39;
constexpr int kRightDivider = 40;

// The screen while it runs.
struct ListRun {
  Ui& ui;
  const ListScreen& screen;
  const ListEntries& entries;
  ListCursor cursor;
  int column = 1;  // of screen.columns, from 1

  int columns() const {
    // The smaller of the two sizes, so that one index is valid in both the screen's columns and
    // the entries' cells.
    return static_cast<int>(std::min(screen.columns.size(), entries.cells.size()));
  }
};

// The cell of the current entry in the current column, as a form field.
FormField currentCell(const ListRun& run) {
  // Needs at least one column; runListScreen does not start the edit loop without one.
  const auto i = static_cast<size_t>(run.column - 1);
  return listCellField(kGeometry, run.cursor, run.screen.columns[i], run.entries.cells[i],
                       run.column);
}

// One position of the page: the entry's number and cells, or blanks for a
// position beyond the end of the list.
void drawPosition(const ListRun& run, int position) {
  Ui& ui = run.ui;
  const int b = listBaseColumn(position);
  const int row = kGeometry.row(position);
  const int n = run.cursor.pageTop + position - 1;
  // The half row is blanked first, so nothing of the page shown before remains. With 45 entries,
  // page 3 starts at 41 and positions 6 to 20 stay blank.
  ui.term.putTextAt(row, b + 1, ui.attrs.normal, std::string(kHalfWidth, ' '));
  if (n > run.cursor.count) return;
  ui.term.setCursor(row, b + 2);
  ui.term.printText(ui.attrs.normal, "%3d", n);
  for (int i = 0; i < run.columns(); ++i) {
    const ListColumn& column = run.screen.columns[static_cast<size_t>(i)];
    ui.term.putTextAt(
        row, b + column.offset, ui.attrs.value,
        rightAligned(run.entries.cells[static_cast<size_t>(i)].text(n), column.width));
  }
}

void drawPage(const ListRun& run) {
  Ui& ui = run.ui;
  writePageNumber(ui, run.cursor.page, run.cursor.pages());
  for (int position = 1; position <= kListPageSize; ++position) drawPosition(run, position);
}

void drawScreen(const ListRun& run) {
  beginScreen(run.ui, run.screen.title, run.screen.keys);
  drawListFrames(run.ui, kGeometry, run.screen.headings);
  drawPage(run);
  showFormPrompt(run.ui, currentCell(run));
}

// A movement of the cursor, as the screen shows it.
void show(const ListRun& run, ListMove move) {
  // A move within the page draws nothing here, as the same entries stay on the screen.
  if (move == ListMove::newPage) drawPage(run);
  if (move == ListMove::refused) refuseKey(run.ui);
}

// Runs the edit loop until the screen is left.
void editList(ListRun& run) {
  Ui& ui = run.ui;
  FormLoop loop;
  loop.helpTitle = run.screen.helpTitle;
  loop.helpFile = run.screen.helpFile;
  // The callbacks hold references to `run` and `ui`, so the loop must not outlive this call. The
  // field is built from wherever the cursor stands when it is asked for.
  loop.field = [&run] { return currentCell(run); };
  loop.move = [&run](bool forward) {
    // Both functions change run.column through a reference as well as the cursor, so the prompt
    // can only be chosen after them.
    show(run, forward ? nextCell(run.cursor, run.column, run.columns())
                      : previousCell(run.cursor, run.column, run.columns()));
    showFormPrompt(run.ui, currentCell(run));
  };
  loop.draw = [&run] { drawScreen(run); };
  loop.ownKey = [&run, &ui](int k) {
    switch (k) {
      case key::F2:
        // goToEntry does not check its range: the number must lie within the count handed over
        // here. On 0 the cursor stays and nothing is drawn.
        if (const int n = run.entries.askEntryNumber(ui, run.cursor.count); n > 0)
          show(run, goToEntry(run.cursor, n));
        return FormKey::taken;
      case key::F3:
        show(run, previousEntry(run.cursor));
        return FormKey::taken;
      case key::F4:
        show(run, nextEntry(run.cursor));
        return FormKey::taken;
      case key::F7:
        show(run, previousPage(run.cursor));
        return FormKey::taken;
      case key::F8:
        show(run, nextPage(run.cursor));
        return FormKey::taken;
      default:
        return FormKey::none;
    }
  };
  drawScreen(run);
  runFormLoop(ui, loop);
}

// Page 3 gives pageTop 41, with the cursor on its first entry. The page is not checked, so callers
// make sure that it exists.
void toPage(ListCursor& c, int page) {
  c.page = page;
  c.pageTop = kListPageSize * (page - 1) + 1;
  c.position = 1;
}

}  // namespace

FormField listCellField(const ListGeometry& geometry, const ListCursor& cursor,
                        const ListColumn& column, const ListCell& cell, int helpSection) {
  // The number is copied into the callbacks, so the field keeps to this entry even if the cursor
  // moves on. The cell is held by reference and must outlive the field.
  const int n = cursor.entry();
  FormField f;
  f.row = geometry.row(cursor.position);
  f.column = listBaseColumn(cursor.position) + column.offset;
  f.width = column.width;
  f.charClass = column.charClass;
  f.load = [&cell, n] { return cell.text(n); };
  // Only the shown text is padded to the width; `load` offers the bare text for editing.
  f.shown = [&cell, n, width = column.width] { return rightAligned(cell.text(n), width); };
  f.store = [&cell, n](const std::string& typed) { return cell.store(n, typed); };
  f.prompt1 = column.prompt1;
  f.prompt2 = column.prompt2;
  f.helpSection = helpSection;
  return f;
}

void drawListFrames(Ui& ui, const ListGeometry& geometry, std::span<const ListHeading> headings) {
  const uint8_t a = ui.attrs.normal;
  // The base columns of the halves: frames fill columns 1 to 38 and 41 to 78, leaving 39 and 40 to
  // the dividers.
  for (const int b : {0, 40}) {
    if (geometry.ruleAbove) {
      ui.term.setCursor(geometry.headingRow - 1, b + 1);
      drawRule(ui, a, kHalfWidth);
    }
    for (const ListHeading& heading : headings)
      for (int line = 0; line < geometry.headingLines; ++line)
        ui.term.putTextAt(geometry.headingRow + line, b + heading.offset, a,
                          heading.lines[static_cast<size_t>(line)]);
    ui.term.setCursor(geometry.ruleRow(), b + 1);
    drawRule(ui, a, kHalfWidth);
  }
  auto put = [&](int row, int column, uint8_t ch) {
    ui.term.setCursor(row, column);
    ui.term.putChar(ch, a);
  };
  for (int row = geometry.headingRow; row <= geometry.lastRow(); ++row) {
    // On the rule's row the dividers take the glyphs that join them to the rule. With the default
    // geometry that is row 9 of rows 6 to 19.
    const bool rule = row == geometry.ruleRow();
    put(row, kLeftDivider, rule ? cp437::SingleVerticalLeft : cp437::SingleVertical);
    put(row, kRightDivider, rule ? cp437::SingleVerticalRight : cp437::SingleVertical);
  }
  if (geometry.ruleAbove) {
    put(geometry.headingRow - 1, kLeftDivider, cp437::SingleDownLeft);
    put(geometry.headingRow - 1, kRightDivider, cp437::SingleDownRight);
  }
}

ListMove goToPage(ListCursor& c, int page) {
  const int top = c.pageTop;
  toPage(c, page);
  // samePage speaks only of the page: the position may still have gone back to 1.
  return c.pageTop == top ? ListMove::samePage : ListMove::newPage;
}

ListMove nextCell(ListCursor& c, int& column, int columns) {
  // The column is tested before it wraps. With 3 columns, column 3 of entry 5 leads to column 1 of
  // entry 6.
  const ListMove move = column == columns ? nextEntry(c) : ListMove::samePage;
  column = nextWrapping(column, columns);
  return move;
}

ListMove previousCell(ListCursor& c, int& column, int columns) {
  const ListMove move = column == 1 ? previousEntry(c) : ListMove::samePage;
  column = previousWrapping(column, columns);
  return move;
}

ListMove goToEntry(ListCursor& c, int n) {
  const int top = c.pageTop;
  // Counting from 0 keeps entry 20 on page 1. Entry 45 gives page 3, pageTop 41 and position 5.
  c.page = (n - 1) / kListPageSize + 1;
  c.pageTop = kListPageSize * (c.page - 1) + 1;
  c.position = (n - 1) % kListPageSize + 1;
  return c.pageTop == top ? ListMove::samePage : ListMove::newPage;
}

ListMove nextEntry(ListCursor& c) {
  // Taken only when a further page exists, so the step below never carries the position past 20.
  // With 45 entries, entry 40 leads to 41, while entry 45 falls through to the wrap to entry 1.
  if (c.position == kListPageSize && c.pageTop + kListPageSize <= c.count) {
    toPage(c, c.page + 1);
    return ListMove::newPage;
  }
  if (c.entry() < c.count) {
    ++c.position;
    return ListMove::samePage;
  }
  return goToEntry(c, 1);
}

ListMove previousEntry(ListCursor& c) {
  if (c.position > 1) {
    --c.position;
    return ListMove::samePage;
  }
  if (c.pageTop != 1) {
    toPage(c, c.page - 1);
    // Must follow toPage, which puts the position at 1. A page before another is full, so position
    // 20 holds an entry.
    c.position = kListPageSize;
    return ListMove::newPage;
  }
  return goToEntry(c, c.count);
}

ListMove nextPage(ListCursor& c) {
  // With 45 entries, pages 1 and 2 go forward and page 3 wraps to page 1. Up to 20 entries there
  // is only one page, and the key is refused.
  if (c.pageTop + kListPageSize <= c.count) {
    toPage(c, c.page + 1);
  } else if (c.pageTop != 1) {
    toPage(c, 1);
  } else {
    return ListMove::refused;
  }
  return ListMove::newPage;
}

ListMove previousPage(ListCursor& c) {
  if (c.pageTop != 1) {
    toPage(c, c.page - 1);
  } else if (c.count > kListPageSize) {
    // From page 1 back to the last page, which may be partly filled; toPage's position 1 is valid
    // there too.
    toPage(c, c.pages());
  } else {
    return ListMove::refused;
  }
  return ListMove::newPage;
}

int runListScreen(Ui& ui, const ListScreen& screen, const ListEntries& entries) {
  // A negative count is taken as 0. With 3 entries and a maximum of 50, entries 4 to 50 are
  // filled; a list already above its maximum keeps its length and gets no fill.
  int count = std::max(entries.count, 0);
  for (int n = count + 1; n <= entries.maximum; ++n) entries.fill(n);
  count = std::max({count, entries.maximum, 1});

  ListRun run{ui, screen, entries, ListCursor{count}};
  if (run.columns() > 0) editList(run);

  // Looked up after editing, over the whole filled list. Empty entries before the last used one
  // still count: if only 2 and 7 are in use, the result is 7.
  int last = 1;
  for (int n = 1; n <= count; ++n)
    if (!entries.isEmpty(n)) last = n;
  return last;
}

}  // namespace qtr
