/*
 * Tests the paged list in two layers: the ListCursor functions that work out entry and page, and
 * runListScreen, which draws the entries and edits their cells. A page holds 20 entries in two
 * halves of ten, the right half 40 columns further on. The screen fills the list up to its maximum
 * when it opens, and on leaving cuts it back to the last entry in use, whose number it returns.
 * The caller's data is reached through callbacks, with entries counted from 1.
 */
#include "tui/list_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/widget_fixture.h"
#include "tui/field_editor.h"
#include "tui/frame.h"

namespace qtr {
namespace {

// Cursor movement on its own.
enum class Op { next, previous, nextPage, previousPage };

struct MoveCase {
  int count;
  int from;  // entry
  Op op;
  int to;  // entry
  int page;
  ListMove move;
};

// Turns a table value into a call, so one table can cover all four movements. The return after the
// switch is reached just for a value that is no member of Op.
ListMove apply(ListCursor& c, Op op) {
  switch (op) {
    case Op::next:
      return nextEntry(c);
    case Op::previous:
      return previousEntry(c);
    case Op::nextPage:
      return nextPage(c);
    case Op::previousPage:
      return previousPage(c);
  }
  return ListMove::refused;
}

TEST(ListCursor, EntryAndPageMovementWrapRoundTheList) {
  using enum ListMove;
  // Moving by entry wraps and reports newPage only if the page really changes: from 20 of 20 to 1
  // stays on the page, from 21 of 21 to 1 does not. Moving by page goes to the first entry of the
  // other page, so 7 of 32 leads to 21. With a single page it is refused and the entry stays.
  const MoveCase cases[] = {
      // One page of 16.
      {16, 1, Op::next, 2, 1, samePage},
      {16, 16, Op::next, 1, 1, samePage},
      {16, 1, Op::previous, 16, 1, samePage},
      {16, 5, Op::previous, 4, 1, samePage},
      {16, 5, Op::nextPage, 5, 1, refused},
      {16, 5, Op::previousPage, 5, 1, refused},
      // Two pages of 32 (20 and 12).
      {32, 20, Op::next, 21, 2, newPage},
      {32, 21, Op::previous, 20, 1, newPage},
      {32, 32, Op::next, 1, 1, newPage},
      {32, 1, Op::previous, 32, 2, newPage},
      {32, 7, Op::nextPage, 21, 2, newPage},
      {32, 25, Op::nextPage, 1, 1, newPage},
      {32, 7, Op::previousPage, 21, 2, newPage},
      {32, 25, Op::previousPage, 1, 1, newPage},
      // Exactly one full page: no page after it.
      {20, 20, Op::next, 1, 1, samePage},
      {20, 3, Op::nextPage, 3, 1, refused},
      {20, 3, Op::previousPage, 3, 1, refused},
      // 21 entries: the second page holds one.
      {21, 21, Op::next, 1, 1, newPage},
      {21, 1, Op::previous, 21, 2, newPage},
  };
  for (const MoveCase& c : cases) {
    ListCursor cursor{c.count};
    // The start is set through goToEntry, which brings the page along, so each movement begins
    // from a cursor whose page and position agree.
    goToEntry(cursor, c.from);
    EXPECT_EQ(apply(cursor, c.op), c.move) << c.count << " from " << c.from;
    EXPECT_EQ(cursor.entry(), c.to) << c.count << " from " << c.from;
    EXPECT_EQ(cursor.page, c.page) << c.count << " from " << c.from;
    // Page tops are 1, 21 and so on. A refused or wrapped move must leave this relation intact.
    EXPECT_EQ(cursor.pageTop, 20 * (c.page - 1) + 1) << c.count << " from " << c.from;
  }
}

TEST(ListCursor, GoingToAnEntryFollowsWithThePage) {
  ListCursor cursor{32};
  EXPECT_EQ(goToEntry(cursor, 14), ListMove::samePage);
  EXPECT_EQ(cursor.position, 14);
  EXPECT_EQ(goToEntry(cursor, 27), ListMove::newPage);
  EXPECT_EQ(cursor.page, 2);
  EXPECT_EQ(cursor.pageTop, 21);
  // The position counts within the page from 1: entry 27 on a page that starts at 21 is 27 - 21 +
  // 1 = 7.
  EXPECT_EQ(cursor.position, 7);
  EXPECT_EQ(cursor.pages(), 2);
}

// A list of two columns: a number (numbers from 9 are refused) and a name.
constexpr ListHeading kHeadings[] = {
    {1, {"", "ITEM", " NO."}},
    {9, {"", "", "VALUE"}},
    {17, {"", "", " NAME"}},
};
// The column numbers are those of the left half; in the right half the same cells lie at 49 and
// 57.
constexpr ListColumn kColumns[] = {
    {9, 4, charclass::Number, "Enter a value.", "Ex: 12"},
    {17, 8, charclass::Name, "Enter a name.", "Ex: HOME"},
};
constexpr ListScreen kScreen{"TEST LIST", kHelpExitKeyBar,  kBlankKeyBar, kHeadings,
                             kColumns,    "TEST LIST DATA", "test.hlp"};

class ListScreenTest : public test::WidgetFixture {
 protected:
  // `maximum` must not exceed 32, the size of the arrays behind the callbacks. The lambdas hold
  // `this` and not `e`, so `e` can be returned by value.
  ListEntries entries(int count, int maximum) {
    ListEntries e;
    e.count = count;
    e.maximum = maximum;
    // A new entry gets a name but no value. As isEmpty looks at the value alone, filled-up entries
    // count as unused and are dropped on leaving.
    e.fill = [this](int n) {
      values[n - 1] = "";
      names[n - 1] = "ITEM " + std::to_string(n);
      // Pads the name to the full column width of 8.
      names[n - 1].resize(8, ' ');
      ++fills;
    };
    e.isEmpty = [this](int n) { return values[n - 1].empty(); };
    e.cells = {{[this](int n) { return values[n - 1]; },
                [this](int n, const std::string& typed) {
                  // Removes the blanks at the end, so a cell that was blanked out is stored as an
                  // empty value and its entry counts as unused again.
                  const std::string v = typed.substr(0, typed.find_last_not_of(' ') + 1);
                  if (!v.empty() && v[0] == '9') return refused("Value too large.");
                  values[n - 1] = v;
                  return stored();
                }},
               {[this](int n) { return names[n - 1]; },
                [this](int n, const std::string& typed) {
                  names[n - 1] = typed;
                  return stored();
                }}};
    // Stands in for the question to the user: it records the highest number offered and answers
    // with the one the test has set.
    e.askEntryNumber = [this](Ui&, int highest) {
      asked = highest;
      return chosen;
    };
    return e;
  }
  int run(int count, int maximum) { return runListScreen(ui, kScreen, entries(count, maximum)); }
  std::array<std::string, 32> values{};
  std::array<std::string, 32> names{};
  int fills = 0;
  int asked = 0;
  int chosen = 0;
};

TEST_F(ListScreenTest, OpeningFillsTheListUpAndDrawsBothHalves) {
  values[0] = "1";
  names[0] = "FIRST   ";
  press({key::F10});
  // One entry grows to 16 on opening, which takes 15 fills and leaves entry 1 untouched. Only that
  // one has a value, so the list shrinks back to 1 on leaving.
  EXPECT_EQ(run(1, 16), 1);
  EXPECT_EQ(fills, 15);
  EXPECT_TRUE(showsAt(3, 1, "PAGE 1 OF 1"));
  EXPECT_TRUE(showsAt(4, 1, "TEST LIST"));
  // Frame characters read as '#'.
  EXPECT_TRUE(rowsAre(6, {
                             "                                       ##",
                             " ITEM                                  ##ITEM",
                             "  NO.    VALUE    NAME                 ## NO.    VALUE    NAME",
                             " " + std::string(78, '#'),
                             "    1       1    FIRST                 ##  11            ITEM 11",
                             "    2            ITEM 2                ##  12            ITEM 12",
                         }));
  // Entries 17 to 20 are beyond the list: the right half shows nothing there.
  EXPECT_TRUE(rowsAre(15, {
                              "    6            ITEM 6                ##  16            ITEM 16",
                              "    7            ITEM 7                ##",
                          }));
  const auto& cells = term.grid().cells;
  EXPECT_EQ(cells[9][1].ch, cp437::SingleHorizontal);
  EXPECT_EQ(cells[9][38].ch, cp437::SingleHorizontal);
  EXPECT_EQ(cells[9][41].ch, cp437::SingleHorizontal);
  EXPECT_EQ(cells[9][78].ch, cp437::SingleHorizontal);
  EXPECT_EQ(cells[9][39].ch, cp437::SingleVerticalLeft);
  EXPECT_EQ(cells[9][40].ch, cp437::SingleVerticalRight);
  for (int row : {6, 8, 10, 19}) {
    EXPECT_EQ(cells[row][39].ch, cp437::SingleVertical) << row;
    EXPECT_EQ(cells[row][40].ch, cp437::SingleVertical) << row;
  }
  // The divider ends with the tenth entry row, 19, so the row below it is blank.
  EXPECT_EQ(cells[20][39].ch, ' ');
  // The value 1 is right-aligned in columns 9 to 12, so its digit stands in column 12. The entry
  // number in column 4 is not data and has the normal attribute.
  EXPECT_EQ(cells[10][12].attr, ui.attrs.value);
  EXPECT_EQ(cells[10][4].attr, ui.attrs.normal);
  EXPECT_EQ(cells[3][1].attr, ui.attrs.highlight);
}

TEST_F(ListScreenTest, ASinglePageRefusesBothPageKeysWithABeep) {
  press({key::F7, key::F8, key::F10});
  run(16, 16);
  EXPECT_EQ(beepCount(), 2);
  EXPECT_TRUE(showsAt(3, 1, "PAGE 1 OF 1"));
}

TEST_F(ListScreenTest, TwoPagesOfTwentyAndTwelve) {
  press({key::F8});
  // An empty list is filled up to 32 first, which makes two pages. Page 2 has 21 to 30 on the left
  // and 31 and 32 at the top of the right half, with nothing below them.
  EXPECT_THROW(run(0, 32), test::ScriptExhausted);
  EXPECT_TRUE(showsAt(3, 1, "PAGE 2 OF 2"));
  EXPECT_TRUE(showsAt(10, 2, " 21"));
  EXPECT_TRUE(showsAt(19, 2, " 30"));
  EXPECT_TRUE(showsAt(10, 42, " 31"));
  EXPECT_TRUE(showsAt(11, 42, " 32"));
  EXPECT_TRUE(showsAt(12, 41, std::string(38, ' ')));
  EXPECT_TRUE(editingAt(10, 9));  // entry 21, first column
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(ListScreenTest, TabGoesThroughTheColumnsAndOnToTheNextEntry) {
  // The path is entry 1 value, entry 1 name, entry 2 value, entry 2 name. The prompts change along
  // with the column.
  press({key::Tab, key::Tab, key::Tab});
  EXPECT_THROW(run(16, 16), test::ScriptExhausted);
  EXPECT_TRUE(editingAt(11, 17));  // entry 2, name
  EXPECT_EQ(promptLine(1), "Enter a name.");
  EXPECT_EQ(promptLine(2), "Ex: HOME");
}

TEST_F(ListScreenTest, ShiftTabInTheFirstColumnGoesToThePreviousEntry) {
  press({key::ShiftTab});
  EXPECT_THROW(run(16, 16), test::ScriptExhausted);
  // Going back from the very first cell wraps to the last column of the last entry. Entry 16 is
  // the sixth of the right half, so its row is 10 + 5 and its name column 17 + 40.
  EXPECT_TRUE(editingAt(15, 57));  // entry 16, name, in the right half
  press({key::ShiftTab, key::ShiftTab});
  EXPECT_THROW(run(16, 16), test::ScriptExhausted);
  EXPECT_TRUE(editingAt(15, 49));
  EXPECT_EQ(promptLine(1), "Enter a value.");
}

TEST_F(ListScreenTest, EnteredValueIsStoredAndShownRightAligned) {
  retype("12", key::F4);
  press({key::F10});
  EXPECT_EQ(run(16, 16), 1);
  EXPECT_EQ(values[0], "12");
  // The cell is 4 wide and the typed text starts at its left edge; after storing, the value is
  // drawn again from the right.
  EXPECT_TRUE(showsAt(10, 9, "  12"));
  EXPECT_EQ(term.grid().cells[10][11].attr, ui.attrs.value);
}

TEST_F(ListScreenTest, RefusedValueKeepsTheCellAndDropsTheKey) {
  values[0] = "5";
  retype("95", key::F4);
  // F4 would go to the next entry, but the refusal swallows it. The stored 5 is not touched.
  EXPECT_THROW(run(16, 16), test::ScriptExhausted);
  EXPECT_EQ(errorLine(), "Value too large.");
  EXPECT_EQ(values[0], "5");
  EXPECT_TRUE(editingAt(10, 9));  // F4 did not move on
}

TEST_F(ListScreenTest, EveryOtherKeyBeepsAndEditsTheSameCell) {
  press({key::F5, key::F6, key::F9, key::Up, key::Down});
  EXPECT_THROW(run(16, 16), test::ScriptExhausted);
  EXPECT_EQ(beepCount(), 5);
  EXPECT_TRUE(editingAt(10, 9));
}

TEST_F(ListScreenTest, SelectByNumberGoesToTheEntryAndItsPage) {
  chosen = 27;
  press({key::F2});
  EXPECT_THROW(run(32, 32), test::ScriptExhausted);
  EXPECT_EQ(asked, 32);
  EXPECT_TRUE(showsAt(3, 1, "PAGE 2 OF 2"));
  // Entry 27 is the seventh on page 2, so its row is 10 + 6.
  EXPECT_TRUE(editingAt(16, 9));
}

TEST_F(ListScreenTest, SelectByNumberZeroStaysWhereItWas) {
  press({key::Tab});
  // Zero is the answer for no choice. The cursor keeps its column as well as its entry, which is
  // why the test first moves to the name.
  chosen = 0;
  press({key::F2});
  EXPECT_THROW(run(16, 16), test::ScriptExhausted);
  EXPECT_TRUE(editingAt(10, 17));
  EXPECT_EQ(beepCount(), 0);
}

TEST_F(ListScreenTest, LeavingShrinksTheListToItsLastEntryInUse) {
  struct Case {
    std::vector<int> used;
    int count;
  };
  // Gaps stay: with entry 6 unused and 7 in use, the count is 7, and a used entry 2 keeps the
  // empty entry 1. With nothing in use one entry still remains, so the count does not drop to 0.
  const Case cases[] = {{{1, 2, 3, 4, 5, 7}, 7}, {{}, 1}, {{16}, 16}, {{2}, 2}};
  for (const Case& c : cases) {
    values.fill("");
    for (int n : c.used) values[n - 1] = "1";
    press({key::F10});
    EXPECT_EQ(runListScreen(ui, kScreen,
                            [&] {
                              ListEntries e = entries(16, 16);
                              // The fixture's own fill would blank the values set above if it were
                              // called, so it is replaced by one that does nothing.
                              e.fill = [](int) {};
                              return e;
                            }()),
              c.count);
  }
}

TEST_F(ListScreenTest, EscLeavesForTheMainMenu) {
  values[2] = "3";
  press({key::Esc});
  // Esc cuts the list in the same way as F10: entry 3 is in use, so the filled-up entries 4 to 16
  // go and 3 comes back.
  EXPECT_EQ(run(3, 16), 3);
  EXPECT_TRUE(ui.returnToMainMenu);
}

TEST_F(ListScreenTest, HelpShowsTheSectionOfTheColumn) {
  files.put("test.hlp", ".H\n.P\nvalue help\n.H\n.P\nname help\n");
  press({key::Tab, key::F1});
  EXPECT_THROW(run(16, 16), test::ScriptExhausted);
  // The help is headed with the screen's separate help title and not with the "TEST LIST" shown on
  // the screen itself. The second column opens section 2.
  EXPECT_TRUE(showsAt(4, 1, "TEST LIST DATA HELP"));
  EXPECT_TRUE(rowsAre(6, {" name help"}));
}

TEST_F(ListScreenTest, AfterTheHelpTheScreenIsDrawnAgainAtTheSameCell) {
  files.put("test.hlp", ".H\n.P\nvalue help\n.H\n.P\nname help\n");
  // F8 goes to entry 21, F4 to 22 and Tab to its name. After the help is closed, the page, the
  // headings and the cell must all be back, since the help has drawn over them.
  press({key::F8, key::F4, key::Tab, key::F1, key::F10});
  EXPECT_THROW(run(32, 32), test::ScriptExhausted);
  EXPECT_TRUE(showsAt(4, 1, "TEST LIST "));
  EXPECT_TRUE(showsAt(3, 1, "PAGE 2 OF 2"));
  EXPECT_TRUE(showsAt(8, 1, " NO."));
  EXPECT_TRUE(showsAt(11, 2, " 22"));
  EXPECT_EQ(promptLine(1), "Enter a name.");
  EXPECT_TRUE(editingAt(11, 17));
}

TEST_F(ListScreenTest, EscInTheHelpViewerLeavesTheListToo) {
  files.put("test.hlp", ".H\n.P\nvalue help\n");
  press({key::F1, key::Esc});
  // Esc in the help ends the list without another key, and the list is still cut back: none of the
  // 16 entries has a value, so 1 is returned.
  EXPECT_EQ(run(16, 16), 1);
  EXPECT_TRUE(ui.returnToMainMenu);
}

}  // namespace
}  // namespace qtr
