#pragma once
// What the MODE DATA and ZONE DATA screen tests add to the fixture of the
// editing screens: modes added the way the program adds them, a help file
// whose every section names its topic, and key scripts.
#include <string>
#include <vector>

#include "codeplug/in_use.h"
#include "screens/edit_screen_fixture.h"

namespace qtr::test {

template <void (*Screen)(Program&)>
class DataScreenFixture : public EditScreenFixture<Screen> {
 protected:
  CodeplugSession& session() { return this->program.session; }
  WorkingCodeplug& working() { return this->program.session.working; }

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
    this->files.put(file, text);
  }

  // A fresh key script.
  void newScript() { this->backend.keys.clear(); }
  void keys(const std::vector<int>& codes) {
    for (int k : codes) this->press({k});
  }
};

}  // namespace qtr::test
