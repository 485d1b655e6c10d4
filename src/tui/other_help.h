#pragma once
// What the OTHER HELP page shows beside its text: the program's own
// release and, while there is a codeplug, what it is. The screens fill it
// in; the help viewer only shows it.
#include <string>

namespace qtr {

struct OtherHelpValues {
  bool haveCodeplug = false;
  std::string modelNumber;  // "INVALID" when the model is not known
  std::string serialNumber;
  std::string radioSoftware;
  std::string rangeText;  // "INVALID" when the range is not known
  std::string archiveName;
};

}  // namespace qtr
