// The help files that ship in data/: every file and section that the program
// opens on F1 is there, and every page fits the help screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qtr {
namespace {

constexpr int kMaxLinesPerPage = 15;  // work area rows 6 to 20
constexpr std::size_t kMaxLineLength = 78;
constexpr int kMaxPagesPerSection = 9;  // the viewer keeps nine page starts

struct HelpFileNeed {
  const char* name;
  int sections;  // the program opens sections 1 to this number
};

// Every help file the program opens, with the sections each screen asks for.
constexpr HelpFileNeed kHelpFiles[] = {
    {"qtr.hlp", 1},                            // MAIN MENU
    {"loadsave.hlp", 3},                       // GET/SAVE/PROGRAM MENU, READ RADIO, PROGRAM RADIO
    {"filemain.hlp", 1},                       // RENAME/DELETE MENU
    {"editdata.hlp", 1},                       // CHANGE/CREATE/VIEW MENU
    {"print.hlp", 1},                          // PRINT MENU
    {"install.hlp", 1},                        // SETUP MENU
    {"setup.hlp", 3},                          // screen type, archive drive, adapter port
    {"model.hlp", 2},                          // model number, frequency range
    {"options1.hlp", 12},                      // one per row of the page: OPT01 to OPT12
    {"options2.hlp", 11},                      // OPT13 to OPT23
    {"options3.hlp", 8},                       // OPT24 to OPT31
    {"modes.hlp", 8},                          // the eight kinds of mode field, present or not
    {"zones.hlp", 8},                          // six zone page fields, then IN ZONE and SCAN TYPE
    {"selctdcs.hlp", 3},                       // TX code, RX code, name
    {"selst.hlp", 2},                          // frequency, name
    {"dualst.hlp", 1},    {"anidata.hlp", 2},  // unit ID, system delay
    {"scandata.hlp", 4},                       // the four OTHER DATA items
    {"keyboard.hlp", 1},                       // KEYBOARD HELP
    {"other.hlp", 1},                          // OTHER HELP
};

void PrintTo(const HelpFileNeed& need, std::ostream* os) {
  *os << need.name;
}

using Page = std::vector<std::string>;
struct Section {
  std::vector<std::string> hidden;  // lines between ".H" and the first ".P"
  std::vector<Page> pages;
};
struct HelpFile {
  std::vector<std::string> beforeFirstSection;
  std::vector<Section> sections;
};

HelpFile parseHelpFile(const std::string& bytes) {
  HelpFile file;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (line == ".H") {
      file.sections.emplace_back();
    } else if (file.sections.empty()) {
      file.beforeFirstSection.push_back(line);
    } else if (line == ".P") {
      file.sections.back().pages.emplace_back();
    } else if (file.sections.back().pages.empty()) {
      file.sections.back().hidden.push_back(line);
    } else {
      file.sections.back().pages.back().push_back(line);
    }
  }
  return file;
}

bool blank(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// Everything wrong with one help file that the program opens up to `sections`.
std::vector<std::string> helpFileProblems(const std::string& bytes, int sections) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c != '\n' && (c < 0x20 || c > 0x7E)) {
      problems.push_back("byte " + std::to_string(c) + " at offset " + std::to_string(i) +
                         " is not printable ASCII");
      break;
    }
  }
  if (bytes.empty() || bytes.back() != '\n') problems.push_back("last line has no line feed");

  const HelpFile file = parseHelpFile(bytes);
  if (!file.beforeFirstSection.empty()) problems.push_back("text before the first .H");
  if (static_cast<int>(file.sections.size()) != sections)
    problems.push_back(std::to_string(file.sections.size()) + " sections, the program opens " +
                       std::to_string(sections));
  for (std::size_t s = 0; s < file.sections.size(); ++s) {
    const Section& section = file.sections[s];
    const std::string where = "section " + std::to_string(s + 1);
    if (!section.hidden.empty()) problems.push_back(where + ": text before its first .P");
    if (section.pages.empty()) problems.push_back(where + ": no page");
    if (static_cast<int>(section.pages.size()) > kMaxPagesPerSection)
      problems.push_back(where + ": " + std::to_string(section.pages.size()) + " pages");
    for (std::size_t p = 0; p < section.pages.size(); ++p) {
      const Page& page = section.pages[p];
      const std::string at = where + " page " + std::to_string(p + 1);
      if (std::all_of(page.begin(), page.end(), blank)) problems.push_back(at + ": empty");
      if (static_cast<int>(page.size()) > kMaxLinesPerPage)
        problems.push_back(at + ": " + std::to_string(page.size()) + " lines");
      for (const std::string& line : page)
        if (line.size() > kMaxLineLength)
          problems.push_back(at + ": line of " + std::to_string(line.size()) + ": " + line);
    }
  }
  return problems;
}

std::string dataFolder() {
  return std::string(QTR_SOURCE_DIR) + "/data";
}

std::string readShipped(const std::string& name) {
  std::ifstream in(dataFolder() + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name << " is missing from data/";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ShippedHelpFile : public testing::TestWithParam<HelpFileNeed> {};

TEST_P(ShippedHelpFile, HoldsEverySectionTheProgramOpensWithinTheScreenLimits) {
  const HelpFileNeed need = GetParam();
  const std::string bytes = readShipped(need.name);
  const std::vector<std::string> problems = helpFileProblems(bytes, need.sections);
  std::ostringstream all;
  for (const std::string& p : problems) all << "\n  " << p;
  EXPECT_TRUE(problems.empty()) << need.name << ":" << all.str();
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedHelpFile, testing::ValuesIn(kHelpFiles),
                         [](const testing::TestParamInfo<HelpFileNeed>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST(ShippedHelpFiles, EveryShippedHelpFileIsOneTheProgramOpens) {
  std::set<std::string> known;
  for (const HelpFileNeed& need : kHelpFiles) known.insert(need.name);
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
    if (entry.path().extension() != ".hlp") continue;
    ++seen;
    EXPECT_TRUE(known.count(entry.path().filename().string()))
        << entry.path().filename() << " is never opened";
  }
  EXPECT_EQ(seen, static_cast<int>(known.size()));
}

// The OTHER HELP page is overlaid with live values at these screen cells;
// its text must leave them blank and give each a label on its left.
struct OverlayCell {
  int row;
  int column;
  int width;  // the longest value drawn there
};
constexpr OverlayCell kOverlay[] = {
    {9, 28, 5},  {10, 28, 9}, {11, 28, 9},                              // program
    {7, 64, 14}, {8, 64, 10}, {9, 64, 7},  {12, 64, 11}, {15, 64, 10},  // codeplug
};

TEST(ShippedHelpFiles, OtherHelpLeavesTheOverlayCellsBlankBesideLabels) {
  const HelpFile file = parseHelpFile(readShipped("other.hlp"));
  ASSERT_EQ(file.sections.size(), 1u);
  // The overlay is drawn on every page of the file: one page only.
  ASSERT_EQ(file.sections[0].pages.size(), 1u);
  const Page& page = file.sections[0].pages[0];
  for (const OverlayCell& cell : kOverlay) {
    // Text line i stands on screen row 6 + i, character j in column 1 + j.
    const std::size_t i = static_cast<std::size_t>(cell.row - 6);
    ASSERT_LT(i, page.size()) << "no line on row " << cell.row;
    std::string line = page[i];
    line.resize(80, ' ');
    const std::size_t first = static_cast<std::size_t>(cell.column - 1);
    EXPECT_TRUE(blank(line.substr(first, static_cast<std::size_t>(cell.width))))
        << "row " << cell.row << " column " << cell.column << ": " << page[i];
    EXPECT_FALSE(blank(line.substr(first - 12, 11)))
        << "no label before row " << cell.row << " column " << cell.column;
  }
}

// The checker itself finds each kind of fault.
TEST(HelpFileChecker, FindsEachKindOfFault) {
  const std::string longLine(79, 'X');
  std::string sixteenLines = ".H\n.P\n";
  for (int i = 0; i < 16; ++i) sixteenLines += "LINE\n";
  std::string tenPages = ".H\n";
  for (int i = 0; i < 10; ++i) tenPages += ".P\nTEXT\n";
  const struct {
    std::string bytes;
    int sections;
  } faulty[] = {
      {".H\n.P\nONE\n", 2},               // a section the program opens is missing
      {".H\n.P\nONE\n.H\n.P\nTWO\n", 1},  // a section nobody opens
      {".H\n.P\n" + longLine + "\n", 1},  // 79 characters
      {sixteenLines, 1},                  // 16 lines on a page
      {tenPages, 1},                      // 10 pages
      {".H\n.P\n\n   \n", 1},             // nothing to read
      {".H\n", 1},                        // no page at all
      {".H\nHIDDEN\n.P\nSHOWN\n", 1},     // printed but never shown
      {"BEFORE\n.H\n.P\nSHOWN\n", 1},     // belongs to no section
      {".H\n.P\nA\tB\n", 1},              // a tab
      {".H\n.P\nCAF\xC3\xA9\n", 1},       // not ASCII
      {".H\r\n.P\r\nDOS\r\n", 1},         // carriage returns
      {".H\n.P\nNO LINE FEED", 1},
  };
  for (const auto& f : faulty)
    EXPECT_FALSE(helpFileProblems(f.bytes, f.sections).empty()) << f.bytes;
  EXPECT_TRUE(helpFileProblems(".H\n.P\n" + std::string(78, 'X') + "\n.P\nTWO\n", 1).empty());
}

}  // namespace
}  // namespace qtr
