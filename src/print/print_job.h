#pragma once
// A print job: lines of text to the printer, and between lines the
// question whether the technician wants to stop.
#include <functional>
#include <string_view>

#include "platform/printer.h"

namespace qtr {

// Asked between lines; true stops the job. The screens read the keyboard
// here (F10 or Esc); a job with nobody to ask leaves it empty.
using CancelCheck = std::function<bool()>;

struct PrintJob {
  Printer& printer;
  CancelCheck cancel;
  bool cancelled = false;
};

// The width of a printer line; a report line never passes it.
inline constexpr size_t kPrinterColumns = 80;

// The text, cut at column 80, and a line feed.
void printLine(PrintJob& job, std::string_view text);
// The text alone; the printer joins it to what follows.
void printText(PrintJob& job, std::string_view text);

// True when the job is to stop: the printer has ended it (failed, or
// cancelled while the job waited for it), or the answer is yes.
// The first time the answer is yes, the printer is told to drop the line it
// has not printed yet (the cancel byte); from then on the job stays
// cancelled without asking again.
bool checkCancel(PrintJob& job);

}  // namespace qtr
