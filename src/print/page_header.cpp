/*
 * Builds the lines that open each report page and the underlined titles of its sections. The
 * header looks up the session's model and frequency range in their tables and prints INVALID for
 * one that is not found, so a page can be made for any session.
 */
#include "print/page_header.h"

#include "codeplug/description_text.h"
#include "print/text_format.h"

namespace qtr {

namespace {

std::string modelOf(const CodeplugSession& s) {
  const RadioModel* model = findModel(s.model.model);
  if (model == nullptr) return "INVALID";
  const std::string description(model->description);
  // The format cuts the description at 45 characters and pads a shorter one; the padding is then
  // stripped again.
  return withoutTrailingBlanks(std::string(model->modelNumber) + blanks(4) +
                               formatText("%-45.45s", description.c_str()));
}

std::string rangeOf(const CodeplugSession& s) {
  const FrequencyRangeRow* range = findRange(s.model.range);
  return range == nullptr ? "INVALID" : std::string(range->text);
}

}  // namespace

std::vector<std::string> pageHeader(const CodeplugSession& s, int page) {
  return {
      "",
      blanks(20) + "KESTRAVO QTR5500 RADIO CODEPLUG DATA" + blanks(15) +
          formatText("Page %-d", page),
      blanks(20) + repeated('=', 36),
      "",
      // Texts end where their last character does: a description typed
      // with trailing blanks would otherwise pass column 80.
      "     Radio description: " + withoutTrailingBlanks(printableDescription(s.image.description)),
      "     Archive disk file: " + withoutTrailingBlanks(printableText(s.archiveName)),
      "     Model: " + modelOf(s),
      "     Frequency range: " + rangeOf(s),
      "     Serial number: " + serialNumberText(s.image),
      "",
  };
}

// The rule is as long as the title has bytes, so titles are expected in plain ASCII.
std::vector<std::string> sectionTitle(std::string_view title) {
  return {blanks(5) + std::string(title), blanks(5) + repeated('-', static_cast<int>(title.size())),
          ""};
}

}  // namespace qtr
