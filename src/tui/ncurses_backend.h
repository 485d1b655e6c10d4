#pragma once
// The real terminal through ncursesw: presents the in-memory screen, reads
// keys and turns them into the program's key codes, rings the bell for a
// tone, and asks for a larger window while the terminal is below 80 x 25.
// Each presentation sends only what changed, as one write, through the
// terminal's own control strings (terminfo).
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "tui/ncurses_keys.h"
#include "tui/screen_output.h"
#include "tui/terminal.h"

namespace qtr {

// Thrown from a key wait after SIGTERM or SIGHUP, or when the terminal has
// gone (hung up without a signal), so that the program can end its own way
// (plain screen) before the terminal is restored.
struct TerminalClosed : std::runtime_error {
  TerminalClosed() : std::runtime_error("terminal closed") {}
};

class NcursesBackend final : public TerminalBackend {
 public:
  NcursesBackend();            // initialises the terminal
  ~NcursesBackend() override;  // restores it (endwin)
  NcursesBackend(const NcursesBackend&) = delete;
  NcursesBackend& operator=(const NcursesBackend&) = delete;

  void present(const ScreenGrid& grid) override;
  int readKey() override;
  bool keyWaiting() override;
  void waitForKey() override;
  void flushKeys() override;
  int pollKey() override;
  bool terminateRequested() override;
  int inputFd() override;
  void toneOn(int frequencyHz) override;
  void toneOff() override {}

  // Restores the terminal now (also done by the destructor).
  void shutdown();

 private:
  // One key from the terminal, translated; -1 when none came within the
  // time (milliseconds, -1 = wait). Resizes are handled here. A termination
  // signal or a terminal gone throws TerminalClosed unless `mayThrow` is
  // false (then -1).
  int nextKey(int timeoutMs, bool mayThrow = true);
  bool large() const;
  void send();
  void checkSignals();

  ScreenGrid last_{};
  bool haveGrid_ = false;
  bool active_ = false;
  TerminalCodes codes_;
  ShownScreen shown_;
  std::string out_;
  std::deque<int> pending_;
  std::optional<KeyReader> keys_;
};

// Why a terminal of this type (from TERM) cannot show the program, or ""
// when it can: the program places the cursor anywhere on the screen. Asked
// before the terminal is set up, so that an unfit one is left untouched.
std::string terminalUnfit(const char* type);

}  // namespace qtr
