#pragma once
// The function-key bar at rows 22 to 24: the first line names F1 to F10,
// the two lines below it carry the screen's labels. A line of labels is
// checked when the program is compiled: 80 columns, each word standing
// under one key (on its name's columns or at most two columns beside them,
// nearer to it than to any other). The bar therefore also says which keys
// it labels, and a test presses each of them.
#include <array>
#include <string_view>

namespace qtr {

// The first function-key bar line, the same on every screen.
inline constexpr std::string_view kKeyBarLine1 =
    " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10  ";

namespace keybar {

inline constexpr int kWidth = 80;

// The columns of the name of F1 to F10 on the first line.
struct NameColumns {
  int first;
  int last;
};
inline constexpr std::array<NameColumns, 10> kNames{{{1, 2},
                                                     {10, 11},
                                                     {19, 20},
                                                     {27, 28},
                                                     {35, 36},
                                                     {43, 44},
                                                     {51, 52},
                                                     {59, 60},
                                                     {67, 68},
                                                     {75, 77}}};

constexpr bool namesStandOnLine1() {
  constexpr std::array<std::string_view, 10> names{"F1", "F2", "F3", "F4", "F5",
                                                   "F6", "F7", "F8", "F9", "F10"};
  for (size_t i = 0; i < kNames.size(); ++i) {
    const auto first = static_cast<size_t>(kNames[i].first);
    const auto width = static_cast<size_t>(kNames[i].last - kNames[i].first + 1);
    if (kKeyBarLine1.substr(first, width) != names[i]) return false;
  }
  return true;
}
static_assert(kKeyBarLine1.size() == kWidth && namesStandOnLine1());

// Columns between a word and a key's name; 0 when they overlap.
constexpr int distance(int first, int last, const NameColumns& name) {
  if (last < name.first) return name.first - last;
  if (first > name.last) return first - name.last;
  return 0;
}

// The function key (1 to 10) a word at columns first..last stands under,
// 0 when it stands under none or between two.
constexpr int keyUnder(int first, int last) {
  int best = 0;
  int bestDistance = kWidth;
  bool tie = false;
  for (size_t i = 0; i < kNames.size(); ++i) {
    const int d = distance(first, last, kNames[i]);
    if (d < bestDistance) {
      best = static_cast<int>(i) + 1;
      bestDistance = d;
      tie = false;
    } else if (d == bestDistance) {
      tie = true;
    }
  }
  return bestDistance <= 2 && !tie ? best : 0;
}

// Calls f(first, last) for each word of a line.
template <typename F>
constexpr void forEachWord(std::string_view line, F f) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    const size_t first = i;
    while (i < line.size() && line[i] != ' ') ++i;
    f(static_cast<int>(first), static_cast<int>(i) - 1);
  }
}

// 80 columns with every word under a key; an empty line is a bar left
// blank.
constexpr bool isLabelLine(std::string_view line) {
  if (line.empty()) return true;
  if (line.size() != kWidth) return false;
  bool ok = true;
  forEachWord(line, [&ok](int first, int last) { ok = ok && keyUnder(first, last) != 0; });
  return ok;
}

// Whether a line labels function key n (1 to 10).
constexpr bool labelsKey(std::string_view line, int n) {
  bool labelled = false;
  forEachWord(line,
              [&](int first, int last) { labelled = labelled || keyUnder(first, last) == n; });
  return labelled;
}

// Every word of `text`, written from `column`, stands under function key n.
constexpr bool wordsUnderKey(int column, std::string_view text, int n) {
  if (column < 0 || column + static_cast<int>(text.size()) > kWidth) return false;
  bool ok = true;
  forEachWord(
      text, [&](int first, int last) { ok = ok && keyUnder(column + first, column + last) == n; });
  return ok;
}

// Reached only while compiling a line or a label that is not one, where it
// stops the build.
inline void labelsMustBe80ColumnsWithEachWordUnderItsKey() {}

}  // namespace keybar

// A label that a screen adds to its bar when it offers the key (a data
// screen that the options open): the text on line 2 and on line 3 of the
// bar, each from its own column, all under function key `key`.
struct KeyLabel {
  consteval KeyLabel(int n, int column2, std::string_view text2, int column3,
                     std::string_view text3)
      : key(n), column2(column2), text2(text2), column3(column3), text3(text3) {
    if (!keybar::wordsUnderKey(column2, text2, n) || !keybar::wordsUnderKey(column3, text3, n))
      keybar::labelsMustBe80ColumnsWithEachWordUnderItsKey();
  }
  int key;
  int column2;
  std::string_view text2;
  int column3;
  std::string_view text3;
};

// A line of key labels, checked when the program is compiled. An empty
// line leaves the bar blank.
class KeyBarLine {
 public:
  // Implicit, so that a literal or a constant stands where a line is asked for.
  consteval KeyBarLine(std::string_view text) : present_(!text.empty()) {
    if (!keybar::isLabelLine(text)) keybar::labelsMustBe80ColumnsWithEachWordUnderItsKey();
    for (size_t i = 0; i < text.size(); ++i) text_[i] = text[i];
  }
  template <size_t N>
  consteval KeyBarLine(const char (&text)[N]) : KeyBarLine(std::string_view(text, N - 1)) {}

  constexpr std::string_view text() const {
    return present_ ? std::string_view(text_.data(), text_.size()) : std::string_view();
  }
  constexpr bool empty() const { return !present_; }
  // The line with `text` written over it from `column` (a KeyLabel's part).
  constexpr KeyBarLine with(int column, std::string_view text) const {
    KeyBarLine line = *this;
    for (size_t i = 0; i < text.size(); ++i) line.text_[static_cast<size_t>(column) + i] = text[i];
    line.present_ = true;
    return line;
  }

 private:
  std::array<char, keybar::kWidth> text_{};
  bool present_;
};

// The two label lines of a screen's bar.
struct KeyBar {
  KeyBarLine line2;
  KeyBarLine line3;

  // Whether the bar labels function key n (1 to 10) on either line.
  constexpr bool labels(int n) const {
    return keybar::labelsKey(line2.text(), n) || keybar::labelsKey(line3.text(), n);
  }
  constexpr KeyBar with(const KeyLabel& label) const {
    return {line2.with(label.column2, label.text2), line3.with(label.column3, label.text3)};
  }
};

// The bar of a screen whose only keys are HELP and EXIT, and no bar at all.
inline constexpr KeyBar kHelpExitKeys{
    "HELP                                                                       EXIT ",
    "                                                                                "};
inline constexpr KeyBar kNoKeys{"", ""};

}  // namespace qtr
