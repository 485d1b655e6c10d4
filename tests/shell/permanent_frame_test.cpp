// The frame and the identification lines are drawn once at start-up and are
// never redrawn, so no screen may write over them: whatever keys the
// technician presses, while the program waits for a key they are intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/program_run.h"
#include "support/program_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PermanentFrameTest : public test::ProgramFixture {
 protected:
  // The shipped help files, an archive on drive A and a colour configuration.
  void prepareFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QTR_SOURCE_DIR) + "/data"))
      files.put(entry.path().filename().string(), fileBytes(entry.path()));
    files.put("A/TRUCK.QTR",
              fileBytes(std::string(QTR_SOURCE_DIR) + "/tests/fuzz/corpus/archive/large.qtr"));
    files.put(kConfigFileName, std::string("\x01" "A" "\x01", 3));
  }

  // Every frame cell and the two identification lines; "" when all are right.
  std::string damage() const {
    const auto& g = term.grid().cells;
    std::string bad;
    auto expect = [&](int r, int c, uint8_t ch) {
      if (g[r][c].ch != ch) bad += "(" + std::to_string(r) + "," + std::to_string(c) + ") ";
    };
    for (int c = 1; c <= 78; ++c) {
      expect(0, c, c == 40 ? cp437::DoubleDownHorizontal : cp437::DoubleHorizontal);
      expect(5, c, c == 40 ? cp437::DoubleUpHorizontal : cp437::DoubleHorizontal);
      expect(21, c, cp437::SingleHorizontal);
    }
    expect(0, 0, cp437::DoubleDownRight);
    expect(0, 79, cp437::DoubleDownLeft);
    expect(5, 0, cp437::DoubleVerticalRight);
    expect(5, 79, cp437::DoubleVerticalLeft);
    expect(21, 0, cp437::UpDoubleRightSingle);
    expect(21, 79, cp437::UpDoubleLeftSingle);
    for (int r = 1; r <= 20; ++r) {
      if (r == 5) continue;
      expect(r, 0, cp437::DoubleVertical);
      expect(r, 79, cp437::DoubleVertical);
      if (r <= 4) expect(r, 40, cp437::DoubleVertical);
    }
    if (textAt(1, 1, 31) != "KESTRAVO Field Programming Tool") bad += "title ";
    if (textAt(2, 1, 7) != "QTR5500") bad += "product ";
    // The key names stand on every screen that offers keys; a screen that
    // offers none (the description entry of SAVE) has the bar cleared.
    if (row(22) != kKeyBarLine1 && row(22) != std::string(80, ' ')) bad += "key bar ";
    return bad;
  }
};

TEST_F(PermanentFrameTest, NoKeySequenceWritesOverTheFrameOrTheIdentification) {
  // Mostly the keys that open screens and move between fields, with text a
  // technician might type; Y only now and then, so that runs go deep.
  const std::vector<int> pool = {
      key::F1,  key::F2,    key::F3,       key::F4,  key::F5,   key::F6,    key::F7,
      key::F8,  key::F9,    key::F10,      key::F1,  key::F2,   key::F3,    key::F9,
      key::Esc, key::Enter, key::Tab,      key::ShiftTab,       key::Up,    key::Down,
      key::Left, key::Right, key::Ins,     key::Del, key::Backspace,        key::Home,
      key::PgDn, 'N',       'a',           'c',      'm',       '1',        '2',
      ' ',      'T',        'R',           'U',      'C',       'K',        'Y'};
  std::mt19937 random(20261222);
  for (int run = 0; run < 250; ++run) {
    prepareFolder();
    program.session.haveCodeplug = false;
    backend.keys.clear();
    backend.keys.push_back(' ');  // the title screen
    std::string script;
    for (int i = 0; i < 150; ++i) {
      int k = pool[random() % pool.size()];
      if (k == 'Y' && random() % 4 != 0) k = 'N';
      backend.keys.push_back(k);
      script += std::to_string(k) + " ";
    }
    bool waiting = false;
    try {
      runProgram(program);
    } catch (const test::ScriptExhausted&) {
      waiting = true;
    }
    if (!waiting) continue;  // the technician left the program
    const std::string bad = damage();
    ASSERT_EQ(bad, "") << "keys: " << script << "\n" << screen();
  }
}

}  // namespace
}  // namespace qtr
