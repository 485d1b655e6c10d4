// The report as a printer gets it: one write a line at most, and no line
// past column 80, for every codeplug the tests know.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codeplug/description_text.h"
#include "codeplug/model_table.h"
#include "codeplug/post_load.h"
#include "print/report.h"
#include "print/report_fixture.h"
#include "print/report_lines.h"
#include "support/archive_codeplug.h"
#include "support/codeplug_builder.h"
#include "support/scripted_terminal.h"
#include "support/source_files.h"
#include "transfer/archive_format.h"

namespace qtr {
namespace {

// A full 8 KiB codeplug: 128 modes, 24 zones, both selectable lists full,
// and the options that print every page and every column.
CodeplugSession fullCodeplug() {
  CodeplugSession s;
  testing::buildCodeplug(
      s, {MemoryClass::class1, 128, 24, kMaxSelectable, kMaxSelectable, true, 11, true});
  s.model.model = 11;
  s.model.range = 2;
  OptionSet& o = s.options;
  o.OPT09 = o.OPT11 = o.OPT13 = o.OPT14 = o.OPT15 = o.OPT16 = o.OPT17 = o.OPT20 = true;
  s.archiveName = "A:FULL_128";
  return s;
}

// A description of the whole 78 characters, ending in blanks.
void longDescription(CodeplugSession& s) {
  const std::string text = std::string(70, 'W') + std::string(8, ' ');
  std::copy(text.begin(), text.end(), s.image.description.begin());
  s.image.description[78] = '\0';
}

size_t lineCount(const std::string& bytes) {
  return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
}

TEST(ReportPrinter, FullCodeplugGoesOutInAtMostOneWriteALine) {
  const CodeplugSession s = fullCodeplug();
  test::MemoryPrinter counted;
  counted.beginJob();
  printReport(counted, s);
  counted.endJob();
  const size_t lines = lineCount(counted.bytes);
  EXPECT_GT(lines, 1500u);
  EXPECT_LE(static_cast<size_t>(counted.sends), lines);

  // Through the printer device itself: its write() calls are counted.
  signal(SIGPIPE, SIG_IGN);
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("qtr-report-writes-" + std::to_string(::getpid()) + ".prn");
  std::filesystem::remove(file);
  {
    FilePrinter device(file.string());
    device.beginJob();
    printReport(device, s);
    device.endJob();
    EXPECT_EQ(device.state(), PrinterState::Printing);
    EXPECT_LE(static_cast<size_t>(device.writeCalls()), lines);
    std::cout << "report of a full 8 KiB codeplug: " << counted.bytes.size() << " bytes, " << lines
              << " lines, " << device.writeCalls() << " writes\n";
  }
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), counted.bytes);
  std::filesystem::remove(file);
}

// The page length the README promises: a page of 40 modes has 59 lines, a
// zone page of 40 rows 61, and no page is longer.
TEST(ReportPrinter, LongestPageHas61Lines) {
  const std::string text = reportText(fullCodeplug());
  std::vector<int> pageLines;
  size_t start = 0;
  for (size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
    pageLines.push_back(static_cast<int>(std::count(text.begin() + static_cast<long>(start),
                                                    text.begin() + static_cast<long>(feed), '\n')));
    start = feed + 1;
  }
  EXPECT_EQ(start, text.size());  // the report ends with its form feed
  ASSERT_GE(pageLines.size(), 5u);
  EXPECT_EQ(pageLines[1], 59);  // modes 1 to 40
  EXPECT_EQ(*std::max_element(pageLines.begin(), pageLines.end()), 61);
}

// Every codeplug the tests have: the report fixture, the fleet codeplug,
// the full 8 KiB one, a new codeplug of every model in each of its ranges,
// and the archive files kept as test data; each also with a description
// of 78 characters.
std::vector<std::pair<std::string, CodeplugSession>> everyFixture() {
  std::vector<std::pair<std::string, CodeplugSession>> all;
  all.emplace_back("report fixture", *test::reportFixture());
  all.emplace_back("fleet codeplug", *testing::fleetCodeplug());
  all.emplace_back("full 8 KiB codeplug", fullCodeplug());
  for (int model = 1; model <= static_cast<int>(ModelTable.size()); ++model)
    for (int range = 1; range <= static_cast<int>(RangeTable.size()); ++range)
      if (findModel(model)->band == findRange(range)->band)
        all.emplace_back("new model " + std::to_string(model) + " range " + std::to_string(range),
                         *testing::newCodeplug(model, range));
  for (const char* path :
       {"tests/e2e/data/round_trip_radio.qtr", "tests/fuzz/corpus/archive/large.qtr",
        "tests/fuzz/corpus/archive/small.qtr"}) {
    const std::string bytes = test::sourceFile(path);
    CodeplugSession s;
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    if (decodeArchive(data, s.image, s.memoryClass) || acceptImage(s)) {
      ADD_FAILURE() << path << " cannot be read";
      continue;
    }
    s.archiveName = "A:FIXTURE";
    all.emplace_back(path, s);
  }
  const size_t made = all.size();
  for (size_t i = 0; i < made; ++i) {
    CodeplugSession s = all[i].second;
    longDescription(s);
    all.emplace_back(all[i].first + " with a long description", s);
  }
  return all;
}

TEST(ReportPrinter, NoLineOfAnyFixturePassesColumn80) {
  for (const auto& [name, session] : everyFixture()) {
    const std::vector<std::string> lines = test::printedLines(reportText(session));
    EXPECT_GT(lines.size(), 30u) << name;
    for (const std::string& line : lines) {
      const std::string text = line.substr(line.find_first_not_of('\f') == std::string::npos
                                               ? line.size()
                                               : line.find_first_not_of('\f'));
      EXPECT_LE(text.size(), 80u) << name << ": [" << line << "]";
    }
  }
}

TEST(ReportPrinter, DescriptionEndsAtItsLastCharacterAndIsCutAtColumn80) {
  CodeplugSession s = *test::reportFixture();
  longDescription(s);
  const std::vector<std::string> lines = test::printedLines(reportText(s));
  EXPECT_EQ(lines[4], "     Radio description: " + std::string(56, 'W'));
  setDescriptionText(s.image.description, "VAN 3   ");
  EXPECT_EQ(test::printedLines(reportText(s))[4], "     Radio description: VAN 3");
}

}  // namespace
}  // namespace qtr
