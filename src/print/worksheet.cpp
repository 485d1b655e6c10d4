#include "print/worksheet.h"

#include <vector>

#include "base/text_pieces.h"
#include "print/text_format.h"

namespace qtr {

namespace {

// The page number stands at column 71 of the line under an empty one; the
// worksheet's next line continues that line.
void startPage(PrintJob& job, int page) {
  if (page > 1) printerFormFeed(job.printer);
  std::string line(1, '\n');
  line += blanks(71);
  line += formatText("PAGE %d", page);
  printText(job, line);
}

}  // namespace

Message worksheetCutMessage() {
  return errorMessage("Worksheet file is over 1 MB long:", "the rest of it was not printed.");
}

WorksheetPrinted printWorksheet(Printer& printer, FileSystem& files, const std::string& fileName,
                                const CancelCheck& cancel) {
  WorksheetPrinted result;
  std::vector<uint8_t> bytes;
  // One byte more than the limit tells a file that is longer.
  result.error = files.readFile(fileName, bytes, kWorksheetLimit + 1);
  if (result.error != 0) return result;
  if (bytes.size() > kWorksheetLimit) {
    bytes.resize(kWorksheetLimit);
    result.cut = true;
  }
  PrintJob job{printer, cancel};
  TextPieces reader{bytes};
  TextPiece piece;
  int page = 0;
  while (nextPiece(reader, piece)) {
    if (checkCancel(job)) break;
    if (piece.wholeLine && piece.text == ".P") {
      startPage(job, ++page);
    } else {
      printText(job, piece.text);
      if (piece.lineFeed) printerPutChar(printer, '\n');
    }
  }
  printerFormFeed(printer);
  printer.flush();
  return result;
}

}  // namespace qtr
