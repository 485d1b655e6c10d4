#include "print/worksheet.h"

#include <vector>

#include "base/text_pieces.h"
#include "print/text_format.h"

namespace qtr {

namespace {

// A worksheet is a few pages of text; anything past this is not read.
constexpr size_t kWorksheetLimit = 1u << 20;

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

int printWorksheet(Printer& printer, FileSystem& files, const std::string& fileName,
                   const CancelCheck& cancel) {
  std::vector<uint8_t> bytes;
  if (const int error = files.readFile(fileName, bytes, kWorksheetLimit); error != 0) return error;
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
  return 0;
}

}  // namespace qtr
