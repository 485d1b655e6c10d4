/*
 * Builds the mode table as plain strings whose columns line up only because the separator, the two
 * heading lines and the row count the same widths, so a width changed in one of them has to be
 * changed in the others. The option set decides which columns carry text; a column left out in the
 * middle of a line becomes blanks of equal length, so what follows does not move.
 */
#include "print/mode_table.h"

#include "print/text_format.h"
#include "rules/frequency.h"
#include "rules/singletone.h"
#include "rules/squelch_code.h"

namespace qtr {

namespace {

// A column that only some radios have: its text, or as many blanks.
std::string column(bool present, std::string_view text) {
  return present ? std::string(text) : blanks(static_cast<int>(text.size()));
}

}  // namespace

std::string modeTableSeparator() {
  return blanks(5) + repeated('=', 75);
}

std::array<std::string, 2> modeTableHeading(const OptionSet& o) {
  const bool codes = !o.OPT13;
  return {
      blanks(5) + "MODE" + blanks(3) + "MODE" + blanks(5) + "TRANSMIT" + blanks(5) +
          column(codes, "TX") + blanks(5) + "RECEIVE" + blanks(6) + column(codes, "RX") +
          blanks(6) + column(o.OPT14, "BUSY") + blanks(4) + (o.OPT15 ? "SINGLETONE" : ""),
      blanks(5) + " NO." + blanks(3) + "NAME" + blanks(5) + "FREQ(MHz)" + blanks(2) +
          column(codes, "CT/DCS") + blanks(3) + "FREQ(MHz)" + blanks(2) + column(codes, "CT/DCS") +
          blanks(2) + column(o.OPT14, "MODE L.O.") + blanks(1) + (o.OPT15 ? "FREQ  (Hz)" : ""),
  };
}

std::string modeTableRow(const CodeplugSession& s, int m) {
  const OptionSet& o = s.options;
  const ModeEntry& mode = s.working.mode(m);
  const CodePair& code = s.working.modeCode(m);
  const FrequencyRange range = static_cast<FrequencyRange>(s.model.range);
  const bool codes = !o.OPT13;
  // With OPT13 set the code is five blanks, as wide as a right-aligned code, so the receive
  // frequency still starts at column 41.
  auto codeText = [&](Direction d) {
    return codes ? rightAligned(squelchCodeText(code, d), 5) : blanks(5);
  };
  std::string row = blanks(5) + formatText("%3d", m) + blanks(3) + nameText(mode.name()) +
                    blanks(2) +
                    rightAligned(frequencyText(mode.txWord(), Direction::transmit, range), 8) +
                    blanks(3) + codeText(Direction::transmit) + blanks(4) +
                    rightAligned(frequencyText(mode.rxWord(), Direction::receive, range), 8) +
                    blanks(3) + codeText(Direction::receive) + blanks(6) +
                    (o.OPT14 && mode.busyLockout() ? "YES" : blanks(3)) + blanks(7);
  // The tone is the last column, so a row without OPT15 can simply end earlier.
  if (o.OPT15) row += rightAligned(singletoneText(s.working.modeTone(m)), 4);
  return row;
}

}  // namespace qtr
