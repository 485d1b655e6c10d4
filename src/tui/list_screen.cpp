#include "tui/list_screen.h"

#include <algorithm>

#include "base/aligned_text.h"
#include "tui/form.h"
#include "tui/frame.h"
#include "tui/keys.h"

namespace qtr {

namespace {

constexpr int kHeadingRow = 6;
constexpr int kRuleRow = 9;
constexpr int kFirstEntryRow = 10;
constexpr int kLastFrameRow = 19;
constexpr int kHalfWidth = 38;  // columns of a half, from its base column + 1
constexpr int kRightBase = 40;
constexpr int kLeftDivider = 39;
constexpr int kRightDivider = 40;

int baseColumn(int position) {
  return position <= kListHalfSize ? 0 : kRightBase;
}
int rowOf(int position) {
  return kFirstEntryRow + (position - 1) % kListHalfSize;
}

// The screen while it runs.
struct ListRun {
  Ui& ui;
  const ListScreen& screen;
  const ListEntries& entries;
  ListCursor cursor;
  int column = 1;  // of screen.columns, from 1

  int columns() const {
    return static_cast<int>(std::min(screen.columns.size(), entries.cells.size()));
  }
};

// The cell of the current entry in the current column, as a form field.
FormField currentCell(const ListRun& run) {
  const int n = run.cursor.entry();
  const ListColumn& column = run.screen.columns[static_cast<size_t>(run.column - 1)];
  const ListCell& cell = run.entries.cells[static_cast<size_t>(run.column - 1)];
  FormField f;
  f.row = rowOf(run.cursor.position);
  f.column = baseColumn(run.cursor.position) + column.offset;
  f.width = column.width;
  f.charClass = column.charClass;
  f.load = [&cell, n] { return cell.text(n); };
  f.shown = [&cell, n, width = column.width] { return rightAligned(cell.text(n), width); };
  f.store = [&cell, n](const std::string& typed) { return cell.store(n, typed); };
  f.prompt1 = column.prompt1;
  f.prompt2 = column.prompt2;
  f.helpSection = run.column;
  return f;
}

// One position of the page: the entry's number and cells, or blanks for a
// position beyond the end of the list.
void drawPosition(const ListRun& run, int position) {
  Ui& ui = run.ui;
  const int b = baseColumn(position);
  const int row = rowOf(position);
  const int n = run.cursor.pageTop + position - 1;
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

// The two half frames: headings, the rule under them and the dividers
// between the halves.
void drawFrames(const ListRun& run) {
  Ui& ui = run.ui;
  const uint8_t a = ui.attrs.normal;
  for (const int b : {0, kRightBase}) {
    for (const ListHeading& heading : run.screen.headings)
      for (int line = 0; line < 3; ++line)
        ui.term.putTextAt(kHeadingRow + line, b + heading.offset, a,
                          heading.lines[static_cast<size_t>(line)]);
    ui.term.setCursor(kRuleRow, b + 1);
    drawRule(ui, a, kHalfWidth);
  }
  for (int row = kHeadingRow; row <= kLastFrameRow; ++row) {
    ui.term.setCursor(row, kLeftDivider);
    ui.term.putChar(row == kRuleRow ? cp437::SingleVerticalLeft : cp437::SingleVertical, a);
    ui.term.setCursor(row, kRightDivider);
    ui.term.putChar(row == kRuleRow ? cp437::SingleVerticalRight : cp437::SingleVertical, a);
  }
}

void drawScreen(const ListRun& run) {
  beginScreen(run.ui, run.screen.title, run.screen.keyBar2, run.screen.keyBar3);
  drawFrames(run);
  drawPage(run);
  showFormPrompt(run.ui, currentCell(run));
}

// A movement of the cursor, as the screen shows it.
void show(const ListRun& run, ListMove move) {
  if (move == ListMove::newPage) drawPage(run);
  if (move == ListMove::refused) refuseKey(run.ui);
}

void changeColumn(ListRun& run, int column) {
  run.column = column;
  showFormPrompt(run.ui, currentCell(run));
}

// Runs the edit loop until the screen is left.
void editList(ListRun& run) {
  drawScreen(run);
  for (;;) {
    const int k = editFormField(run.ui, currentCell(run));
    if (leavesScreen(run.ui, k)) return;
    switch (k) {
      case key::None:  // refused: the same cell again
        break;
      case key::Enter:
      case key::Tab:
        if (run.column == run.columns()) show(run, nextEntry(run.cursor));
        changeColumn(run, nextWrapping(run.column, run.columns()));
        break;
      case key::ShiftTab:
        if (run.column == 1) show(run, previousEntry(run.cursor));
        changeColumn(run, previousWrapping(run.column, run.columns()));
        break;
      case key::F2:
        if (const int n = run.entries.askEntryNumber(run.ui, run.cursor.count); n > 0)
          show(run, goToEntry(run.cursor, n));
        break;
      case key::F3:
        show(run, previousEntry(run.cursor));
        break;
      case key::F4:
        show(run, nextEntry(run.cursor));
        break;
      case key::F7:
        show(run, previousPage(run.cursor));
        break;
      case key::F8:
        show(run, nextPage(run.cursor));
        break;
      case key::F1:
        if (helpLeavesScreen(run.ui, {run.screen.helpTitle, run.screen.helpFile, run.column}))
          return;
        drawScreen(run);
        break;
      default:
        refuseKey(run.ui);
        break;
    }
  }
}

void toPage(ListCursor& c, int page) {
  c.page = page;
  c.pageTop = kListPageSize * (page - 1) + 1;
  c.position = 1;
}

}  // namespace

ListMove goToEntry(ListCursor& c, int n) {
  const int top = c.pageTop;
  c.page = (n - 1) / kListPageSize + 1;
  c.pageTop = kListPageSize * (c.page - 1) + 1;
  c.position = (n - 1) % kListPageSize + 1;
  return c.pageTop == top ? ListMove::samePage : ListMove::newPage;
}

ListMove nextEntry(ListCursor& c) {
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
    c.position = kListPageSize;
    return ListMove::newPage;
  }
  return goToEntry(c, c.count);
}

ListMove nextPage(ListCursor& c) {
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
    toPage(c, c.pages());
  } else {
    return ListMove::refused;
  }
  return ListMove::newPage;
}

int runListScreen(Ui& ui, const ListScreen& screen, const ListEntries& entries) {
  int count = std::max(entries.count, 0);
  for (int n = count + 1; n <= entries.maximum; ++n) entries.fill(n);
  count = std::max({count, entries.maximum, 1});

  ListRun run{ui, screen, entries, ListCursor{count}};
  if (run.columns() > 0) editList(run);

  int last = 1;
  for (int n = 1; n <= count; ++n)
    if (!entries.isEmpty(n)) last = n;
  return last;
}

}  // namespace qtr
