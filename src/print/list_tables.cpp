/*
 * Lays out the selectable code, selectable tone and dual singletone lists as finished text lines.
 * Each function builds a Table, which writes title and heading at once, adds its rows and returns
 * what close() gives. Columns line up only through the blanks and field widths written out in
 * headings and rows, so the two have to be changed together.
 */
#include "print/list_tables.h"

#include <initializer_list>

#include "print/page_header.h"
#include "print/text_format.h"
#include "rules/singletone.h"
#include "rules/squelch_code.h"

namespace qtr {

namespace {

// A table starts at a fixed column: the title, then a separator, the
// heading lines and another separator, the rows, and a closing separator.
struct Table {
  std::vector<std::string> lines;
  int indent;
  int width;  // of the separators

  // The body already calls add() and separator(), which need indent and width; both are set by
  // then, in the initializer list.
  Table(std::string_view title, int tableIndent, int separatorWidth,
        std::initializer_list<std::string> heading)
      : lines(sectionTitle(title)), indent(tableIndent), width(separatorWidth) {
    separator();
    for (const std::string& line : heading) add(line);
    separator();
  }
  // The indent is added here, so callers count columns from the table's own left edge.
  void add(const std::string& line) { lines.push_back(blanks(indent) + line); }
  void separator() { add(repeated('=', width)); }
  // Appends the last separator and returns a copy of the lines, so call it once, after the last
  // row.
  std::vector<std::string> close() {
    separator();
    return lines;
  }
};

}  // namespace

std::vector<std::string> selectableCodePage(const WorkingCodeplug& w, int count) {
  Table table(
      "SELECTABLE CT/DCS DATA:", 22, 35,
      {blanks(1) + " SEL." + blanks(5) + "TX" + blanks(6) + "RX" + blanks(6) + "SEL.",
       blanks(1) + "CT/DCS" + blanks(2) + "CT/DCS" + blanks(2) + "CT/DCS" + blanks(3) + "CT/DCS",
       blanks(1) + "  NO." + blanks(4) + "CODE" + blanks(4) + "CODE" + blanks(5) + "NAME"});
  for (int n = 1; n <= count; ++n) {
    const CodePair& pair = w.selectableCodes[n - 1];
    // The transmit code ends at column 2 + 3 + 4 + 5 = 14 and the receive code at 14 + 3 + 5 = 22,
    // where the two CODE headings end.
    table.add(blanks(2) + formatText("%3d", n) + blanks(4) +
              rightAligned(squelchCodeText(pair, Direction::transmit), 5) + blanks(3) +
              rightAligned(squelchCodeText(pair, Direction::receive), 5) + blanks(4) +
              nameText(w.selectableCodeNames[n - 1]));
  }
  return table.close();
}

std::vector<std::string> selectableTonePage(const WorkingCodeplug& w, int count) {
  Table table("SELECTABLE SINGLETONE DATA:", 23, 32,
              {blanks(1) + "SINGLE" + blanks(4) + "SINGLE" + blanks(5) + "SINGLE",
               blanks(1) + " TONE" + blanks(6) + "TONE" + blanks(7) + "TONE",
               blanks(1) + "  NO." + blanks(4) + "FREQ (Hz)" + blanks(4) + "NAME"});
  // A count of 0 leaves the heading followed directly by the closing separator.
  for (int n = 1; n <= count; ++n) {
    table.add(blanks(2) + formatText("%3d", n) + blanks(7) +
              rightAligned(singletoneText(w.selectableTones[n - 1]), 4) + blanks(6) +
              nameText(w.selectableToneNames[n - 1]));
  }
  return table.close();
}

std::vector<std::string> dualSingletonePage(const WorkingCodeplug& w) {
  Table table(
      "DUAL SINGLETONE DATA:", 29, 20,
      {blanks(1) + "SINGLE" + blanks(4) + "SINGLE", blanks(1) + " TONE" + blanks(6) + "TONE",
       blanks(1) + "  NO." + blanks(4) + "FREQ (Hz)"});
  // Takes the pair from the tones of modes 1 and 2, as addSelectableLists does. Four blanks and
  // one digit put the number where "%3d" after two blanks has its last digit.
  for (int n = 1; n <= 2; ++n)
    table.add(blanks(4) + formatText("%1d", n) + blanks(7) +
              rightAligned(singletoneText(w.modeTone(n)), 4));
  return table.close();
}

}  // namespace qtr
