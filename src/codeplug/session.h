#pragma once
// The one current codeplug of the run and everything kept beside it.
#include <string>

namespace qtr {

struct CodeplugSession {
  bool haveCodeplug = false;
  std::string archiveName;  // current archive file name, "" when none
};

}  // namespace qtr
