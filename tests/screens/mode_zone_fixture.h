#pragma once
// What the MODE DATA and ZONE DATA screen tests share: a new codeplug of
// the model table, modes added the way the program adds them, a help file
// whose every section names its topic, and runs of a screen that stop
// where the key script ends.
#include <string>
#include <vector>

#include "screens/in_use.h"
#include "support/new_codeplug.h"
#include "support/program_fixture.h"

namespace qtr::test {

class DataScreenFixture : public ProgramFixture {
 protected:
  CodeplugSession& session() { return program.session; }
  WorkingCodeplug& working() { return program.session.working; }

  // Models of the table: 1 is a 56-mode VHF radio, 2 a 128-mode VHF one,
  // 3 a 56-mode UHF radio.
  void useNewCodeplug(int model, int range) {
    program.session = std::move(*testing::newCodeplug(model, range));
  }
  // Modes up to n in use, each new one blank.
  void useModes(int n) {
    for (int m = modesInUse(session()) + 1; m <= n; ++m) {
      addMode(working(), session().image, session().options, m);
      setModeCount(session().image, m);
    }
  }
  // Sections 1 to 8 of the help file read "TOPIC 1" to "TOPIC 8".
  void putTopicHelp(const std::string& file) {
    std::string text;
    for (int topic = 1; topic <= 8; ++topic)
      text += ".H\n.P\nTOPIC " + std::to_string(topic) + "\n";
    files.put(file, text);
  }

  // Runs the screen until the key script is used up, to look at it while
  // it waits for the next key.
  void runUntilScriptEnds(void (*screen)(Program&)) {
    EXPECT_THROW(screen(program), ScriptExhausted);
  }
  void keys(const std::vector<int>& codes) {
    for (int k : codes) press({k});
  }
  void clearField(int width) {
    for (int i = 0; i < width; ++i) press({key::Del});
  }
  // A fresh key script.
  void newScript() { backend.keys.clear(); }
};

}  // namespace qtr::test
