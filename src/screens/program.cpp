/*
 * Sets up the program state and gathers what the help page shows of the current codeplug, looking
 * up model and range in their tables and showing INVALID for unknown ones.
 */
#include "screens/program.h"

#include "codeplug/model_table.h"

namespace qtr {

Program::Program(Terminal& term, FileSystem& files, Printer& printer, Clock& clock)
    : Ui{term, files, printer, kMonochromeAttributes, false, {}}, clock(clock) {
  otherHelp = [this] { return otherHelpValues(session); };
}

OtherHelpValues otherHelpValues(const CodeplugSession& s) {
  OtherHelpValues values;
  values.haveCodeplug = s.haveCodeplug;
  if (!s.haveCodeplug) return values;
  const RadioModel* model = findModel(s.model.model);
  const FrequencyRangeRow* range = findRange(s.model.range);
  values.modelNumber = model != nullptr ? std::string(model->modelNumber) : "INVALID";
  values.serialNumber = serialNumberText(s.image);
  // The text may fill its array without a zero; find then gives npos and substr keeps all of it.
  const std::string_view software(s.radio.softwareText.data(), s.radio.softwareText.size());
  values.radioSoftware = std::string(software.substr(0, software.find('\0')));
  values.rangeText = range != nullptr ? std::string(range->text) : "INVALID";
  values.archiveName = s.archiveName;
  return values;
}

}  // namespace qtr
