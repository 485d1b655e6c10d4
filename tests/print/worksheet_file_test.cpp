// The worksheet that ships in data/: pages the printer can hold, each
// numbered at the top right above an empty line, and lines that fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "print/report_lines.h"
#include "print/worksheet.h"
#include "support/memory_file_system.h"
#include "support/scripted_terminal.h"

namespace qtr {
namespace {

// The report's own pages are at most 56 lines; so are the worksheet's,
// with the page number's line.
constexpr size_t kMaxPageLines = 56;
constexpr size_t kMaxLineLength = 78;

std::string shippedWorksheet() {
  std::ifstream in(std::string(QTR_SOURCE_DIR) + "/data/" + kWorksheetFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedWorksheet, PagesAndLinesFitAPrinterPage) {
  const std::string file = shippedWorksheet();
  ASSERT_FALSE(file.empty());
  const std::vector<std::string> lines = test::printedLines(file);
  ASSERT_EQ(lines.back(), "");  // the last line ends with a line feed
  EXPECT_EQ(lines.front(), ".P");
  size_t pageLines = 0;
  int pages = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == ".P") {
      ++pages;
      pageLines = 1;  // the empty line above the page number
      // The page number's line is ended by an empty line of the file.
      EXPECT_EQ(lines[i + 1], "") << "after the mark of page " << pages;
      continue;
    }
    ++pageLines;
    EXPECT_LE(pageLines, kMaxPageLines) << "page " << pages;
    EXPECT_LE(line.size(), kMaxLineLength) << "line " << i + 1;
    for (const char c : line)
      EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << i + 1 << " has byte " << int(c);
  }
  EXPECT_EQ(pages, 13);
}

TEST(ShippedWorksheet, PrintsEveryPageNumberedAndEndsWithAFormFeed) {
  test::MemoryFileSystem files;
  files.put(kWorksheetFileName, shippedWorksheet());
  test::MemoryPrinter printer;
  ASSERT_EQ(printWorksheet(printer, files, kWorksheetFileName).error, 0);
  const std::vector<std::string> printed = test::printedLines(printer.bytes);
  int page = 0;
  for (const std::string& line : printed) {
    if (line.find("PAGE ") == std::string::npos || line.find("__") != std::string::npos) continue;
    ++page;
    EXPECT_EQ(line, test::blanksOf(71) + "PAGE " + std::to_string(page));
  }
  EXPECT_EQ(page, 13);
  EXPECT_EQ(std::count(printer.bytes.begin(), printer.bytes.end(), '\f'), 13);
  EXPECT_EQ(printer.bytes.back(), '\f');
}

TEST(ShippedWorksheet, HasAPlaceForEverythingTheRadioHolds) {
  const std::string file = shippedWorksheet();
  for (const char* title :
       {"CUSTOMER", "RADIO", "OPTIONS", "MODE DATA: MODES 1 TO 40", "MODE DATA: MODES 121 TO 128",
        "ZONE DATA", "ZONE MODE LISTS: MODES 1 TO 40", "ZONE MODE LISTS: MODES 121 TO 128",
        "SELECTABLE CT/DCS DATA", "SELECTABLE SINGLETONE DATA", "DUAL SINGLETONE DATA",
        "ANI SIGNALLING DATA", "OTHER DATA"})
    EXPECT_NE(file.find("\n  " + std::string(title)), std::string::npos) << title;
  for (int option = 1; option <= 31; ++option) {
    char code[8];
    std::snprintf(code, sizeof code, "OPT%02d", option);
    EXPECT_NE(file.find(std::string("[ ] ") + code), std::string::npos) << code;
  }
  for (int mode : {1, 40, 41, 128}) {
    char row[8];
    std::snprintf(row, sizeof row, "\n  %3d ", mode);
    EXPECT_NE(file.find(row), std::string::npos) << mode;
  }
}

}  // namespace
}  // namespace qtr
