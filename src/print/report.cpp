/*
 * Prints the codeplug report page by page through a print job, and can also collect it as a
 * string. printReport fixes the counts once, lets printBody run the sections in order, and closes
 * with a form feed and a flush. The sections share one Report, whose page number moves on only in
 * newPage. A cancelled job is passed up as false, which skips all later sections but not the
 * closing form feed.
 */
#include "print/report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "print/list_tables.h"
#include "print/mode_table.h"
#include "print/option_lines.h"
#include "print/page_header.h"
#include "print/signalling_data.h"
#include "print/text_format.h"
#include "print/zone_tables.h"
#include "rules/number_text.h"

namespace qtr {

namespace {

// The counts of the internal EEPROM, kept within what the working copy holds.
struct ReportCounts {
  int modes;
  int zones;
  int selectableCodes;
  int selectableTones;
};

// The two list counts are clamped here because they come straight from the image and are later
// used to walk lists of at most kMaxSelectable entries.
ReportCounts reportCounts(const CodeplugImage& image) {
  const CodeplugCounts c = countsOf(image);
  return {modesInUse(image), zonesInUse(image), std::clamp(c.selectableCodes, 0, kMaxSelectable),
          std::clamp(c.selectableTones, 0, kMaxSelectable)};
}

struct Report {
  PrintJob job;
  const CodeplugSession& s;
  ReportCounts counts;
  int page = 0;  // the page being printed, from 1
};

void printLines(Report& r, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) printLine(r.job, line);
}

void newPage(Report& r) {
  // The form feed goes before each page but the first, so no empty sheet comes out at the start;
  // the last page gets its own from printReport.
  if (r.page > 0) printerFormFeed(r.job.printer);
  ++r.page;
  printLines(r, pageHeader(r.s, r.page));
}

// A section that starts a page of its own: one more empty line under the
// header, then the section.
void sectionPage(Report& r, const std::vector<std::string>& section) {
  newPage(r);
  printLine(r.job, "");
  printLines(r, section);
}

void printOptions(Report& r) {
  printLine(r.job, "");
  printLines(r, sectionTitle("OPTIONS:"));
  printLines(r, optionLines(r.s.options));
}

void printTuneUp(Report& r) {
  printLine(r.job, "");
  printLine(r.job, "");
  printLines(r, sectionTitle("RECEIVER FRONT END TUNE-UP FREQUENCIES:"));
  const TuneUpSet& t = r.s.tuneUp;
  // A value of exactly 0.0 means there is no frequency to show, and its line is left out.
  if (t.input != 0.0)
    printLine(r.job, "     Tune input filter at " + fixedText(t.input, 1, 5) + " MHz.");
  if (t.low != 0.0)
    printLine(r.job, "     Tune  low  filter at " + fixedText(t.low, 1, 5) + " MHz.");
  if (t.high != 0.0)
    printLine(r.job, "     Tune  high filter at " + fixedText(t.high, 1, 5) + " MHz.");
}

bool printModes(Report& r) {
  const int count = r.counts.modes;
  for (int m = 1; m <= count; ++m) {
    if (checkCancel(r.job)) return false;
    // With 85 modes, pages start at modes 1, 41 and 81, and the closing separator follows modes
    // 40, 80 and 85. When the last mode also fills its page, the separator is still printed once.
    // With no modes there is no page at all.
    if ((m - 1) % kModesPerPage == 0) {
      std::vector<std::string> top = sectionTitle("MODE DATA:");
      const auto heading = modeTableHeading(r.s.options);
      top.insert(top.end(), {modeTableSeparator(), heading[0], heading[1], modeTableSeparator()});
      sectionPage(r, top);
    }
    printLine(r.job, modeTableRow(r.s, m));
    if (m % kModesPerPage == 0 || m == count) printLine(r.job, modeTableSeparator());
  }
  return true;
}

void printZoneSummary(Report& r) {
  std::vector<std::string> summary = sectionTitle("ZONE DATA:");
  const std::vector<std::string> heading = zoneSummaryHeading(r.s.options);
  summary.insert(summary.end(), heading.begin(), heading.end());
  // The summary is collected in full before its page starts, so a cancel is noticed before or
  // after it, not between its rows.
  for (int z = 1; z <= r.counts.zones; ++z) {
    const ZoneEntry& zone = r.s.working.zone(z);
    if (zoneHasModes(zone, r.counts.modes)) summary.push_back(zoneSummaryRow(zone, z, r.s.options));
  }
  summary.push_back(zoneSummaryClosing());
  sectionPage(r, summary);
}

bool printZonePages(Report& r) {
  const int modes = r.counts.modes;
  for (int z = 1; z <= r.counts.zones; ++z) {
    const ZoneEntry& zone = r.s.working.zone(z);
    if (!zoneHasModes(zone, modes)) continue;
    sectionPage(r, zoneTableHeading(zone, z, modes, r.s.options));
    // With fewer than 40 modes the table ends at the last mode; with more, the further modes stand
    // beside these rows in the next column groups.
    for (int row = 1; row <= std::min(kZoneRowsPerPage, modes); ++row) {
      if (checkCancel(r.job)) return false;
      printLine(r.job, zoneTableRow(zone, row, modes, r.s.options));
    }
    printLine(r.job, zoneTableClosing(modes));
  }
  return true;
}

// A page printed only when the options give the radio what it shows.
bool optionalPage(Report& r, bool present, const std::vector<std::string>& page) {
  if (!present) return true;
  if (checkCancel(r.job)) return false;
  sectionPage(r, page);
  return true;
}

// Everything up to the closing form feed; false when cancelled.
bool printBody(Report& r) {
  const OptionSet& o = r.s.options;
  const WorkingCodeplug& w = r.s.working;
  if (checkCancel(r.job)) return false;
  newPage(r);
  printOptions(r);
  if (checkCancel(r.job)) return false;
  printTuneUp(r);
  if (!printModes(r)) return false;
  if (checkCancel(r.job)) return false;
  printZoneSummary(r);
  // The && chain keeps the page order and stops at the first false, so after a cancel the later
  // pages are not even built. A page's lines are built before optionalPage looks at its condition,
  // so the page functions also run for options that are off.
  return printZonePages(r) &&
         optionalPage(r, o.OPT13, selectableCodePage(w, r.counts.selectableCodes)) &&
         optionalPage(r, o.OPT16, selectableTonePage(w, r.counts.selectableTones)) &&
         optionalPage(r, o.OPT17 || o.OPT18, dualSingletonePage(w)) &&
         optionalPage(r, o.OPT20 || o.OPT21, aniPage(r.s.image)) &&
         optionalPage(r, o.OPT09, otherDataPage(r.s.image, o));
}

// The bytes of a print job, kept in memory.
class TextPrinter final : public Printer {
 public:
  uint8_t status() override { return 0x90; }
  std::string text;

 protected:
  // Takes all bytes at once and keeps reporting Printing, so checkCancel does not see this printer
  // end a job.
  PrinterSend send(std::string_view bytes, bool) override {
    text += bytes;
    return {bytes.size(), PrinterState::Printing};
  }
};

}  // namespace

bool printReport(Printer& printer, const CodeplugSession& session, const CancelCheck& cancel) {
  Report r{PrintJob{printer, cancel}, session, reportCounts(session.image)};
  const bool complete = printBody(r);
  // Sent after a cancel as well, so that the started page is ejected; the flush follows so that
  // nothing stays waiting in the printer object.
  printerFormFeed(printer);
  printer.flush();
  return complete;
}

std::string reportText(const CodeplugSession& session) {
  TextPrinter printer;
  printReport(printer, session);
  return printer.text;
}

}  // namespace qtr
