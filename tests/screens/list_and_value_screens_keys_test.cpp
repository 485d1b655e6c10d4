// Whatever keys the technician presses on the selectable lists, the dual
// singletone, the ANI and the other data screens, the screens stay inside
// the work area, the message box and the key bar, and the lists keep a
// count the radio can hold.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "screens/ani_screen.h"
#include "screens/dual_singletone_screen.h"
#include "screens/other_data_screen.h"
#include "screens/selectable_code_screen.h"
#include "screens/selectable_tone_screen.h"
#include "support/new_codeplug.h"
#include "support/program_fixture.h"
#include "tui/frame.h"

namespace qtr {
namespace {

class ListAndValueScreensKeysTest : public test::ProgramFixture {
 protected:
  // The frame around the work area and the identification box.
  std::string frameCells() const {
    std::string cells;
    for (int c = 0; c < 80; ++c)
      for (int r : {0, 5, 21}) cells += static_cast<char>(term.grid().cells[r][c].ch);
    for (int r = 0; r <= 21; ++r)
      for (int c : {0, 40, 79})
        if (c != 40 || r <= 4) cells += static_cast<char>(term.grid().cells[r][c].ch);
    return cells;
  }
};

TEST_F(ListAndValueScreensKeysTest, RandomKeysKeepTheFrameAndTheLimits) {
  const std::vector<int> pool = {
      key::F1,   key::F2,   key::F3,    key::F4,  key::F5,    key::F6,       key::F7,
      key::F8,   key::F9,   key::Tab,   key::Tab, key::Enter, key::ShiftTab, key::Up,
      key::Down, key::Left, key::Right, key::Ins, key::Del,   key::Del,      key::Backspace,
      '0',       '1',       '2',        '5',      '9',        '.',           ' ',
      'A',       'B',       'C',        'N',      'S',        'Y',           'X',
      '?',       key::F10};
  void (*const screens[])(Program&) = {runSelectableCodeScreen, runSelectableToneScreen,
                                       runDualSingletoneScreen, runAniScreen, runOtherDataScreen};
  std::mt19937 random(20261222);
  for (int run = 0; run < 200; ++run) {
    const int model = run % 2 == 0 ? 1 : 2;  // 56 and 128 modes
    program.session = *testing::newCodeplug(model, 1);
    program.session.options.OPT11 = run % 3 == 0;
    program.returnToMainMenu = false;
    drawFrame(program);
    const std::string frame = frameCells();
    backend.keys.clear();
    std::string script;
    for (int i = 0; i < 120; ++i) {
      const int k = pool[random() % pool.size()];
      backend.keys.push_back(k);
      script += std::to_string(k) + " ";
    }
    const int which = run % 5;
    bool left = true;
    try {
      screens[which](program);
    } catch (const test::ScriptExhausted&) {
      left = false;
    }
    ASSERT_EQ(frameCells(), frame) << "screen " << which << ", keys: " << script << "\n"
                                   << screen();
    // A list that was left holds 1 to its maximum of entries.
    const auto& in = program.session.image.internal;
    const LayoutConstants& layout = layoutOf(program.session.memoryClass);
    if (which == 0 && left) {
      EXPECT_GE(in[InternalMap::kSelectableCodeCount], 1) << script;
      EXPECT_LE(in[InternalMap::kSelectableCodeCount], layout.maxSelectableCodes) << script;
    }
    if (which == 1 && left) {
      EXPECT_GE(in[InternalMap::kSelectableToneCount], 1) << script;
      EXPECT_LE(in[InternalMap::kSelectableToneCount], layout.maxSelectableTones) << script;
    }
  }
}

}  // namespace
}  // namespace qtr
