#pragma once
// The printer: the status byte of the first parallel port and a byte stream
// through the operating system's printer device.
#include <cstdint>
#include <string>
#include <string_view>

namespace qtr {

inline constexpr uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr uint8_t kPrinterIoError = 0x08;

class Printer {
 public:
  virtual ~Printer() = default;
  virtual uint8_t status() = 0;
  // Selects output through the printer device for the next print job.
  virtual void beginJob() = 0;
  // A byte the printer cannot take fails the job: that byte and every later
  // one of the job are lost.
  virtual void putByte(uint8_t ch) = 0;
  // Ends the job (the device is released until the next job).
  virtual void endJob() = 0;
  // True when a byte of the current job could not be written; beginJob
  // starts afresh. A printer that keeps its bytes in memory never fails.
  virtual bool failed() const { return false; }
};

// The printer is ready unless it reports out of paper or an I/O error;
// busy and not-selected do not count.
inline bool printerReady(uint8_t status) {
  return (status & (kPrinterOutOfPaper | kPrinterIoError)) == 0;
}

// The printer device is a file of the working folder (by default
// "qtr5500.prn"), appended to and written unbuffered. It is ready when that
// file can be opened for writing; a symlink to a device or a named pipe
// read by a spooler works the same way.
class FilePrinter final : public Printer {
 public:
  explicit FilePrinter(std::string path = "qtr5500.prn") : path_(std::move(path)) {}
  ~FilePrinter() override;
  uint8_t status() override;
  void beginJob() override;
  void putByte(uint8_t ch) override;
  void endJob() override;
  bool failed() const override { return failed_; }

 private:
  int openDevice();
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
};

// Printer output functions over any printer.
void printerPutChar(Printer& printer, uint8_t ch);
// Sends a text; each tab becomes blanks up to the next multiple of 8,
// counting columns from the start of this text.
void printerPutText(Printer& printer, std::string_view text);
// printf-style, at most 199 characters, then printerPutText.
void printerPrint(Printer& printer, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void printerSpaces(Printer& printer, int n);
void printerFormFeed(Printer& printer);
void printerCancel(Printer& printer);

}  // namespace qtr
