// Arbitrary bytes as the worksheet file: it prints and ends with a form
// feed, whatever it holds; a cancel asked at any line stops it with the
// cancel byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fixed_file_system.h"
#include "platform/printer.h"
#include "print/worksheet.h"

namespace {

class RecordingPrinter final : public qtr::Printer {
 public:
  uint8_t status() override { return 0x90; }
  std::string bytes;

 protected:
  qtr::PrinterSend send(std::string_view piece, bool) override {
    bytes += piece;
    return {piece.size(), qtr::PrinterState::Printing};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  if (size < 1) return 0;
  const unsigned cancelAt = data[0];  // 0: never cancel
  fuzz::FixedFileSystem files;
  files.bytes.assign(data + 1, data + size);
  RecordingPrinter printer;
  unsigned asked = 0;
  const int error = printWorksheet(printer, files, kWorksheetFileName, [&] {
                      return cancelAt != 0 && ++asked == cancelAt;
                    }).error;
  if (error != 0) __builtin_trap();  // the file is always there
  if (printer.bytes.empty() || printer.bytes.back() != '\f') __builtin_trap();
  // A cancel ends the job with the cancel byte and one form feed.
  const bool cancelled = cancelAt != 0 && asked >= cancelAt;
  if (cancelled &&
      printer.bytes.compare(printer.bytes.size() - std::min<size_t>(2, printer.bytes.size()),
                            std::string::npos, "\x18\f") != 0)
    __builtin_trap();
  return 0;
}
