#pragma once
// The monkey's keys: a seeded stream in which every key of the keyboard
// comes now and then, weighted so that the stream goes deep into the
// program: the function keys that the key bar offers more often than the
// others, Tab and Enter more often than Esc, characters of every character
// class of the field editor, and now and then a whole word: the name of an
// archive file on the drive when a name is asked for, Y to a question, a
// frequency of the codeplug's range, a code, a count.
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tui/screen_grid.h"

namespace qtr::test {

// What the monkey looks at before it presses a key.
struct MonkeyView {
  const ScreenGrid& grid;
  // The frequency range of the codeplug (1 to 4), 0 for none.
  int range = 0;
  // The names of the archive files on the archive drive, asked for only
  // when the screen asks for a name.
  std::function<std::vector<std::string>()> archiveNames;
};

class MonkeyKeys {
 public:
  explicit MonkeyKeys(uint64_t seed) : random_(seed) {}

  // The next key for the screen in `view`.
  int next(const MonkeyView& view);
  // Keys to type before any random ones.
  void typeFirst(const std::vector<int>& keys) {
    pending_.insert(pending_.end(), keys.begin(), keys.end());
  }
  bool typing() const { return !pending_.empty(); }
  // True once in `n` times.
  bool chance(int n) { return below(n) == 0; }
  // 0 to n - 1.
  int below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }

 private:
  int answer(const MonkeyView& view);
  int randomKey(const MonkeyView& view);
  int printable();
  int oddKey();
  void queueWord(const std::string& word, bool withEndKey);
  std::string randomWord(const MonkeyView& view);
  std::string frequencyWord(int range);

  std::mt19937_64 random_;
  std::deque<int> pending_;
};

// The function keys (1 to 10) whose labels stand in rows 23 and 24 of the
// key bar: a label belongs to the key whose name is nearest its middle.
std::vector<int> offeredFunctionKeys(const ScreenGrid& grid);

// The screen title in the identification box, without trailing blanks.
std::string screenTitle(const ScreenGrid& grid);

// "F3", "Tab", "'a'", "0x03": a key as a replay log shows it.
std::string keyName(int k);

}  // namespace qtr::test
