/*
 * Formats the ANI page and the scan page as lines of text. Each function decodes the image afresh
 * and starts with its section title; whether the options call for the page is for the caller to
 * decide.
 */
#include "print/signalling_data.h"

#include "codeplug/signalling_values.h"
#include "print/page_header.h"
#include "print/text_format.h"
#include "rules/number_text.h"
#include "rules/scan_delay.h"

namespace qtr {

namespace {

std::string delayText(uint16_t units) {
  return fixedText(scanDelaySeconds(units), 1, 5) + " seconds";
}

}  // namespace

std::vector<std::string> aniPage(const CodeplugImage& image) {
  std::vector<std::string> lines = sectionTitle("ANI SIGNALLING DATA:");
  const SignallingValues v = signallingValues(image);
  // The ID is shown in hexadecimal, left-aligned in four places: 0x2A prints as 2A and two blanks.
  lines.push_back(formatText("     Unit ID number: %-4X", unsigned{v.unitId}));
  lines.push_back(formatText("     System delay time: %d msec", v.systemDelayMs));
  return lines;
}

std::vector<std::string> otherDataPage(const CodeplugImage& image, const OptionSet& options) {
  std::vector<std::string> lines = sectionTitle("OTHER DATA:");
  const SignallingValues v = signallingValues(image);
  lines.push_back("     Scan resume delay time on repeater (R) modes: " +
                  delayText(v.repeaterDelay));
  lines.emplace_back("     Scan resume delay time on");
  lines.push_back("        non-repeater and priority (X,T,1,2) modes: " + delayText(v.otherDelay));
  // The detect value alone is not enough: the line speaks of priority modes and needs OPT11 as
  // well.
  if (options.OPT11 && v.properDetect)
    lines.emplace_back("     Proper CT/DCS detect on priority modes.");
  if (v.noHangUp) lines.emplace_back("     Scan operation without hang-up function.");
  return lines;
}

}  // namespace qtr
