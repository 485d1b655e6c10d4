#pragma once
// The screen, keyboard and speaker of the program. Terminal owns the
// in-memory screen and hands it to a back end (ncurses for the real
// terminal, a script for tests) before every wait, so that whatever was
// written is visible while the program waits for a key, a beep or a delay.
#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "tui/screen_grid.h"

namespace qtr {

class TerminalBackend {
 public:
  virtual ~TerminalBackend() = default;
  // Shows the screen as it stands now.
  virtual void present(const ScreenGrid& grid) = 0;
  // Blocks until a key arrives; returns its program key code.
  virtual int readKey() = 0;
  virtual bool keyWaiting() = 0;
  // Blocks until a key is waiting, without taking it.
  virtual void waitForKey() = 0;
  virtual void flushKeys() = 0;
  // A key that has already come, taken without waiting; -1 when none has.
  virtual int pollKey() { return keyWaiting() ? readKey() : -1; }
  // The program has been asked to end (SIGTERM, SIGHUP); its next key wait
  // ends it. Work between key waits can look here to finish or stop first.
  virtual bool terminateRequested() { return false; }
  // The file the keys come from, for a wait that watches the keyboard
  // beside another device (a printer); -1 when the keys come from no file.
  virtual int inputFd() { return -1; }
  // Starts and stops a tone (a terminal can only ring its bell).
  virtual void toneOn(int frequencyHz) = 0;
  virtual void toneOff() = 0;
};

class Terminal {
 public:
  Terminal(TerminalBackend& backend, Clock& clock) : backend_(backend), clock_(clock) {}
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Screen.
  void setCursor(int row, int col);
  int cursorRow() const { return grid_.row; }
  int cursorCol() const { return grid_.col; }
  void hideCursor() { grid_.cursorVisible = false; }
  void showCursor() { grid_.cursorVisible = true; }
  bool cursorVisible() const { return grid_.cursorVisible; }
  void putChar(uint8_t ch, uint8_t attr) { gridPutChar(grid_, ch, attr); }
  void putText(uint8_t attr, std::string_view text) { gridPutText(grid_, attr, text); }
  void putTextAt(int row, int col, uint8_t attr, std::string_view text);
  // printf-style, at most 199 characters.
  void printText(uint8_t attr, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Starts the text at column min(width, 80) / 2 - length / 2 of the cursor's row.
  void putCentred(int width, uint8_t attr, std::string_view text);
  void clearWindow(int top, int left, int bottom, int right, uint8_t attr) {
    gridClearWindow(grid_, top, left, bottom, right, attr);
  }
  // Blanks in light grey on black over the whole screen.
  void clearScreen() { clearWindow(0, 0, kScreenRows - 1, kScreenCols - 1, 0x07); }
  void setBorderColour(int colour) { grid_.border = static_cast<uint8_t>(colour & 0x0F); }

  // Keyboard.
  int readKey();
  bool keyWaiting();
  void waitForKey();
  void flushKeys();
  // A key already typed, or -1: never waits (and shows nothing new).
  int pollKey() { return backend_.pollKey(); }
  bool terminateRequested() { return backend_.terminateRequested(); }
  int inputFd() { return backend_.inputFd(); }

  // Sound and time. A terminal can only ring its bell: the tone is sent
  // and the program goes on at once, so a beep never holds up the keys
  // typed behind it.
  void beep(int frequencyHz);
  uint32_t ticks() { return tickCount(clock_); }
  void waitTicks(int ticks);
  // Shows the screen now: call before blocking work that is not a key wait.
  void present() { backend_.present(grid_); }

  const ScreenGrid& grid() const { return grid_; }
  Clock& clock() { return clock_; }

 private:
  TerminalBackend& backend_;
  Clock& clock_;
  ScreenGrid grid_;
};

}  // namespace qtr
