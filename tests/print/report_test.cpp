// The whole codeplug report of a 56-mode radio, page by page, against the
// layout a technician's printout must have.
#include "print/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "print/report_fixture.h"
#include "print/report_lines.h"
#include "support/scripted_terminal.h"

namespace qtr {
namespace {

using test::blanksOf;
using Lines = std::vector<std::string>;

std::string sp(int n) {
  return blanksOf(n);
}
std::string rule(char c, int n) {
  return std::string(static_cast<size_t>(n), c);
}

void append(Lines& to, const Lines& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The header of page `page`; every page after the first starts with a form feed.
Lines header(int page) {
  // Page 1 has an empty line where later pages have the form feed, so every header is ten elements
  // long and what follows starts at the same index on each page.
  return {page == 1 ? "" : "\f",
          "                    KESTRAVO QTR5500 RADIO CODEPLUG DATA               Page " +
              std::to_string(page),
          "                    ====================================", "",
          "     Radio description: FLEET 7 - TOW TRUCK, NORTH DEPOT",
          "     Archive disk file: A:TOW7",
          // The model's description is padded to 45 characters.
          "     Model: QTR-DVS056-A00     56 MODE,  8 ZONE VHF DASH MOUNT",
          "     Frequency range: 146-174 MHz", "     Serial number: 4711AB0042", ""};
}

// A page of its own: the header, one more empty line and the title.
Lines sectionPage(int page, const std::string& title) {
  Lines lines = header(page);
  append(lines, {"", "     " + title, "     " + rule('-', static_cast<int>(title.size())), ""});
  return lines;
}

std::string mhz(double f) {
  // Four decimals give 8 characters for a three-digit frequency, such as 155.5250; the columns of
  // modeRow depend on that width.
  char text[16];
  std::snprintf(text, sizeof text, "%.4f", f);
  return text;
}

std::string number3(int n) {
  // Right-aligns in 3 columns: 7 gets two blanks, 56 gets one. The number must have at most 3
  // digits, since a longer one would ask for a negative count of blanks.
  const std::string digits = std::to_string(n);
  return sp(3 - static_cast<int>(digits.size())) + digits;
}

// With OPT13 the code columns are blank; with OPT14 the busy column is
// there; without OPT15 the line ends 7 blanks after it.
std::string modeRow(int m, const std::string& name) {
  // The word is padded to 8 characters, as wide as a printed frequency, so a mode without a
  // transmit frequency keeps the later columns in place.
  const std::string tx = test::fixtureTxBlank(m) ? "  BLANK " : mhz(test::fixtureTx(m));
  // The widths are 5, 3, 3, 8, 2, 8, 12, 8, 14, 3 and 7, in sum 73. The name must arrive already
  // padded to 8, and a mode without the busy mark fills its three columns with blanks.
  return sp(5) + number3(m) + sp(3) + name + sp(2) + tx + sp(12) + mhz(test::fixtureRx(m)) +
         sp(14) + (test::fixtureBusy(m) ? "YES" : sp(3)) + sp(7);
}

std::string modeName(int m) {
  if (m == 1) return "DISPATCH";
  if (m == 2) return "TAC 2   ";
  // The result must be 8 characters wide for modeRow: "MODE 3" gets two blanks, "MODE 56" one.
  const std::string name = "MODE " + std::to_string(m);
  return name + sp(8 - static_cast<int>(name.size()));
}

Lines modePage(int page, int first, int last) {
  const std::string separator = sp(5) + rule('=', 75);
  Lines lines = sectionPage(page, "MODE DATA:");
  append(lines,
         {separator, "     MODE   MODE     TRANSMIT" + sp(12) + "RECEIVE" + sp(14) + "BUSY" + sp(4),
          "      NO.   NAME     FREQ(MHz)" + sp(11) + "FREQ(MHz)" + sp(10) + "MODE L.O." + sp(1),
          separator});
  for (int m = first; m <= last; ++m) lines.push_back(modeRow(m, modeName(m)));
  lines.push_back(separator);
  return lines;
}

// Zone B has no row between A and C, so a report that lettered its rows in sequence would fail
// here.
Lines zoneSummaryPage(int page) {
  const std::string separator = sp(11) + rule('=', 57);
  Lines lines = sectionPage(page, "ZONE DATA:");
  append(lines, {
                    sp(33) + "OMIT USER PROGRAMMING OF:",
                    sp(32) + "---------------------------",
                    sp(21) + "ZONE         MODE    SCAN               DISABLE",
                    sp(11) + "ZONE      NAME         LIST    LIST   PRIORITIES   SCAN",
                    separator,
                    sp(13) + "A      NORTH          NO      YES       NO        YES",
                    sp(13) + "C      SOUTH          YES     YES       YES       NO ",
                    separator,
                });
  return lines;
}

// A zone page of 56 modes: two column groups; the second ends in row 16
// and is closed in row 17, the first is closed under row 40.
struct ZoneMember {
  int mode;
  const char* scanType;  // as shown, right-aligned in 3
};

// With `allIn` every mode is a member and `in` only supplies scan types. Without it, only the
// modes listed in `in` are members, and an empty scan type leaves the type column blank.
Lines zonePage(int page, char letter, const std::string& name, const std::vector<ZoneMember>& in,
               bool allIn) {
  const std::string cellRule = rule('=', 16);
  Lines lines = sectionPage(page, "ZONE DATA:");
  lines.push_back(std::string("     ZONE: ") + letter + "             ZONE NAME: " + name);
  lines.emplace_back("");
  for (const std::string& cell :
       {cellRule, std::string("MODE   IN   SCAN"), std::string(" NO.  ZONE  TYPE"), cellRule})
    lines.push_back(sp(2) + sp(3) + cell + sp(3) + cell);
  // A cell is 16 characters, as wide as cellRule: number 3, gap 4, membership 3, gap 2, type 3,
  // gap 1. Mode 1 of zone A gives "  1    YES   X1 ".
  auto cell = [&](int m) {
    bool member = allIn;
    std::string scan;
    for (const ZoneMember& z : in) {
      if (z.mode == m) {
        member = true;
        scan = z.scanType;
      }
    }
    return number3(m) + sp(4) + (member ? "YES" : sp(3)) + sp(2) +
           sp(3 - static_cast<int>(scan.size())) + scan + sp(1);
  };
  for (int r = 1; r <= 40; ++r) {
    std::string line = sp(2) + sp(3) + cell(r);
    // Rows 1 to 16 carry modes 41 to 56 on the right. In row 17 the sum is 57, so no cell is added
    // and the closing rule takes its place.
    if (r + 40 <= 56) line += sp(3) + cell(r + 40);
    if (r == 17) line += sp(3) + cellRule;
    lines.push_back(line);
  }
  lines.push_back(sp(2) + sp(3) + cellRule);
  return lines;
}

// The page numbers are passed by hand and must run on from section to section: options and tune-up
// on 1, modes on 2 and 3, zones on 4 to 6, the selectable tables on 7 and 8, ANI on 9 and the rest
// on 10.
Lines expectedReport() {
  Lines lines = header(1);
  append(lines, {"",
                 "     OPTIONS:",
                 "     --------",
                 "",
                 "     OPT02  Omit alert tone",
                 "     OPT06  Non-standard time-out-timer: 90 seconds",
                 "     OPT09  Operator selectable scan",
                 "     OPT11  Two level priority",
                 "     OPT13  Operator selectable CT/DCS",
                 "     OPT14  Busy mode lockout",
                 "     OPT16  Operator selectable singletone",
                 "     OPT19  Singletone with non-standard duration: 0.25 seconds",
                 "     OPT20  ANI-1200 unit identification",
                 "",
                 "",
                 "     RECEIVER FRONT END TUNE-UP FREQUENCIES:",
                 "     ---------------------------------------",
                 "",
                 "     Tune input filter at 150.3 MHz.",
                 "     Tune  low  filter at 150.1 MHz."});
  append(lines, modePage(2, 1, 40));
  append(lines, modePage(3, 41, 56));
  append(lines, zoneSummaryPage(4));
  append(lines, zonePage(5, 'A', "NORTH", {{1, "X1"}, {2, "R2"}, {3, "L"}, {4, "T"}}, true));
  // The members of zone C sit at the edges of the layout: 17 shares its row with the closing rule
  // of the right group, 41 opens that group and 56 ends it.
  append(lines, zonePage(6, 'C', "SOUTH", {{3, ""}, {17, ""}, {41, "R"}, {56, ""}}, false));

  const std::string codes = sp(22);
  append(lines, sectionPage(7, "SELECTABLE CT/DCS DATA:"));
  append(lines,
         {codes + rule('=', 35), codes + "  SEL.     TX      RX      SEL.",
          codes + " CT/DCS  CT/DCS  CT/DCS   CT/DCS", codes + "   NO.    CODE    CODE     NAME",
          codes + rule('=', 35), codes + "    1       1Z      1Z    POLICE  ",
          codes + "    2      023     CSQ    CODE 2  ",
          codes + "    3    112.3   112.3    CODE 3  ", codes + rule('=', 35)});

  const std::string tones = sp(23);
  append(lines, sectionPage(8, "SELECTABLE SINGLETONE DATA:"));
  append(lines, {tones + rule('=', 32), tones + " SINGLE    SINGLE     SINGLE",
                 tones + "  TONE      TONE       TONE", tones + "   NO.    FREQ (Hz)    NAME",
                 tones + rule('=', 32), tones + "    1       1200      YARD    ",
                 tones + "    2       2805      TONE 2  ", tones + rule('=', 32)});

  append(lines, sectionPage(9, "ANI SIGNALLING DATA:"));
  append(lines, {"     Unit ID number: 102 ", "     System delay time: 500 msec"});

  append(lines, sectionPage(10, "OTHER DATA:"));
  // The closing form feed is the last element with no empty one behind it, so the output must end
  // with the form feed itself and not with a line feed.
  append(lines, {"     Scan resume delay time on repeater (R) modes:   0.5 seconds",
                 "     Scan resume delay time on",
                 "        non-repeater and priority (X,T,1,2) modes:   2.0 seconds",
                 "     Proper CT/DCS detect on priority modes.",
                 "     Scan operation without hang-up function.", "\f"});
  return lines;
}

TEST(Report, FixtureCodeplugPrintsEveryPageAsLaidOut) {
  const auto session = test::reportFixture();
  test::MemoryPrinter printer;
  EXPECT_TRUE(printReport(printer, *session));
  EXPECT_TRUE(test::sameLines(test::printedLines(printer.bytes), expectedReport()));
}

TEST(Report, AsTextWithoutAPrinter) {
  const auto session = test::reportFixture();
  EXPECT_TRUE(test::sameLines(test::printedLines(reportText(*session)), expectedReport()));
}

// modeRow supplies the expected mode rows of the whole report, so it is itself held against a
// literal here, and the same row must then turn up among the printed lines.
TEST(Report, TheRowsOfAModePageHaveTheirColumnsWhereTheHeadingIs) {
  // One row typed out in full: number, name, both frequencies, busy.
  EXPECT_EQ(modeRow(3, modeName(3)),
            "       3   MODE 3    155.5250            150.0250              YES       ");
  const auto session = test::reportFixture();
  test::MemoryPrinter printer;
  printReport(printer, *session);
  const Lines printed = test::printedLines(printer.bytes);
  EXPECT_NE(std::find(printed.begin(), printed.end(), modeRow(3, modeName(3))), printed.end());
}

TEST(Report, NothingOfTheSessionChanges) {
  const auto session = test::reportFixture();
  // A second fixture serves as the untouched state to compare with, which works only while
  // reportFixture builds equal sessions on each call.
  const auto before = test::reportFixture();
  test::MemoryPrinter printer;
  printReport(printer, *session);
  EXPECT_EQ(session->image.internal, before->image.internal);
  EXPECT_EQ(session->image.description, before->image.description);
  EXPECT_EQ(session->options, before->options);
}

}  // namespace
}  // namespace qtr
