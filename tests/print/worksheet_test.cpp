// Printing the blank worksheet file: its text as it stands, a page number
// at the top right of every page, a form feed at the end.
#include "print/worksheet.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/memory_file_system.h"
#include "support/scripted_terminal.h"

namespace qtr {
namespace {

const std::string kPageMark = "\n" + std::string(71, ' ') + "PAGE ";

struct WorksheetCase {
  const char* name;
  std::string file;
  std::string printed;
};

class Worksheet : public ::testing::TestWithParam<WorksheetCase> {};

TEST_P(Worksheet, PrintsTheTextWithPageNumbers) {
  test::MemoryFileSystem files;
  files.put("qtr5500.wrk", GetParam().file);
  test::MemoryPrinter printer;
  EXPECT_EQ(printWorksheet(printer, files, "qtr5500.wrk").error, 0);
  EXPECT_EQ(printer.bytes, GetParam().printed);
}

const std::string k79(79, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, Worksheet,
    ::testing::Values(
        // The first text line continues the page number's line unless an
        // empty line follows the mark.
        WorksheetCase{"FirstLineJoinsThePageNumber", ".P\nRADIO\n", kPageMark + "1" + "RADIO\n\f"},
        WorksheetCase{"EmptyLineAfterTheMark", ".P\n\nRADIO\n.P\n\nMODES\n",
                      kPageMark + "1\nRADIO\n\f" + kPageMark + "2\nMODES\n\f"},
        WorksheetCase{"NoPageMarks", "CUSTOMER\n\nRADIO\n", "CUSTOMER\n\nRADIO\n\f"},
        WorksheetCase{"Empty", "", "\f"},
        WorksheetCase{"TextBeforeTheFirstMark", "TOP\n.P\nA\n", "TOP\n" + kPageMark + "1A\n\f"},
        // Carriage returns before line feeds are dropped; others are text.
        WorksheetCase{"CrLf", ".P\r\n\r\nA\rB\r\n", kPageMark + "1\nA\rB\n\f"},
        // A line longer than 79 characters goes out in pieces that the
        // printer joins: the same line. A mark inside one is text.
        WorksheetCase{"LongLine", ".P\n" + k79 + "y\n" + k79 + ".P\n",
                      kPageMark + "1" + k79 + "y\n" + k79 + ".P\n\f"},
        WorksheetCase{"ExactlyOnePiece", k79 + "\n.P\n", k79 + "\n" + kPageMark + "1\f"},
        // Only a line that is exactly ".P" is a mark.
        WorksheetCase{"NotMarks", ".p\n .P\n.P \n.PAGE\n", ".p\n .P\n.P \n.PAGE\n\f"},
        // The last line keeps having no line feed.
        WorksheetCase{"NoLineFeedAtTheEnd", ".P\n\nLAST", kPageMark + "1\nLAST\f"},
        // Tabs go out as blanks to the next multiple of 8 of the piece.
        WorksheetCase{"Tabs", "A\tB\n", "A       B\n\f"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Worksheet, AFileThatCannotBeReadPrintsNothing) {
  test::MemoryFileSystem files;
  test::MemoryPrinter printer;
  EXPECT_EQ(printWorksheet(printer, files, "qtr5500.wrk").error, ENOENT);
  files.put("qtr5500.wrk", ".P\nA\n");
  files.unreadable.insert("qtr5500.wrk");
  EXPECT_EQ(printWorksheet(printer, files, "qtr5500.wrk").error, EACCES);
  EXPECT_EQ(printer.bytes, "");
}

TEST(Worksheet, CancelStopsBeforeTheNextLineWithTheCancelByteAndAFormFeed) {
  test::MemoryFileSystem files;
  files.put("qtr5500.wrk", ".P\n\nONE\nTWO\n.P\n\nTHREE\n");
  // What each line of the file prints.
  const std::string pieces[] = {kPageMark + "1",        "\n", "ONE\n",  "TWO\n",
                                "\f" + kPageMark + "2", "\n", "THREE\n"};
  for (int stopAt = 1; stopAt <= 7; ++stopAt) {
    test::MemoryPrinter printer;
    int asked = 0;
    printWorksheet(printer, files, "qtr5500.wrk", [&] { return ++asked >= stopAt; });
    EXPECT_EQ(asked, stopAt);
    std::string expected;
    for (int line = 1; line < stopAt; ++line) expected += pieces[line - 1];
    EXPECT_EQ(printer.bytes, expected + "\x18\f") << stopAt;
  }
  test::MemoryPrinter whole;
  int asked = 0;
  printWorksheet(whole, files, "qtr5500.wrk", [&] { return ++asked > 7; });
  EXPECT_EQ(asked, 7);  // once before every line of the file
  std::string expected;
  for (const std::string& piece : pieces) expected += piece;
  EXPECT_EQ(whole.bytes, expected + "\f");
}

}  // namespace
}  // namespace qtr
