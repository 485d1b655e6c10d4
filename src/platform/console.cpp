#include "platform/console.h"

#include <unistd.h>

namespace qtr {

bool onTerminal() {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

}  // namespace qtr
