#pragma once
// What every screen-level test has: the scripted terminal on a virtual
// clock, a memory file system and printer, keys typed in, and the screen
// read back. A fixture adds the Ui under test and names it in `uiUnderTest()`.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/memory_file_system.h"
#include "support/screen_assert.h"
#include "support/scripted_terminal.h"
#include "tui/keys.h"
#include "tui/ui.h"

namespace qtr::test {

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() : backend(clock), term(backend, clock) {}

  // Queues keys: characters of a string, or key codes.
  void type(const std::string& text) {
    for (const char c : text) backend.keys.push_back(static_cast<unsigned char>(c));
  }
  void press(std::initializer_list<int> keyCodes) {
    for (const int k : keyCodes) backend.keys.push_back(k);
  }
  // Empties the field being edited (eight times Del: each Del leaves the
  // text as long as it was, so only a field that starts empty beeps), types
  // `text` and ends the field with `endKey`.
  void retype(const std::string& text, int endKey) {
    for (int i = 0; i < 8; ++i) backend.keys.push_back(key::Del);
    type(text);
    backend.keys.push_back(endKey);
  }
  // Queues the characters of a string as one burst, all arriving at once.
  void paste(const std::string& text) {
    for (const int k : burstOf(text)) backend.keys.push_back(k);
  }

  // EXPECT_TRUE(showsAt(7, 1, "MODE")), errorLine() == "...", and whole rows
  // compared with EXPECT_TRUE(rowsAre(6, {"...", "..."})).
  ::testing::AssertionResult showsAt(int r, int c, std::string_view text) const {
    return test::showsAt(term, r, c, text);
  }
  ::testing::AssertionResult editingAt(int r, int c) const {
    return test::editingAt(term, r, c, uiUnderTest().attrs.reverse);
  }
  std::string errorLine(int line = 1) const { return test::errorLine(term, line); }
  std::string promptLine(int line) const { return test::promptLine(term, line); }
  ::testing::AssertionResult rowsAre(int firstRow, const std::vector<std::string>& rows) const {
    return test::rowsAre(term, firstRow, rows);
  }
  int beepCount() const { return static_cast<int>(backend.beeps.size()); }

  virtual const Ui& uiUnderTest() const = 0;

  VirtualClock clock;
  ScriptedBackend backend;
  Terminal term;
  MemoryFileSystem files;
  MemoryPrinter printer;
};

}  // namespace qtr::test
