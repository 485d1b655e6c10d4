// The parts of the codeplug report that depend on the options and on the
// counts: which pages are printed, the option lines, the columns of the
// mode table, the zone summary and the column groups of a zone page, and
// where the report asks whether to stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "print/list_tables.h"
#include "print/option_lines.h"
#include "print/page_header.h"
#include "print/report.h"
#include "print/report_fixture.h"
#include "print/report_lines.h"
#include "print/signalling_data.h"
#include "print/zone_tables.h"
#include "support/codeplug_builder.h"
#include "support/scripted_terminal.h"

namespace qtr {
namespace {

using Lines = std::vector<std::string>;
using test::blanksOf;

// Expected lines are spelled as sums of blank runs and words, so each column's start can be
// counted from the source instead of from long strings of blanks.
std::string sp(int n) {
  return blanksOf(n);
}
std::string rule(char c, int n) {
  return std::string(static_cast<size_t>(n), c);
}

// Prints into memory and splits the bytes into lines, form feeds included, so tests can compare
// whole lines. The result of printReport is dropped here; a test that needs it calls printReport
// itself. No beginJob or endJob is sent, so the lines are the report's own.
Lines reportOf(const CodeplugSession& s, const CancelCheck& cancel = {}) {
  test::MemoryPrinter printer;
  printReport(printer, s, cancel);
  return test::printedLines(printer.bytes);
}

// The section titles of a report in order: every line with a line of
// dashes of its own length under it.
Lines titles(const Lines& lines) {
  Lines found;
  // Written as i + 1 < size() because the size is unsigned: size() - 1 would wrap to a huge number
  // for an empty list, and the body reads the line after i.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& t = lines[i];
    // The 5 is the left margin. "     OPTIONS:" is 13 characters long, so the next line must be 5
    // blanks and 8 dashes. The check for more than 5 characters comes first, because it keeps the
    // dash count positive and the substr below in range.
    if (t.size() > 5 && lines[i + 1] == sp(5) + rule('-', static_cast<int>(t.size()) - 5))
      found.push_back(t.substr(5));
  }
  return found;
}

// Compares whole lines, trailing blanks included, so a row with the right words but the wrong
// padding does not count as present.
bool contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// One option setting and the pages it adds. The name becomes part of the test's name, so it may
// hold letters and digits but no blanks or dashes. The setter is a plain function pointer, which a
// lambda converts to only while it captures nothing.
struct SectionCase {
  const char* name;
  void (*set)(OptionSet&);
  Lines extraTitles;  // after the zone pages
};

class ReportSections : public ::testing::TestWithParam<SectionCase> {};

// Compares the full ordered list of titles, so a page that is missing, printed twice or moved
// fails as surely as a wrong one. The fixture's 56 modes fill two mode pages, and the three zone
// titles are the summary and one page for each of its two zones with modes.
TEST_P(ReportSections, PagesForTheListsAppearExactlyWithTheirOptions) {
  auto s = test::reportFixture();
  // The fixture comes with options of its own that print list pages; they are cleared so that the
  // case's setter alone decides which pages follow the zones.
  s->options = OptionSet{};
  GetParam().set(s->options);
  Lines expected = {"OPTIONS:",   "RECEIVER FRONT END TUNE-UP FREQUENCIES:",
                    "MODE DATA:", "MODE DATA:",
                    "ZONE DATA:", "ZONE DATA:",
                    "ZONE DATA:"};
  expected.insert(expected.end(), GetParam().extraTitles.begin(), GetParam().extraTitles.end());
  EXPECT_EQ(titles(reportOf(*s)), expected);
}

// OPT17 and OPT18 lead to the same page, as do OPT20 and OPT21. OptionsWithoutPages guards against
// pages for options that change just lines or columns, and All fixes the order in which the list
// pages follow each other.
INSTANTIATE_TEST_SUITE_P(
    Options, ReportSections,
    ::testing::Values(
        SectionCase{"None", [](OptionSet&) {}, {}},
        SectionCase{
            "SelectableCodes", [](OptionSet& o) { o.OPT13 = true; }, {"SELECTABLE CT/DCS DATA:"}},
        SectionCase{"SelectableTones",
                    [](OptionSet& o) { o.OPT16 = true; },
                    {"SELECTABLE SINGLETONE DATA:"}},
        SectionCase{
            "DualSingletone", [](OptionSet& o) { o.OPT17 = true; }, {"DUAL SINGLETONE DATA:"}},
        SectionCase{"Railroad", [](OptionSet& o) { o.OPT18 = true; }, {"DUAL SINGLETONE DATA:"}},
        SectionCase{"Ani1200", [](OptionSet& o) { o.OPT20 = true; }, {"ANI SIGNALLING DATA:"}},
        SectionCase{"Ani600", [](OptionSet& o) { o.OPT21 = true; }, {"ANI SIGNALLING DATA:"}},
        SectionCase{"Scan", [](OptionSet& o) { o.OPT09 = true; }, {"OTHER DATA:"}},
        SectionCase{
            "OptionsWithoutPages",
            [](OptionSet& o) { o.OPT01 = o.OPT11 = o.OPT14 = o.OPT15 = o.OPT22 = o.OPT25 = true; },
            {}},
        SectionCase{"All",
                    [](OptionSet& o) { o.OPT09 = o.OPT13 = o.OPT16 = o.OPT17 = o.OPT20 = true; },
                    {"SELECTABLE CT/DCS DATA:", "SELECTABLE SINGLETONE DATA:",
                     "DUAL SINGLETONE DATA:", "ANI SIGNALLING DATA:", "OTHER DATA:"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportSections, EveryPageHasItsHeaderAndTheNextNumber) {
  auto s = test::reportFixture();
  const Lines lines = reportOf(*s);
  int pages = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The title line is the second line of a page's header, so the line before it tells how the
    // page began: blank on page 1, and on later pages the form feed that ended the page before.
    if (lines[i].find("KESTRAVO QTR5500 RADIO CODEPLUG DATA") == std::string::npos) continue;
    ++pages;
    // The cut at 56 drops 20 blanks and the 36 characters of the title. What is left must be 15
    // blanks and the number, with nothing after it.
    EXPECT_EQ(lines[i].substr(56), "               Page " + std::to_string(pages));
    // Stops the test if the title is the very first line, where i - 1 would wrap round and index
    // far outside the list.
    ASSERT_GE(i, 1u);
    EXPECT_EQ(lines[i - 1], pages == 1 ? "" : "\f") << "page " << pages;
  }
  // One page for options and tune-up, two of modes, the zone summary, two zone pages and four list
  // pages make 10.
  EXPECT_EQ(pages, 10);
  EXPECT_EQ(lines.back(), "\f");
}

TEST(ReportSections, ZonesWithoutModesHaveNoRowAndNoPage) {
  auto s = test::reportFixture();
  const Lines lines = reportOf(*s);
  // A and C are left out of the string because they are the fixture's zones with modes.
  for (char letter : std::string("BDEFGH"))
    EXPECT_FALSE(contains(
        lines, std::string("     ZONE: ") + letter + "             ZONE NAME: ZONE " + letter));
  // Keeps the loop above honest: if the layout of this line changed, the lines looked for there
  // would be absent for the wrong reason, and this check would fail.
  EXPECT_TRUE(contains(lines, "     ZONE: A             ZONE NAME: NORTH"));
  // A mode byte with only a scan type of its own counts as a mode of the zone.
  s->working.zone(2).modeByte(9) = ZoneEntry::kExplicitScanType | 1;
  EXPECT_TRUE(contains(reportOf(*s), "     ZONE: B             ZONE NAME: ZONE B"));
}

// Mode pages hold 40 rows, so 128 modes end their pages at 40, 80, 120 and 128. A zone page puts
// the same modes side by side in groups of 40: 1 to 40, 41 to 80, 81 to 120 and 121 to 128.
TEST(ReportSections, A128ModeRadioHasFourModePagesAndZonePagesOfFourGroups) {
  CodeplugSession s;
  testing::buildCodeplug(s, {MemoryClass::class1, 128, 24, 0, 0, false, 7, false});
  s.model.model = 2;
  s.model.range = 4;
  const Lines lines = reportOf(s);
  const Lines found = titles(lines);
  EXPECT_EQ(std::count(found.begin(), found.end(), "MODE DATA:"), 4);
  const std::string separator = sp(5) + rule('=', 75);
  for (const char* last : {"      40 ", "      80 ", "     120 ", "     128 "}) {
    // The prefix alone is not unique, since row 40 of a zone page also starts with six blanks and
    // "40 ". The search takes the first match, and the mode pages are printed before the zone
    // pages, so it lands in the mode table.
    const auto row = std::find_if(lines.begin(), lines.end(),
                                  [&](const std::string& l) { return l.rfind(last, 0) == 0; });
    ASSERT_NE(row, lines.end()) << last;
    EXPECT_EQ(*(row + 1), separator) << last;
  }
  // Every zone with modes has a page whose heading has four column groups.
  int zonePages = 0;
  // The number of zones with modes is taken from the built codeplug instead of being written down,
  // so the test holds however the builder spreads the modes over the 24 zones.
  for (int z = 1; z <= 24; ++z) zonePages += zoneHasModes(s.working.zone(z), 128) ? 1 : 0;
  EXPECT_GT(zonePages, 0);
  // The extra 1 is the zone summary, which has the same title as the zone pages.
  EXPECT_EQ(std::count(found.begin(), found.end(), "ZONE DATA:"), 1 + zonePages);
  // The scan type column depends on the options the builder set, so both forms of the heading are
  // counted and added. Each cell is 16 characters wide in either form: without TYPE, six blanks
  // fill its place.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       sp(2) + sp(3) + " NO.  ZONE  TYPE" + sp(3) + " NO.  ZONE  TYPE" + sp(3) +
                           " NO.  ZONE  TYPE" + sp(3) + " NO.  ZONE  TYPE") +
                std::count(lines.begin(), lines.end(),
                           sp(2) + sp(3) + " NO.  ZONE" + sp(6) + sp(3) + " NO.  ZONE" + sp(6) +
                               sp(3) + " NO.  ZONE" + sp(6) + sp(3) + " NO.  ZONE" + sp(6)),
            zonePages);
}

// Without modes the mode pages and zone pages go, but the zone summary stays, which is why one
// zone title is still expected.
TEST(ReportSections, NoModesNoModePageAndNoZonePages) {
  auto s = test::reportFixture();
  setModeCount(s->image, 0);
  s->options = OptionSet{};
  EXPECT_EQ(titles(reportOf(*s)),
            (Lines{"OPTIONS:", "RECEIVER FRONT END TUNE-UP FREQUENCIES:", "ZONE DATA:"}));
}

// A frequency of 0.0 stands for a filter that needs no line. With one of four set, the line comes
// right after the title, its dashes and a blank line, and the form feed right after that, so the
// other three left neither text nor gaps.
TEST(ReportSections, TuneUpLinesOnlyForFiltersThatNeedTuning) {
  auto s = test::reportFixture();
  s->tuneUp = TuneUpSet{0.0, 0.0, 162.3, 0.0};
  const Lines lines = reportOf(*s);
  const auto title =
      std::find(lines.begin(), lines.end(), "     RECEIVER FRONT END TUNE-UP FREQUENCIES:");
  ASSERT_NE(title, lines.end());
  EXPECT_EQ(*(title + 3), "     Tune  high filter at 162.3 MHz.");
  EXPECT_EQ(*(title + 4), "\f");
  // With all four at zero the title is still printed, followed by its dashes, one blank line and
  // the form feed.
  s->tuneUp = TuneUpSet{};
  const Lines none = reportOf(*s);
  const auto noneTitle =
      std::find(none.begin(), none.end(), "     RECEIVER FRONT END TUNE-UP FREQUENCIES:");
  ASSERT_NE(noneTitle, none.end());
  EXPECT_EQ(*(noneTitle + 2), "");
  EXPECT_EQ(*(noneTitle + 3), "\f");  // the mode page follows at once
}

struct OptionLinesCase {
  const char* name;
  void (*set)(OptionSet&);
  Lines lines;
};

class OptionLines : public ::testing::TestWithParam<OptionLinesCase> {};

// Lists are compared whole, so the Standard case also checks that a default OptionSet has a
// standard timer and duration: any other value would add a line.
TEST_P(OptionLines, OneLinePerOptionInTheOrderOfTheOptionsScreen) {
  OptionSet o;
  GetParam().set(o);
  EXPECT_EQ(optionLines(o), GetParam().lines);
}

// OPT05 and OPT06 both come from timeOutTimer: 0 prints the first, another non-standard value the
// second, so they can't appear together. Durations sit on rounding edges, and a half goes up: 245
// ms is 0.245 s and prints as 0.25, where rounding to the even digit would give 0.24. At 490 the
// single decimal takes over and prints 0.5.
INSTANTIATE_TEST_SUITE_P(
    Values, OptionLines,
    ::testing::Values(
        OptionLinesCase{"Standard", [](OptionSet&) {}, {}},
        OptionLinesCase{"NoTimeOutTimer",
                        [](OptionSet& o) { o.timeOutTimer = 0; },
                        {"     OPT05   Omit time-out-timer"}},
        OptionLinesCase{"ShortTimeOutTimer",
                        [](OptionSet& o) { o.timeOutTimer = 30; },
                        {"     OPT06  Non-standard time-out-timer: 30 seconds"}},
        OptionLinesCase{"LongTimeOutTimer",
                        [](OptionSet& o) { o.timeOutTimer = 210; },
                        {"     OPT06  Non-standard time-out-timer: 210 seconds"}},
        // Below 490 ms in hundredths of a second, from there in tenths.
        OptionLinesCase{"Duration35",
                        [](OptionSet& o) { o.singletoneDuration = 35; },
                        {"     OPT19  Singletone with non-standard duration: 0.04 seconds"}},
        OptionLinesCase{"Duration245",
                        [](OptionSet& o) { o.singletoneDuration = 245; },
                        {"     OPT19  Singletone with non-standard duration: 0.25 seconds"}},
        OptionLinesCase{"Duration455",
                        [](OptionSet& o) { o.singletoneDuration = 455; },
                        {"     OPT19  Singletone with non-standard duration: 0.46 seconds"}},
        OptionLinesCase{"Duration490",
                        [](OptionSet& o) { o.singletoneDuration = 490; },
                        {"     OPT19  Singletone with non-standard duration: 0.5 seconds"}},
        OptionLinesCase{"Duration1505",
                        [](OptionSet& o) { o.singletoneDuration = 1505; },
                        {"     OPT19  Singletone with non-standard duration: 1.5 seconds"}},
        OptionLinesCase{"Duration5005",
                        [](OptionSet& o) { o.singletoneDuration = 5005; },
                        {"     OPT19  Singletone with non-standard duration: 5.0 seconds"}},
        OptionLinesCase{"Every",
                        [](OptionSet& o) {
                          // Filled by position: 28 flags, then timeOutTimer 0 and
                          // singletoneDuration 3010. OPT05, OPT06 and OPT19 have no flag, as their
                          // lines come from the two numbers. A flag added to OptionSet before
                          // those numbers would shift 0 and 3010 into the wrong members, so this
                          // list must grow with it.
                          o = OptionSet{true, true, true, true, true, true, true, true, true, true,
                                        true, true, true, true, true, true, true, true, true, true,
                                        true, true, true, true, true, true, true, true, 0,    3010};
                        },
                        {"     OPT01  Omit user programming from front panel",
                         "     OPT02  Omit alert tone",
                         "     OPT03  Disable lighting",
                         "     OPT04  Fast lock synthesizer",
                         "     OPT05   Omit time-out-timer",
                         "     OPT07  Base station operation",
                         "     OPT08  Ignition switch transmitter control",
                         "     OPT09  Operator selectable scan",
                         "     OPT10  Priority to follow mode selector",
                         "     OPT11  Two level priority",
                         "     OPT12  Omit spontaneous priority",
                         "     OPT13  Operator selectable CT/DCS",
                         "     OPT14  Busy mode lockout",
                         "     OPT15  Singletone to follow mode selector",
                         "     OPT16  Operator selectable singletone",
                         "     OPT17  Dual singletone",
                         "     OPT18  Railroad requirement",
                         "     OPT19  Singletone with non-standard duration: 3.0 seconds",
                         "     OPT20  ANI-1200 unit identification",
                         "     OPT21  ANI-600 unit identification",
                         "     OPT22  Emergency pushbutton on front panel",
                         "     OPT23  Emergency hidden pushbutton",
                         "     OPT24  56 mode, 8 zone operation",
                         "     OPT25  VSA encryption",
                         "     OPT26  VSA-EX encryption",
                         "     OPT27  VSB-EX encryption",
                         "     OPT28  DES encryption",
                         "     OPT29  DES-EX encryption",
                         "     OPT30  Dual code select",
                         "     OPT31  Proper code detect"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModeTable, CodeColumnsWithoutSelectableCodesAndSingletoneWhenItFollowsTheMode) {
  auto s = test::reportFixture();
  s->options = OptionSet{};
  // OPT15 is what brings the singletone column in. Mode 1 alone is sure to show a tone; modes 2
  // and 3 must show four blanks in its place, so their rows stay as long as the first.
  s->options.OPT15 = true;
  s->working.modeTone(1).setFrequency(2200);
  s->working.modeCode(2).setTxCode(0xF864);  // DCS 023
  const Lines lines = reportOf(*s);
  for (const std::string& line : {
           "     MODE   MODE     TRANSMIT     TX     RECEIVE      RX" + sp(14) + "SINGLETONE",
           "      NO.   NAME     FREQ(MHz)  CT/DCS   FREQ(MHz)  CT/DCS" + sp(12) + "FREQ  (Hz)",
           "       1   DISPATCH  155.5000     CSQ    150.0000      1Z" + sp(16) + "2200",
           "       2   TAC 2     155.5125     023    150.0125      1Z" + sp(16) + "    ",
           // Busy lockout is not shown without OPT14.
           "       3   MODE 3    155.5250     CSQ    150.0250      1Z" + sp(16) + "    ",
       })
    EXPECT_TRUE(contains(lines, line)) << "[" << line << "]";
}

TEST(ModeTable, FortyModesAPageEachBlockClosedBySeparator) {
  auto s = test::reportFixture();
  const Lines lines = reportOf(*s);
  const std::string separator = sp(5) + rule('=', 75);
  // Gives the index of the first line with this prefix, or lines.size() if there is none. The
  // callers include the mode's name, because rows on a zone page can start with the same blanks
  // and number.
  auto at = [&](const std::string& prefix) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(prefix, 0) == 0) return i;
    return lines.size();
  };
  const size_t row40 = at("      40   MODE 40");
  const size_t row41 = at("      41   MODE 41");
  const size_t row56 = at("      56   MODE 56");
  ASSERT_LT(row56, lines.size());
  EXPECT_EQ(lines[row40 + 1], separator);
  // After the last row come the separator, the form feed and then the next page's header. Modes 1
  // to 40 are on page 2, behind the options page, so the header that follows is for page 3.
  EXPECT_EQ(lines[row40 + 2], "\f");
  EXPECT_NE(lines[row40 + 3].find("Page 3"), std::string::npos);
  // The separator above row 41 is the last line of the heading, which is printed again on the
  // second mode page.
  EXPECT_EQ(lines[row41 - 1], separator);
  EXPECT_EQ(lines[row56 + 1], separator);
  EXPECT_EQ(lines[row56 + 2], "\f");
}

// The summary's heading and a row, for each way OPT01, OPT09 and OPT11 shape it.
struct SummaryCase {
  const char* name;
  bool opt01, opt09, opt11;
  Lines heading;  // the two lines above the heading lines, then heading lines B and C
  std::string row;
};

// Columns that an option removes are filled with blanks, so the ones to their right don't move. In
// each case with OPT09 the answer under DISABLE SCAN starts after 63 characters, whether or not
// the lists and priorities are shown.
class ZoneSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ZoneSummary, ColumnsFollowTheOptions) {
  const SummaryCase& c = GetParam();
  OptionSet o;
  o.OPT01 = c.opt01;
  o.OPT09 = c.opt09;
  o.OPT11 = c.opt11;
  Lines expected = c.heading;
  expected.push_back(sp(11) + rule('=', 57));
  EXPECT_EQ(zoneSummaryHeading(o), expected);
  ZoneEntry zone;
  zone.setName(Name{'R', 'E', 'G', 'I', 'O', 'N', ' ', '1'});
  // The flags say what is allowed, while the columns ask what is omitted or disabled, so a set bit
  // prints NO and a clear bit YES. Here that gives YES for the mode and scan lists and NO for
  // priorities and for disabled scan.
  zone.bytes[ZoneEntry::kFlagsA] = 0x01;  // operator selectable scan on: not disabled
  zone.bytes[ZoneEntry::kFlagsB] = 0x02;  // priorities programmable, mode and scan list not
  // The zone's number becomes its letter: 4 prints as D.
  EXPECT_EQ(zoneSummaryRow(zone, 4, o), c.row);
  EXPECT_EQ(zoneSummaryClosing(), sp(11) + rule('=', 57));
}

// Used by the cases with OPT01 off. With OPT01 on there is nothing left to list as omitted, and
// both lines are expected empty but still present, so the heading keeps its number of lines.
const std::string kOmitTitle = sp(33) + "OMIT USER PROGRAMMING OF:";
const std::string kOmitRule = sp(32) + rule('-', 27);

INSTANTIATE_TEST_SUITE_P(
    Options, ZoneSummary,
    ::testing::Values(
        SummaryCase{"Plain",
                    false,
                    false,
                    false,
                    {kOmitTitle, kOmitRule, sp(21) + "ZONE" + sp(9) + "MODE" + sp(8),
                     sp(11) + "ZONE      NAME" + sp(9) + "LIST" + sp(21)},
                    sp(13) + "D" + sp(6) + "REGION 1" + sp(7) + "YES" + sp(18)},
        SummaryCase{
            "Scan",
            false,
            true,
            false,
            {kOmitTitle, kOmitRule,
             sp(21) + "ZONE" + sp(9) + "MODE" + sp(4) + "SCAN" + sp(15) + "DISABLE",
             sp(11) + "ZONE      NAME" + sp(9) + "LIST" + sp(4) + "LIST" + sp(13) + sp(3) + "SCAN"},
            sp(13) + "D" + sp(6) + "REGION 1" + sp(7) + "YES" + sp(5) + "YES" + sp(10) + sp(7) +
                "NO "},
        SummaryCase{"ScanAndPriorities",
                    false,
                    true,
                    true,
                    {kOmitTitle, kOmitRule,
                     sp(21) + "ZONE" + sp(9) + "MODE" + sp(4) + "SCAN" + sp(15) + "DISABLE",
                     sp(11) + "ZONE      NAME" + sp(9) + "LIST" + sp(4) + "LIST" + sp(3) +
                         "PRIORITIES" + sp(3) + "SCAN"},
                    sp(13) + "D" + sp(6) + "REGION 1" + sp(7) + "YES" + sp(5) + "YES" + sp(7) +
                        "NO " + sp(7) + "NO "},
        SummaryCase{"NoUserProgramming",
                    true,
                    false,
                    true,
                    {"", "", sp(21) + "ZONE" + sp(21), sp(11) + "ZONE      NAME" + sp(34)},
                    sp(13) + "D" + sp(6) + "REGION 1" + sp(28)},
        SummaryCase{"NoUserProgrammingWithScan",
                    true,
                    true,
                    false,
                    {"", "", sp(21) + "ZONE" + sp(21) + sp(15) + "DISABLE",
                     sp(11) + "ZONE      NAME" + sp(34) + sp(3) + "SCAN"},
                    sp(13) + "D" + sp(6) + "REGION 1" + sp(28) + sp(7) + "NO "}),
    [](const auto& info) { return std::string(info.param.name); });

// A zone page's line read as its column groups: the mode number of each
// cell, "=" for a separator under a group.
Lines groupsOf(const std::string& line) {
  Lines groups;
  // After a margin of 2, each group takes 19 characters: a gap of 3 and a cell of 16. A shorter
  // rest at the end is ignored here, which is why the test that uses this function checks the
  // line's length as well.
  for (size_t at = 2; at + 19 <= line.size(); at += 19) {
    const std::string piece = line.substr(at, 19);
    // stoi skips the leading blanks and stops at the first character that is no digit, so "     41
    // YES   " reads as 41. A cell with neither a number nor a separator makes it throw, which
    // fails the test.
    groups.push_back(piece == sp(3) + rule('=', 16) ? "=" : std::to_string(std::stoi(piece)));
  }
  return groups;
}

struct GroupCase {
  int modes;
  int row;  // 0 for the closing line
  Lines groups;
};

class ZoneColumnGroups : public ::testing::TestWithParam<GroupCase> {};

// Row r shows modes r, r + 40, r + 80 and r + 120 as far as they exist. A group that has run out
// gets a separator in the next row and nothing after that: with 41 modes, row 1 shows 1 and 41,
// row 2 shows 2 and "=", and row 3 just 3.
TEST_P(ZoneColumnGroups, RowsShowTheirModesAndCloseEndedGroups) {
  const GroupCase& c = GetParam();
  ZoneEntry zone;
  OptionSet o;
  const std::string line =
      c.row == 0 ? zoneTableClosing(c.modes) : zoneTableRow(zone, c.row, c.modes, o);
  // Makes sure there are no blanks where a closed group used to be: four groups give 78
  // characters, three give 59.
  EXPECT_EQ(line.size(), 2 + 19 * c.groups.size()) << "[" << line << "]";
  EXPECT_EQ(groupsOf(line), c.groups) << "[" << line << "]";
}

// The counts sit on both sides of a new group. Groups filled to row 40 are closed by the closing
// line, so 80 modes give it two separators. With 121 or 128 the short fourth group was closed in
// row 2 or row 9, and the closing line has three.
INSTANTIATE_TEST_SUITE_P(
    Counts, ZoneColumnGroups,
    ::testing::Values(
        GroupCase{1, 1, {"1"}}, GroupCase{1, 0, {"="}}, GroupCase{40, 40, {"40"}},
        GroupCase{40, 0, {"="}}, GroupCase{41, 1, {"1", "41"}}, GroupCase{41, 2, {"2", "="}},
        GroupCase{41, 3, {"3"}}, GroupCase{41, 0, {"="}}, GroupCase{56, 16, {"16", "56"}},
        GroupCase{56, 17, {"17", "="}}, GroupCase{56, 0, {"="}}, GroupCase{80, 40, {"40", "80"}},
        GroupCase{80, 0, {"=", "="}}, GroupCase{121, 1, {"1", "41", "81", "121"}},
        GroupCase{121, 2, {"2", "42", "82", "="}}, GroupCase{121, 0, {"=", "=", "="}},
        GroupCase{128, 8, {"8", "48", "88", "128"}}, GroupCase{128, 9, {"9", "49", "89", "="}},
        GroupCase{128, 40, {"40", "80", "120"}}, GroupCase{128, 0, {"=", "=", "="}}));

TEST(ZoneTable, HeadingHasOneCellHeadingPerGroupOfTheFirstRow) {
  ZoneEntry zone;
  zone.setName(Name{'N', 'O', 'R', 'T', 'H', ' ', ' ', ' '});
  OptionSet o;
  const std::string cells3 = sp(3) + rule('=', 16);
  // With 100 modes the first row shows 1, 41 and 81, so three cell headings are expected. Zone
  // number 2 prints as B, and the blanks that pad the name to 8 characters are dropped.
  const Lines heading = zoneTableHeading(zone, 2, 100, o);
  EXPECT_EQ(heading, (Lines{"     ZONE DATA:", "     ----------", "",
                            "     ZONE: B             ZONE NAME: NORTH", "",
                            sp(2) + cells3 + cells3 + cells3,
                            sp(2) + (sp(3) + "MODE   IN" + sp(7)) + (sp(3) + "MODE   IN" + sp(7)) +
                                (sp(3) + "MODE   IN" + sp(7)),
                            sp(2) + (sp(3) + " NO.  ZONE" + sp(6)) +
                                (sp(3) + " NO.  ZONE" + sp(6)) + (sp(3) + " NO.  ZONE" + sp(6)),
                            sp(2) + cells3 + cells3 + cells3}));
}

// Each cell keeps its 16 characters whether or not scan is on, so the groups line up. In T2, the T
// is the scan type held in the mode byte and the 2 appears because the zone's second priority is
// mode 7, the mode of this row.
TEST(ZoneTable, CellShowsMembershipAndWithScanTheScanType) {
  ZoneEntry zone;
  zone.modeByte(7) = ZoneEntry::kInZone | ZoneEntry::kExplicitScanType | 2;  // T
  zone.bytes[ZoneEntry::kPriority2] = 7;
  zone.modeByte(8) = 0;  // not in the zone, not scanned
  OptionSet o;
  EXPECT_EQ(zoneTableRow(zone, 7, 8, o), sp(5) + "  7    YES" + sp(6));
  EXPECT_EQ(zoneTableRow(zone, 8, 8, o), sp(5) + "  8" + sp(13));
  o.OPT09 = true;
  EXPECT_EQ(zoneTableRow(zone, 7, 8, o), sp(5) + "  7    YES   T2 ");
  EXPECT_EQ(zoneTableRow(zone, 8, 8, o), sp(5) + "  8" + sp(9) + "  L ");
}

// The pair is the first two entries of the mode tones. An empty second entry still gets its row,
// with 11 blanks where the gap and the frequency would be.
TEST(ListPages, DualSingletonePairWithAnEmptyEntry) {
  auto s = test::reportFixture();
  s->working.modeTone(1).setFrequency(1000);
  s->working.modeTone(2) = ToneEntry{};
  const std::string in = sp(29);
  EXPECT_EQ(dualSingletonePage(s->working),
            (Lines{"     DUAL SINGLETONE DATA:", "     ---------------------", "",
                   in + rule('=', 20), in + " SINGLE    SINGLE", in + "  TONE      TONE",
                   in + "   NO.    FREQ (Hz)", in + rule('=', 20), in + "    1       1000",
                   in + "    2" + sp(11), in + rule('=', 20)}));
}

TEST(ListPages, EmptyListsHaveTheirTableWithoutRows) {
  WorkingCodeplug w;
  const Lines codes = selectableCodePage(w, 0);
  ASSERT_EQ(codes.size(), 3u + 6u);
  EXPECT_EQ(codes[7], sp(22) + rule('=', 35));
  EXPECT_EQ(codes[8], sp(22) + rule('=', 35));
  EXPECT_EQ(selectableTonePage(w, 0).size(), 3u + 6u);
}

// The ID is two bytes, high byte first: AB and CD print as ABCD. The delay is the low half of its
// byte in steps of 100 ms, so 0x0F is 15 steps, or 1500 msec.
TEST(SignallingPages, UnitIdInHexadecimalAndSystemDelayInMilliseconds) {
  CodeplugImage image;
  image.internal[0x56] = 0xAB;
  image.internal[0x57] = 0xCD;
  image.internal[0x50] = 0x0F;
  EXPECT_EQ(aniPage(image),
            (Lines{"     ANI SIGNALLING DATA:", "     --------------------", "",
                   "     Unit ID number: ABCD", "     System delay time: 1500 msec"}));
  image.internal[0x56] = image.internal[0x57] = 0;
  image.internal[0x50] = 0xF0;  // the high half is not the delay
  // Leading zeros are not printed; the number starts at the left and is filled with blanks to four
  // characters.
  EXPECT_EQ(aniPage(image)[3], "     Unit ID number: 0   ");
  EXPECT_EQ(aniPage(image)[4], "     System delay time: 0 msec");
}

// The delay words count units of 4 ms: 137 is 548 ms and prints as 0.5, while 138 is 552 ms and
// prints as 0.6. The value 60000 also checks that the word is read as unsigned, since as a signed
// 16-bit number it would be negative.
TEST(SignallingPages, OtherDataDelaysRoundToATenthAndTheSettingsNeedTheirOptions) {
  CodeplugImage image;
  writeWord(image.internal.data(), InternalMap::kScanResumeRepeater, 137);  // 0.548 s
  writeWord(image.internal.data(), InternalMap::kScanResumeDelay, 60000);   // 240 s
  image.internal[InternalMap::kDetectBits] = 0x08;
  OptionSet o;
  // The detect bit is already set here, yet no line for it is expected, because OPT11 is still
  // off.
  const Lines plain = otherDataPage(image, o);
  EXPECT_EQ(plain, (Lines{"     OTHER DATA:", "     -----------", "",
                          "     Scan resume delay time on repeater (R) modes:   0.5 seconds",
                          "     Scan resume delay time on",
                          "        non-repeater and priority (X,T,1,2) modes: 240.0 seconds"}));
  writeWord(image.internal.data(), InternalMap::kScanResumeRepeater, 138);  // 0.552 s
  o.OPT11 = true;
  const Lines detect = otherDataPage(image, o);
  ASSERT_EQ(detect.size(), 7u);
  EXPECT_EQ(detect[3], "     Scan resume delay time on repeater (R) modes:   0.6 seconds");
  EXPECT_EQ(detect[6], "     Proper CT/DCS detect on priority modes.");
  image.internal[InternalMap::kDetectBits] = 0x04;  // the setting's "no"
  EXPECT_EQ(otherDataPage(image, o).size(), 6u);
}

// Feeds the header values that no valid codeplug would give. A model or range that can't be found
// prints INVALID, and a missing archive name leaves its label with nothing behind it, so the
// header keeps its 10 lines.
TEST(PageHeader, UnknownModelAndRangeAndADescriptionFromOutside) {
  auto s = test::reportFixture();
  s->model.model = kInvalidSelection;
  s->model.range = 0;
  s->archiveName.clear();
  // A description with control bytes and without a terminator: the
  // printer gets blanks for them and no more than 78 characters.
  s->image.description.fill('D');
  s->image.description[3] = '\x1B';
  s->image.description[4] = '\f';
  const Lines header = pageHeader(*s, 12);
  EXPECT_EQ(header[1], sp(20) + "KESTRAVO QTR5500 RADIO CODEPLUG DATA" + sp(15) + "Page 12");
  // Three D, two blanks for the control bytes and 73 D make 78 characters. With the label's 24 the
  // line has 102, so pageHeader itself does not cut at column 80; that limit holds for the printed
  // report.
  EXPECT_EQ(header[4], "     Radio description: DDD  " + rule('D', 73));
  EXPECT_EQ(header[5], "     Archive disk file: ");
  EXPECT_EQ(header[6], "     Model: INVALID");
  EXPECT_EQ(header[7], "     Frequency range: INVALID");
  EXPECT_EQ(header.size(), 10u);
}

TEST(PageHeader, LongModelDescriptionIsNotCut) {
  auto s = test::reportFixture();
  s->model.model = 11;
  s->model.range = 1;
  const Lines header = pageHeader(*s, 1);
  EXPECT_EQ(header[6], "     Model: QTR-TVX128-A00    128 MODE, 24 ZONE VHF TRUNK MOUNT DIGITAL");
  EXPECT_EQ(header[7], "     Frequency range: 136-162 MHz");
}

// A cancel check that says stop at its n-th question, counting them.
struct StopAt {
  // The first question counts as 1, so n = 1 stops at once. The count lives with the caller,
  // behind a pointer, so it survives copies of this object and can change inside a const call; the
  // caller's int must outlive the report.
  int n;
  int* asked;
  bool operator()() const { return ++*asked >= n; }
};

TEST(ReportCancel, AskedBeforeThePageHeaderTheTuneUpEveryModeAndZoneRowAndEveryListPage) {
  auto s = test::reportFixture();
  int asked = 0;
  // The limit is far above the number of questions, so the report runs to its end and the count
  // covers all of it.
  reportOf(*s, StopAt{1000000, &asked});
  // 1 before page 1, 1 before the tune-up, 56 modes, 1 before the zone
  // summary, 40 rows of each of the two zone pages, 4 list pages.
  EXPECT_EQ(asked, 1 + 1 + 56 + 1 + 80 + 4);
}

TEST(ReportCancel, StopSendsTheCancelByteAndOneFormFeedAndAsksNoMore) {
  auto s = test::reportFixture();
  struct Case {
    int stopAt;
    size_t lastLineBefore;  // lines of the report kept before the cancel
  };
  const Lines whole = reportOf(*s);
  // Page 1 is 23 lines with the options and 7 more with the tune-up; a
  // mode page starts with 18 lines above its rows.
  for (const Case c : {Case{1, 0}, Case{2, 23}, Case{3, 23 + 7}, Case{20, 23 + 7 + 18 + 17}}) {
    test::MemoryPrinter printer;
    int asked = 0;
    EXPECT_FALSE(printReport(printer, *s, StopAt{c.stopAt, &asked}));
    EXPECT_EQ(asked, c.stopAt);
    // Needed before the next check, where size() - 2 would wrap round for shorter output.
    ASSERT_GE(printer.bytes.size(), 2u);
    EXPECT_EQ(printer.bytes.substr(printer.bytes.size() - 2), "\x18\f") << c.stopAt;
    EXPECT_EQ(std::count(printer.bytes.begin(), printer.bytes.end(), '\x18'), 1);
    const Lines printed = test::printedLines(printer.bytes);
    // The cancel byte and its form feed form one line of their own, hence the 1 added. For a stop
    // at the first question that line is the entire output.
    ASSERT_EQ(printed.size(), c.lastLineBefore + 1) << c.stopAt;
    EXPECT_EQ(printed.back(), "\x18\f");
    for (size_t i = 0; i < c.lastLineBefore; ++i) EXPECT_EQ(printed[i], whole[i]) << i;
  }
}

}  // namespace
}  // namespace qtr
