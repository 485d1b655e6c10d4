/*
 * Plays a key script to the program and records its tones. Blocking reads drain `keys` before
 * `arriving`; polls and flushes look at the arrival flags to see which scripted keys are already
 * there. A tone sets a mark that the next blocking read clears, and flushing depends on it.
 */
#include "support/scripted_terminal.h"

#include "tui/ncurses_keys.h"

namespace qtr::test {

int ScriptedBackend::readKey() {
  if (keys.empty() && !arriving.empty()) {
    const TimedKey next = arriving.front();
    arriving.pop_front();
    // Sleeping moves the clock to the key's time; a key already due is returned at once.
    if (next.atNs > clock_.nowNs()) clock_.sleepNs(next.atNs - clock_.nowNs());
    ++keysRead;
    toneSinceLastKey_ = false;
    return next.key;
  }
  if (keys.empty()) throw ScriptExhausted();
  // The arrival flags are stripped, so the program gets the bare key code.
  const int k = keys.front() & ~kArrivalFlags;
  keys.pop_front();
  ++keysRead;
  toneSinceLastKey_ = false;
  return k;
}

int ScriptedBackend::pollKey() {
  if (!keys.empty() && (keys.front() & (kTypeAheadFlag | kTogetherFlag)) != 0) return readKey();
  if (arriving.empty() || arriving.front().atNs > clock_.nowNs()) return -1;
  const int k = arriving.front().key;
  arriving.pop_front();
  ++keysRead;
  return k;
}

void ScriptedBackend::flushKeys() {
  ++flushes;
  // The flush stops at the first key not yet arrived, even if flagged ones follow.
  auto arrived = [this](int k) {
    return (k & (kTypeAheadFlag | kTogetherFlag)) != 0 ||
           ((k & kDuringBeepFlag) != 0 && toneSinceLastKey_);
  };
  while (!keys.empty() && arrived(keys.front())) keys.pop_front();
}

void ScriptedBackend::toneOn(int frequencyHz) {
  toneSinceLastKey_ = true;
  // An end of -1 marks a tone still sounding.
  beeps.push_back({frequencyHz, clock_.nowNs(), -1});
}

void ScriptedBackend::toneOff() {
  if (!beeps.empty()) beeps.back().endNs = clock_.nowNs();
}

std::vector<int> burstOf(const std::string& text) {
  std::vector<int> out = keysOf(text);
  for (size_t i = 1; i < out.size(); ++i) out[i] = together(out[i]);
  return out;
}

std::vector<int> typedCollidingLetters() {
  std::vector<int> out;
  for (const char32_t ch : {U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'Ä', U'Å'})
    out.push_back(translateKey(false, ch, CtrlCursorKeys{}));
  return out;
}

std::vector<int> keysOf(const std::string& text) {
  std::vector<int> out;
  for (const char c : text) out.push_back(static_cast<unsigned char>(c));
  return out;
}

}  // namespace qtr::test
