#include "support/scripted_terminal.h"

namespace qtr::test {

int ScriptedBackend::readKey() {
  if (keys.empty()) throw ScriptExhausted();
  const int k = keys.front() & ~kTypeAheadFlag;
  keys.pop_front();
  ++keysRead;
  return k;
}

void ScriptedBackend::flushKeys() {
  ++flushes;
  while (!keys.empty() && (keys.front() & kTypeAheadFlag) != 0) keys.pop_front();
}

void ScriptedBackend::toneOn(int frequencyHz) {
  beeps.push_back({frequencyHz, clock_.nowNs(), -1});
}

void ScriptedBackend::toneOff() {
  if (!beeps.empty()) beeps.back().endNs = clock_.nowNs();
}

std::vector<int> keysOf(const std::string& text) {
  std::vector<int> out;
  for (const char c : text) out.push_back(static_cast<unsigned char>(c));
  return out;
}

}  // namespace qtr::test
