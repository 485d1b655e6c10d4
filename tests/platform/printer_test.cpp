#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace qtr {
namespace {

int64_t nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

class FilePrinterTest : public ::testing::Test {
 protected:
  FilePrinterTest() {
    folder = std::filesystem::temp_directory_path() /
             ("qtr-printer-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    // As the program does: a pipe whose reader has gone fails a write
    // instead of ending the process.
    previousPipeHandler = signal(SIGPIPE, SIG_IGN);
  }
  ~FilePrinterTest() override {
    if (reader >= 0) ::close(reader);
    signal(SIGPIPE, previousPipeHandler);
    std::filesystem::remove_all(folder);
  }
  std::string path(const char* name) const { return (folder / name).string(); }
  static void put(Printer& printer, std::string_view text) {
    for (const char c : text) printer.putByte(static_cast<uint8_t>(c));
  }
  std::string contents(const char* name) const {
    std::ifstream in(path(name));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A pipe as the printer device, with a reader that reads nothing: the
  // pipe holds one page of memory (4096 bytes) and then takes no more.
  std::string stalledPipe() {
    const std::string fifo = path("qtr5500.prn");
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(reader, 0);
    EXPECT_EQ(fcntl(reader, F_SETPIPE_SZ, 4096), 4096);
    return fifo;
  }
  std::string readAll() {
    std::string got;
    char buffer[8192];
    ssize_t n = 0;
    while ((n = ::read(reader, buffer, sizeof buffer)) > 0) got.append(buffer, n);
    return got;
  }

  std::filesystem::path folder;
  int reader = -1;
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
  EXPECT_EQ(contents("qtr5500.prn"), "OLD\nNEW\n");
}

TEST_F(FilePrinterTest, EachLineIsOneWriteAndAPieceWithoutLineFeedWaitsForTheEnd) {
  FilePrinter printer(path("qtr5500.prn"));
  printer.beginJob();
  put(printer, "FIRST LINE\nSECOND\n\fTHIRD");
  EXPECT_EQ(printer.writeCalls(), 2);
  EXPECT_EQ(contents("qtr5500.prn"), "FIRST LINE\nSECOND\n");
  printer.endJob();
  EXPECT_EQ(printer.writeCalls(), 3);
  EXPECT_EQ(contents("qtr5500.prn"), "FIRST LINE\nSECOND\n\fTHIRD");
  EXPECT_EQ(printer.bytesTaken(), 24u);
}

TEST_F(FilePrinterTest, PipeWhoseReaderLeftFailsTheJob) {
  const std::string fifo = path("qtr5500.prn");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FilePrinter printer(fifo);
  ASSERT_TRUE(printerReady(printer.status()));
  printer.beginJob();
  put(printer, "A\n");
  EXPECT_FALSE(printer.failed());
  ::close(reader);  // the spooler is gone
  reader = -1;
  put(printer, "BC\n");
  EXPECT_TRUE(printer.failed());
  printer.endJob();
  EXPECT_TRUE(printer.failed());  // still to be read after the job
  EXPECT_EQ(printer.state(), PrinterState::Failed);

  // A new job with a reader again starts afresh.
  reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  printer.beginJob();
  EXPECT_FALSE(printer.failed());
  put(printer, "D\n");
  EXPECT_FALSE(printer.failed());
  printer.endJob();
  EXPECT_EQ(readAll(), "D\n");
}

TEST_F(FilePrinterTest, DeviceThatCannotBeOpenedFailsTheJob) {
  FilePrinter printer(path("missing/qtr5500.prn"));
  EXPECT_FALSE(printerReady(printer.status()));
  printer.beginJob();
  put(printer, "X\n");
  EXPECT_TRUE(printer.failed());
  EXPECT_EQ(printer.bytesTaken(), 0u);
}

TEST_F(FilePrinterTest, FullDiskFailsTheJobAfterWhatWasWritten) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FilePrinter printer("/dev/full");
  printer.beginJob();
  put(printer, "A LINE\n");
  printer.endJob();
  EXPECT_EQ(printer.state(), PrinterState::Failed);
}

TEST_F(FilePrinterTest, PrinterThatTakesNothingEndsTheJobAfterItsTime) {
  FilePrinter printer(stalledPipe(), 300);
  int asked = 0;
  printer.beginJob(PrinterWatch{-1, [&] {
                                  ++asked;
                                  return false;
                                }});
  const int64_t start = nowMs();
  put(printer, std::string(6000, 'X') + "\n");
  const int64_t took = nowMs() - start;
  EXPECT_EQ(printer.state(), PrinterState::TimedOut);
  EXPECT_EQ(printer.bytesTaken(), 4096u);
  EXPECT_GE(took, 300);
  EXPECT_LT(took, 1000);
  EXPECT_GE(asked, 2);  // the watch was asked all along
  put(printer, "MORE\n\f");
  printer.endJob();
  EXPECT_EQ(readAll().size(), 4096u);  // nothing after the end of the job
}

TEST_F(FilePrinterTest, KeyOnTheWatchedKeyboardCancelsTheWaitAtOnce) {
  FilePrinter printer(stalledPipe(), 30000);
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  bool pressed = false;
  printer.beginJob(PrinterWatch{keys[0], [&] {
                                  char k = 0;
                                  pressed = pressed || ::read(keys[0], &k, 1) == 1;
                                  return pressed;
                                }});
  ASSERT_EQ(fcntl(keys[0], F_SETFL, O_NONBLOCK), 0);
  // The key comes 250 ms into the wait, between two of its 200 ms slices:
  // poll() wakes on the keyboard rather than at the end of the slice.
  int64_t pressedAt = 0;
  std::thread technician([&] {
    ::usleep(250000);
    pressedAt = nowMs();
    (void)!::write(keys[1], "k", 1);
  });
  put(printer, std::string(6000, 'X') + "\n");
  const int64_t cancelledAt = nowMs();
  technician.join();
  EXPECT_EQ(printer.state(), PrinterState::Cancelled);
  EXPECT_LT(cancelledAt - pressedAt, 100);
  // The cancel byte and the form feed go only if the printer takes them:
  // here it takes nothing, and nothing waits.
  put(printer, "NOT PRINTED\n\f\f");
  printer.endJob();
  EXPECT_LT(nowMs() - cancelledAt, 100);
  EXPECT_EQ(readAll(), std::string(4096, 'X'));
  ::close(keys[0]);
  ::close(keys[1]);
}

TEST_F(FilePrinterTest, CancelledJobSendsTheCancelByteAndOneFormFeed) {
  const std::string fifo = path("qtr5500.prn");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  FilePrinter printer(fifo);
  printer.beginJob();
  put(printer, "LINE\nHALF");
  printer.cancelJob();
  put(printer, "DROPPED\n\f");
  printerFormFeed(printer);
  printer.endJob();
  EXPECT_EQ(printer.state(), PrinterState::Cancelled);
  EXPECT_EQ(readAll(), "LINE\nHALF\x18\f");
}

}  // namespace
}  // namespace qtr
