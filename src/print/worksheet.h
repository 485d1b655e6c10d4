#pragma once
// The blank programming worksheet: a text file of the working folder that
// the technician fills in by hand. Its text goes to the printer as it
// stands; a line that is exactly ".P" starts a page, which gets its page
// number at the top right.
#include <string>

#include "base/message.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "print/print_job.h"

namespace qtr {

inline constexpr const char* kWorksheetFileName = "qtr5500.wrk";

// A worksheet is a few pages of text; a file longer than this is printed
// up to here only.
inline constexpr size_t kWorksheetLimit = 1u << 20;

struct WorksheetPrinted {
  int error = 0;     // errno of a file that cannot be read: nothing was printed
  bool cut = false;  // the file is longer than the limit: the rest was not printed
};

// What the technician reads when the worksheet was cut at the limit.
Message worksheetCutMessage();

// Prints the worksheet and ends it with a form feed; `cancel` is asked
// before every line (see printReport).
WorksheetPrinted printWorksheet(Printer& printer, FileSystem& files, const std::string& fileName,
                                const CancelCheck& cancel = {});

}  // namespace qtr
