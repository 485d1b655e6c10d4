// The frame and the identification lines are drawn once at start-up and are
// never redrawn, so no screen may write over them: whatever keys the
// technician presses, while the program waits for a key they are intact.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/program_run.h"
#include "support/frame_check.h"
#include "support/program_fixture.h"
#include "support/source_files.h"

namespace qtr {
namespace {

class PermanentFrameTest : public test::ProgramFixture {
 protected:
  // The shipped help files, an archive on drive A and a colour configuration.
  void prepareFolder() {
    test::putShippedData(files);
    files.put("A/TRUCK.QTR", test::sourceFile("tests/fuzz/corpus/archive/large.qtr"));
    files.put(kConfigFileName, std::string("\x01" "A" "\x01", 3));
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
    const std::string bad = test::frameDamage(term, program.attrs);
    ASSERT_EQ(bad, "") << "keys: " << script << "\n" << screen();
  }
}

}  // namespace
}  // namespace qtr
