/*
 * Changes the in-memory grid and passes key, tone and delay requests to the back end. Writing
 * alone sends nothing to the back end: the grid is presented first by each call that waits, beeps
 * or asks for a waiting key, so a loop around keyWaiting shows its updates too.
 */
#include "tui/terminal.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace qtr {

void Terminal::setCursor(int row, int col) {
  grid_.row = std::clamp(row, 0, kScreenRows);
  grid_.col = std::clamp(col, 0, kScreenCols - 1);
}

void Terminal::putTextAt(int row, int col, uint8_t attr, std::string_view text) {
  setCursor(row, col);
  putText(attr, text);
}

void Terminal::printText(uint8_t attr, const char* format, ...) {
  char buffer[200];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  putText(attr, buffer);
}

// Both halves round down: 5 characters in width 80 start at 40 - 2 = 38.
void Terminal::putCentred(int width, uint8_t attr, std::string_view text) {
  const int start = std::min(width, kScreenCols) / 2 - static_cast<int>(text.size()) / 2;
  setCursor(grid_.row, std::max(start, 0));
  putText(attr, text);
}

int Terminal::readKey() {
  backend_.present(grid_);
  return backend_.readKey();
}

bool Terminal::keyWaiting() {
  backend_.present(grid_);
  return backend_.keyWaiting();
}

void Terminal::waitForKey() {
  backend_.present(grid_);
  backend_.waitForKey();
}

void Terminal::flushKeys() {
  backend_.flushKeys();
}

void Terminal::beep(int frequencyHz) {
  backend_.present(grid_);
  backend_.toneOn(frequencyHz);
  backend_.toneOff();
}

void Terminal::waitTicks(int ticks) {
  backend_.present(grid_);
  // Unqualified, the name would find this member, not the free function.
  qtr::waitTicks(clock_, ticks);
}

}  // namespace qtr
