// Every key a screen's bar labels does something there: pressed on the
// screen as it stands, it never beeps. And every function key the bar
// leaves without a label beeps, so that the bar and the keys the screen
// answers cannot drift apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "screens/ani_screen.h"
#include "screens/change_create_view_menu.h"
#include "screens/dual_singletone_screen.h"
#include "screens/get_save_program_menu.h"
#include "screens/mode_data_screen.h"
#include "screens/model_screen.h"
#include "screens/options_screen.h"
#include "screens/other_data_screen.h"
#include "screens/print_menu.h"
#include "screens/rename_delete_menu.h"
#include "screens/selectable_code_screen.h"
#include "screens/selectable_tone_screen.h"
#include "screens/zone_data_screen.h"
#include "shell/main_menu.h"
#include "shell/setup_menu.h"
#include "shell/setup_screen.h"
#include "support/new_codeplug.h"
#include "support/program_fixture.h"
#include "transfer/archive_fixture.h"
#include "tui/key_bar.h"

namespace qtr {
namespace {

struct ScreenCase {
  const char* name;
  void (*run)(Program&);
  std::vector<int> toPage;  // the keys that bring the page under test
  bool allOptions = false;  // the data screens that the options open, all on
};

// The data screens opened by the options on; a model with encryption left off.
void switchAllOn(OptionSet& o) {
  o.OPT09 = o.OPT13 = o.OPT14 = o.OPT15 = o.OPT16 = o.OPT20 = true;
}

const ScreenCase kScreens[] = {
    {"MAIN MENU", runMainMenu, {}},
    {"SETUP MENU", runSetupMenu, {}},
    {"SETUP COMPUTER", runSetupComputer, {}},
    {"GET/ SAVE/ PROGRAM MENU", runGetSaveProgramMenu, {}},
    {"RENAME/ DELETE MENU", runRenameDeleteMenu, {}},
    {"CHANGE/ CREATE/ VIEW MENU", changeCreateViewMenu, {}},
    {"CHANGE/ CREATE/ VIEW MENU with every data screen", changeCreateViewMenu, {}, true},
    {"PRINT MENU", runPrintMenu, {}},
    {"MODEL", runModelScreen, {}},
    {"OPTIONS page 1", runOptionsScreen, {}},
    {"OPTIONS page 2", runOptionsScreen, {key::F4}},
    {"OPTIONS page 3", runOptionsScreen, {key::F3}},
    {"MODE DATA page 1", runModeDataScreen, {}},
    {"MODE DATA page 2", runModeDataScreen, {key::F8}},
    {"ZONE DATA zone page", runZoneDataScreen, {}, true},
    {"ZONE DATA mode page", runZoneDataScreen, {key::F8}, true},
    {"SELECTABLE CT/DCS", runSelectableCodeScreen, {}, true},
    {"SELECTABLE SINGLETONE", runSelectableToneScreen, {}, true},
    {"DUAL SINGLETONE", runDualSingletoneScreen, {}},
    {"ANI SIGNALLING", runAniScreen, {}, true},
    {"OTHER DATA", runOtherDataScreen, {}, true},
};

std::string dataFile(const std::string& name) {
  std::ifstream in(std::string(QTR_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class KeyBarKeysTest : public test::ProgramFixture {
 protected:
  // The screen under test with a codeplug, the help files and the
  // worksheet of data/ and an archive file, after `keys`; the beeps they gave.
  int beepsAfter(const ScreenCase& screen, const std::vector<int>& keys) {
    program.session = std::move(*testing::newCodeplug(2, 1));
    if (screen.allOptions) switchAllOn(program.session.options);
    program.returnToMainMenu = false;
    files = test::MemoryFileSystem{};
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(QTR_SOURCE_DIR) + "/data"))
      files.put(file.path().filename().string(), dataFile(file.path().filename().string()));
    files.put("FLEET.qtr", test::archiveFile(test::smallImage()));
    backend.keys.clear();
    const int before = beepCount();
    for (const int k : screen.toPage) press({k});
    for (const int k : keys) press({k});
    try {
      screen.run(program);
    } catch (const test::ScriptExhausted&) {
    }
    return beepCount() - before;
  }
};

TEST_F(KeyBarKeysTest, EveryLabelledKeyActsAndEveryOtherFunctionKeyBeeps) {
  for (const ScreenCase& c : kScreens) {
    ASSERT_EQ(beepsAfter(c, {}), 0) << c.name;
    const std::string line2 = row(23);
    const std::string line3 = row(24);
    ASSERT_TRUE(keybar::isLabelLine(line2) && keybar::isLabelLine(line3)) << c.name << "\n"
                                                                          << screen();
    EXPECT_TRUE(keybar::labelsKey(line2, 10)) << c.name << ": no EXIT\n" << line2;
    for (int n = 1; n <= 10; ++n) {
      const bool labels = keybar::labelsKey(line2, n) || keybar::labelsKey(line3, n);
      EXPECT_EQ(beepsAfter(c, {key::f(n)}), labels ? 0 : 1)
          << c.name << ": F" << n << (labels ? " is labelled" : " has no label") << "\n"
          << line2 << "\n"
          << line3;
    }
  }
}

}  // namespace
}  // namespace qtr
