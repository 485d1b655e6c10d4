// What the MODE DATA screen sends to the terminal: the bytes that the
// ncurses back end writes for a Tab from one field to the next and for a
// NEXT MODE, against the bytes of the whole page drawn onto a blank
// terminal, and the cells that change between the screens presented. Not
// a timed test: the figures are the counters; run with `make bench`.
//
// The back end writes to a file in place of the terminal (an xterm of
// 80 x 25 in a UTF-8 locale); the keys come from a script.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "screens/mode_data_screen.h"
#include "screens/program.h"
#include "support/codeplug_builder.h"
#include "support/scripted_terminal.h"
#include "tui/keys.h"
#include "tui/ncurses_backend.h"

namespace {

using namespace qtr;

// fd 1 leads to the capture file while the back end writes, and back to
// the benchmark's own output afterwards.
class Capture {
 public:
  Capture() {
    char name[] = "/tmp/qtr-bench-XXXXXX";
    fd_ = mkstemp(name);
    if (fd_ < 0) throw std::runtime_error("no capture file");
    unlink(name);
    saved_ = dup(1);
  }
  ~Capture() {
    close(fd_);
    close(saved_);
  }
  template <typename F>
  long bytesOf(F&& write) {
    const long before = size();
    std::fflush(stdout);
    dup2(fd_, 1);
    write();
    std::fflush(stdout);
    dup2(saved_, 1);
    return size() - before;
  }

 private:
  long size() const {
    struct stat st {};
    fstat(fd_, &st);
    return static_cast<long>(st.st_size);
  }
  int fd_ = -1;
  int saved_ = -1;
};

// The real back end presents; the keys come from the script.
class MeasuredBackend final : public TerminalBackend {
 public:
  MeasuredBackend() {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    capture_.bytesOf([&] { ncurses_ = std::make_unique<NcursesBackend>(); });
  }
  ~MeasuredBackend() override {
    capture_.bytesOf([&] { ncurses_.reset(); });
  }

  void present(const ScreenGrid& grid) override {
    Presented p;
    p.bytes = capture_.bytesOf([&] { ncurses_->present(grid); });
    p.cellsChanged = 0;
    for (int r = 0; r < kScreenRows; ++r)
      for (int c = 0; c < kScreenCols; ++c)
        if (!(grid.cells[r][c] == last_.cells[r][c])) ++p.cellsChanged;
    last_ = grid;
    presented.push_back(p);
  }
  int readKey() override {
    if (keys.empty()) throw test::ScriptExhausted();
    const int k = keys.front();
    keys.pop_front();
    return k;
  }
  bool keyWaiting() override { return !keys.empty(); }
  void waitForKey() override {
    if (keys.empty()) throw test::ScriptExhausted();
  }
  void flushKeys() override {}
  void toneOn(int) override {}
  void toneOff() override {}

  struct Presented {
    long bytes;
    int cellsChanged;
  };
  std::vector<Presented> presented;
  std::deque<int> keys;

 private:
  Capture capture_;
  std::unique_ptr<NcursesBackend> ncurses_;
  ScreenGrid last_{};
};

MeasuredBackend& backend() {
  static MeasuredBackend b;
  return b;
}

// A 56-mode UHF codeplug whose modes all differ, with busy lockout and
// singletone: eight fields a mode.
void useCodeplug(CodeplugSession& s) {
  testing::CodeplugShape shape;
  shape.memoryClass = MemoryClass::class0;
  shape.modes = 56;
  shape.zones = 8;
  shape.allDistinct = true;
  testing::buildCodeplug(s, shape);
  s.model.model = 3;
  s.model.range = 4;
  s.options.OPT14 = true;
  s.options.OPT15 = true;
}

void modeScreenOutput(benchmark::State& state) {
  MeasuredBackend& b = backend();
  VirtualClock clock;
  Terminal term(b, clock);
  PosixFileSystem files;  // nothing is read or written: no help is asked for
  test::MemoryPrinter printer;
  auto program = std::make_unique<Program>(term, files, printer, clock);
  long page = 0, tab = 0, nextMode = 0;
  int pageCells = 0, tabCells = 0, nextModeCells = 0;
  for (auto _ : state) {
    useCodeplug(program->session);
    // A blank terminal, then the page, a Tab from the mode number to the
    // name, and NEXT MODE.
    term.clearScreen();
    term.present();
    b.presented.clear();
    b.keys = {key::Tab, key::F4, key::F10};
    runModeDataScreen(*program);
    if (b.presented.size() < 3) {
      state.SkipWithError("the screen presented fewer than three screens");
      return;
    }
    page = b.presented[0].bytes;
    pageCells = b.presented[0].cellsChanged;
    tab = b.presented[1].bytes;
    tabCells = b.presented[1].cellsChanged;
    nextMode = b.presented[2].bytes;
    nextModeCells = b.presented[2].cellsChanged;
  }
  state.counters["page_bytes"] = static_cast<double>(page);
  state.counters["page_cells"] = pageCells;
  state.counters["tab_bytes"] = static_cast<double>(tab);
  state.counters["tab_cells"] = tabCells;
  state.counters["next_mode_bytes"] = static_cast<double>(nextMode);
  state.counters["next_mode_cells"] = nextModeCells;
}
BENCHMARK(modeScreenOutput)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
