#pragma once
// The printer: the status byte of the first parallel port and a byte stream
// through the operating system's printer device. Bytes are held until a
// line is complete and then sent as one piece, so the device gets one write
// a line. A printer that does not take its bytes never holds the program:
// while the job waits for it, the keyboard is watched (F10 and Esc cancel
// the job), and a printer that takes nothing for a while ends the job.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qtr {

inline constexpr uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr uint8_t kPrinterIoError = 0x08;

// What a job waiting on its printer watches besides the printer: the
// keyboard's file descriptor (-1 when the keys do not come from a file),
// and the question whether the technician wants the job stopped. The
// question is asked whenever the printer makes the job wait, and again at
// least every 200 ms of the wait; it must not block.
struct PrinterWatch {
  int keyboardFd = -1;
  std::function<bool()> cancelRequested;
};

enum class PrinterState {
  Printing,   // every byte so far was taken
  Cancelled,  // the technician stopped the job
  Failed,     // the device refused a byte (gone, no reader, disk full)
  TimedOut,   // the device took nothing for the time the printer allows
};

// How one piece went to the device.
struct PrinterSend {
  size_t taken = 0;  // bytes the device took
  PrinterState outcome = PrinterState::Printing;
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual uint8_t status() = 0;

  // Selects output through the printer device for the next print job.
  void beginJob(PrinterWatch watch = {});
  // Holds the byte; a line feed sends the line held.
  void putByte(uint8_t ch);
  // Sends what is held (a piece of a line, a form feed).
  void flush();
  // Stops the job: the piece of a line held and the cancel byte (the
  // printer drops its unprinted line) are sent without waiting. From then on only the first form
  // feed (the one that ends the page) goes to the printer, and only if it takes it at once.
  void cancelJob();
  // Sends what is held and ends the job (the device is released until the
  // next job). The state stays to be read until the next beginJob.
  void endJob();

  PrinterState state() const { return state_; }
  // The printer could not take the job (failed or timed out).
  bool failed() const { return state_ == PrinterState::Failed || state_ == PrinterState::TimedOut; }
  // Bytes of the current job that the device took.
  size_t bytesTaken() const { return taken_; }

 protected:
  // The device's side of a job. `send` writes the bytes, waiting while the
  // device does not take them when `wait` (watching `watch()`), never when
  // not: what is not taken at once is then dropped.
  virtual void openJob() {}
  virtual PrinterSend send(std::string_view bytes, bool wait) = 0;
  virtual void closeJob() {}
  const PrinterWatch& watch() const { return watch_; }

 private:
  void sendHeld();
  std::string held_;
  PrinterWatch watch_;
  PrinterState state_ = PrinterState::Printing;
  size_t taken_ = 0;
  bool pageEnded_ = false;
};

// The printer is ready unless it reports out of paper or an I/O error;
// busy and not-selected do not count.
inline bool printerReady(uint8_t status) {
  return (status & (kPrinterOutOfPaper | kPrinterIoError)) == 0;
}

// A printer that has taken nothing for this long ends the job.
inline constexpr int kPrinterStallMs = 30000;

// The printer device is a file of the working folder (by default
// "qtr5500.prn"), appended to, each line written as it is complete. It is
// ready when that file can be opened for writing; a symlink to a device or
// a named pipe read by a spooler works the same way. The device is opened
// non-blocking: a full pipe or a printer that is offline makes the job wait
// in poll() with the keyboard, never in write().
class FilePrinter final : public Printer {
 public:
  explicit FilePrinter(std::string path = "qtr5500.prn", int stallMs = kPrinterStallMs)
      : path_(std::move(path)), stallMs_(stallMs) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;
  uint8_t status() override;
  // The write() calls made so far, over all jobs.
  long writeCalls() const { return writeCalls_; }

 protected:
  void openJob() override;
  PrinterSend send(std::string_view bytes, bool wait) override;
  void closeJob() override;

 private:
  int openDevice();
  // Waits until the device can take bytes or the watch's key is waiting, at
  // most `ms`; false when the technician asked to stop.
  bool waitForDevice(int ms);
  std::string path_;
  int stallMs_;
  int fd_ = -1;
  long writeCalls_ = 0;
};

// Printer output functions over any printer.
void printerPutChar(Printer& printer, uint8_t ch);
// Sends a text; each tab becomes blanks up to the next multiple of 8,
// counting columns from the start of this text.
void printerPutText(Printer& printer, std::string_view text);
// printf-style, at most 199 characters, then printerPutText.
void printerPrint(Printer& printer, const char* format, ...) __attribute__((format(printf, 2, 3)));
void printerSpaces(Printer& printer, int n);
void printerFormFeed(Printer& printer);
// Cancels the job (Printer::cancelJob): the printer drops its unprinted line.
void printerCancel(Printer& printer);

}  // namespace qtr
