#pragma once
// The blank programming worksheet: a text file of the working folder that
// the technician fills in by hand. Its text goes to the printer as it
// stands; a line that is exactly ".P" starts a page, which gets its page
// number at the top right.
#include <string>

#include "platform/file_system.h"
#include "platform/printer.h"
#include "print/print_job.h"

namespace qtr {

inline constexpr const char* kWorksheetFileName = "qtr5500.wrk";

// Prints the worksheet and ends it with a form feed; `cancel` is asked
// before every line (see printReport). Returns 0, or the errno value of a
// file that cannot be read, in which case nothing is printed.
int printWorksheet(Printer& printer, FileSystem& files, const std::string& fileName,
                   const CancelCheck& cancel = {});

}  // namespace qtr
