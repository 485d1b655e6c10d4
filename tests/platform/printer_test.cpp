/*
 * Runs print jobs through FilePrinter into a plain file, a named pipe and a path that cannot be
 * opened. A job goes from status through beginJob and the bytes to endJob, and failed() tells
 * afterwards whether it was lost. The fixture gives each test its own folder and ignores SIGPIPE
 * while it runs.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qtr {
namespace {

class FilePrinterTest : public ::testing::Test {
 protected:
  FilePrinterTest() {
    // The process id and the test name keep runs at the same time out of each other's folders.
    folder = std::filesystem::temp_directory_path() /
             ("qtr-printer-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    // As the program does: a pipe whose reader has gone fails a write
    // instead of ending the process.
    previousPipeHandler = signal(SIGPIPE, SIG_IGN);
  }
  ~FilePrinterTest() override {
    // The handler belongs to the whole process, so later tests must get the earlier one back.
    signal(SIGPIPE, previousPipeHandler);
    std::filesystem::remove_all(folder);
  }
  std::string path(const char* name) const { return (folder / name).string(); }
  static void put(Printer& printer, std::string_view text) {
    for (const char c : text) printer.putByte(static_cast<uint8_t>(c));
  }

  std::filesystem::path folder;
  void (*previousPipeHandler)(int) = nullptr;
};

TEST_F(FilePrinterTest, FileTakesTheJobAppendedToWhatWasThere) {
  { std::ofstream(path("qtr5500.prn")) << "OLD\n"; }
  FilePrinter printer(path("qtr5500.prn"));
  EXPECT_TRUE(printerReady(printer.status()));
  printer.beginJob();
  put(printer, "NEW\n");
  EXPECT_FALSE(printer.failed());
  printer.endJob();
  // Read only after endJob, when the job is complete.
  std::ifstream in(path("qtr5500.prn"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "OLD\nNEW\n");
}

TEST_F(FilePrinterTest, PipeWhoseReaderLeftFailsTheJob) {
  const std::string fifo = path("qtr5500.prn");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer, which this same thread opens only later.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FilePrinter printer(fifo);
  ASSERT_TRUE(printerReady(printer.status()));
  printer.beginJob();
  put(printer, "A");
  EXPECT_FALSE(printer.failed());
  ::close(reader);  // the spooler is gone
  // With no reader left, a write gives EPIPE, which must turn into a failed job.
  put(printer, "BC");
  EXPECT_TRUE(printer.failed());
  printer.endJob();
  EXPECT_TRUE(printer.failed());  // still to be read after the job

  // A new job with a reader again starts afresh.
  const int again = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(again, 0);
  printer.beginJob();
  EXPECT_FALSE(printer.failed());
  put(printer, "D");
  EXPECT_FALSE(printer.failed());
  printer.endJob();
  char got[4] = {};
  // Exactly one byte: nothing of the failed job (A, B, C) may reach the new reader.
  EXPECT_EQ(::read(again, got, sizeof got), 1);
  EXPECT_EQ(got[0], 'D');
  ::close(again);
}

TEST_F(FilePrinterTest, DeviceThatCannotBeOpenedFailsTheJob) {
  FilePrinter printer(path("missing/qtr5500.prn"));
  EXPECT_FALSE(printerReady(printer.status()));
  // The job is started although the printer is not ready. putByte returns nothing, so failed() is
  // where the loss shows.
  printer.beginJob();
  put(printer, "X");
  EXPECT_TRUE(printer.failed());
}

}  // namespace
}  // namespace qtr
