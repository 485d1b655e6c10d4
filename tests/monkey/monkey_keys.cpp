/*
 * Turns a seeded random stream and the text on the screen into the next key to press. A queued key
 * goes first; with the queue empty the prompt may be answered with one key or a queued word, and
 * otherwise a weighted draw picks the kind of key. Words leave through the same queue, one key for
 * each call, and the screen is not looked at again until the queue is empty. The choices share one
 * generator, so adding, dropping or reordering a draw changes the keys that follow for a seed, and
 * with them its replay.
 */
#include "monkey/monkey_keys.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "tui/field_editor.h"
#include "tui/frame.h"
#include "tui/keys.h"

namespace qtr::test {

namespace {

// Where the key names F1 to F10 stand in the first key-bar line.
constexpr std::array<int, 10> kKeyNameColumns{1, 10, 19, 27, 35, 43, 51, 59, 67, 75};

// 38 characters are just enough for the longest prompt compared below, the one for the radio
// serial number; with fewer it would never match.
std::string promptLine1(const ScreenGrid& grid) {
  return gridRowText(grid, 1).substr(kPromptColumn, 38);
}

bool startsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

// The length is compared first because the subtraction is unsigned: a text shorter than the ending
// would wrap to a huge position and compare would throw.
bool endsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The characters a technician can type that a class accepts, small
// letters with their capitals; class 0 is every printable character.
const std::vector<int>& alphabet(int charClass) {
  // Built on the first call and kept, so the reference returned stays valid. The class is used as
  // an index without a check and must be 0 to 12.
  static const std::array<std::vector<int>, 13> alphabets = [] {
    std::array<std::vector<int>, 13> out;
    for (int c = 0x20; c <= 0x7E; ++c) {
      out[0].push_back(c);
      for (int cls = 1; cls <= 12; ++cls)
        if (inCharClass(cls, upperKey(c))) out[static_cast<size_t>(cls)].push_back(c);
    }
    return out;
  }();
  return alphabets[static_cast<size_t>(charClass)];
}

// How often each kind of key comes, out of the sum.
enum class Kind {
  OfferedFunctionKey,
  AnyFunctionKey,
  Esc,
  Tab,
  ShiftTab,
  Enter,
  Arrow,
  Paging,
  Editing,
  Printable,
  Odd,
  Word
};
struct Weight {
  Kind kind;
  int weight;
};
// The weights add up to 200, so half a weight is the share in percent: 22 for the offered function
// keys, 1.5 for Esc, 25 for printable characters. The sum is computed, so one weight can be
// changed alone, but that gives every seed a new stream.
constexpr std::array<Weight, 12> kWeights{{{Kind::OfferedFunctionKey, 44},
                                           {Kind::AnyFunctionKey, 12},
                                           {Kind::Esc, 3},
                                           {Kind::Tab, 14},
                                           {Kind::ShiftTab, 6},
                                           {Kind::Enter, 14},
                                           {Kind::Arrow, 10},
                                           {Kind::Paging, 6},
                                           {Kind::Editing, 12},
                                           {Kind::Printable, 50},
                                           {Kind::Odd, 4},
                                           {Kind::Word, 25}}};
constexpr int totalWeight() {
  int sum = 0;
  for (const Weight& w : kWeights) sum += w.weight;
  return sum;
}

// Words for fields that are not frequencies: codes, tones, counts, yes
// and no, the letters with a meaning (S same, B blank, ? keep), names.
constexpr std::array<const char*, 34> kWords{
    "CSQ", "S",   "B",    "N",        "?",    "YES",      "NO",    "Y",     "0",
    "1",   "2",   "7",    "16",       "20",   "56",       "128",   "255",   "999",
    "A",   "X",   "L",    "T",        "R",    "67.0",     "100.0", "250.3", "023",
    "754", "D23", "FIRE", "ENGINE 7", "12AB", "FFFFFFFF", "0.5"};

// Band edges in MHz of ranges 1 to 4.
constexpr std::array<std::array<double, 2>, 4> kRangeEdges{
    {{136.0, 162.0}, {146.0, 174.0}, {403.0, 430.0}, {440.0, 470.0}}};

}  // namespace

std::string screenTitle(const ScreenGrid& grid) {
  std::string title = gridRowText(grid, 4).substr(1, 39);
  // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole text is erased and the
  // title is empty.
  title.erase(title.find_last_not_of(' ') + 1);
  return title;
}

// Each run of characters between blanks is matched to a key by itself, so a label of two words or
// two rows may mark its key more than once; the flags make that harmless and give the result in
// rising order without duplicates.
std::vector<int> offeredFunctionKeys(const ScreenGrid& grid) {
  std::array<bool, 10> offered{};
  for (int row = kKeyBarRow + 1; row <= kKeyBarRow + 2; ++row) {
    const std::string line = gridRowText(grid, row);
    size_t c = 0;
    while (c < line.size()) {
      if (line[c] == ' ') {
        ++c;
        continue;
      }
      const size_t start = c;
      while (c < line.size() && line[c] != ' ') ++c;
      // c is one past the word, so this is the mean of its first and last column. A word in
      // columns 19 to 24 has its middle at 21, which is 2 from F3 and 6 from F4, and so belongs to
      // F3.
      const int middle = static_cast<int>(start + c - 1) / 2;
      size_t nearest = 0;
      // Only a smaller distance replaces the nearest, so a tie goes to the key on the left: 23 is
      // 4 from both F3 and F4 and gives F3.
      for (size_t k = 1; k < kKeyNameColumns.size(); ++k)
        if (std::abs(kKeyNameColumns[k] - middle) < std::abs(kKeyNameColumns[nearest] - middle))
          nearest = k;
      offered[nearest] = true;
    }
  }
  std::vector<int> keys;
  for (int k = 0; k < 10; ++k)
    if (offered[static_cast<size_t>(k)]) keys.push_back(k + 1);
  return keys;
}

std::string keyName(int k) {
  if (k >= key::F1 && k <= key::F10) return "F" + std::to_string(k - key::F1 + 1);
  switch (k) {
    case key::Tab:
      return "Tab";
    case key::ShiftTab:
      return "Shift-Tab";
    case key::Enter:
      return "Enter";
    case key::Esc:
      return "Esc";
    case key::Backspace:
      return "Backspace";
    case key::Ins:
      return "Ins";
    case key::Del:
      return "Del";
    case key::Up:
      return "Up";
    case key::Down:
      return "Down";
    case key::Left:
      return "Left";
    case key::Right:
      return "Right";
    case key::Home:
      return "Home";
    case key::End:
      return "End";
    case key::PgUp:
      return "PgUp";
    case key::PgDn:
      return "PgDn";
    default:
      break;
  }
  // What has no name above is shown as a quoted character or, as with the Shift, Ctrl and Alt
  // variants, in hex with at least two digits.
  char text[16];
  if (k > 0x20 && k < 0x7F)
    snprintf(text, sizeof text, "'%c'", k);
  else if (k == ' ')
    snprintf(text, sizeof text, "' '");
  else
    snprintf(text, sizeof text, "0x%02X", k);
  return text;
}

int MonkeyKeys::next(const MonkeyView& view) {
  if (pending_.empty()) {
    // A 0 from answer means either that a word was queued, whose first key is taken below, or that
    // there is nothing to answer and a random key is due.
    if (const int k = answer(view); k != 0) return k;
  }
  if (!pending_.empty()) {
    const int k = pending_.front();
    pending_.pop_front();
    return k;
  }
  return randomKey(view);
}

// A name where one is asked for, Y to a question now and then (to the
// question of leaving the program only seldom); 0 for a random key.
int MonkeyKeys::answer(const MonkeyView& view) {
  const std::string prompt = promptLine1(view.grid);
  // The prompt is tested before the draw, so other screens use up no random number here. In the
  // remaining 2 of 5 cases random keys go to the prompt.
  if (startsWith(prompt, "Enter desired archive disk file name.") && below(5) < 3) {
    std::vector<std::string> names =
        view.archiveNames ? view.archiveNames() : std::vector<std::string>{};
    std::string name;
    // The test for an empty list must come first, as below(0) would divide by zero. Otherwise one
    // of only ten made-up names is used, so the same ones come back during a run.
    if (!names.empty() && below(10) < 7)
      name = names[static_cast<size_t>(below(static_cast<int>(names.size())))];
    else
      name = "MONK" + std::to_string(below(10));
    if (chance(4))  // typed in small letters
      for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    queueWord(name, true);
    return 0;
  }
  if (startsWith(prompt, "Enter the correct radio serial number.") && chance(2)) {
    std::string serial;
    for (int i = 0; i < 10; ++i) serial += "0123456789ABCDEF"[below(16)];
    queueWord(serial, true);
    return 0;
  }
  // The question of leaving begins with the same words, so it is told apart inside: it gets its Y
  // once in 100 times, other questions every second time. Without a Y the random keys go on, and
  // one of them may still be a Y.
  if (startsWith(prompt, "Press Y")) {
    const bool leaving = startsWith(prompt, "Press Y To Exit");
    if (leaving ? chance(100) : chance(2)) return chance(2) ? 'Y' : 'y';
  }
  return 0;
}

int MonkeyKeys::randomKey(const MonkeyView& view) {
  int pick = below(totalWeight());
  Kind kind = Kind::Printable;
  // Walks the table, taking off each weight passed. A pick of 57 loses 44 and 12, and the 1 left
  // is below 3, which gives Esc. The pick is always below the sum, so the walk ends at an entry.
  for (const Weight& w : kWeights) {
    if (pick < w.weight) {
      kind = w.kind;
      break;
    }
    pick -= w.weight;
  }
  switch (kind) {
    case Kind::OfferedFunctionKey: {
      // Help is offered everywhere: taken only now and then, and left soon.
      if (endsWith(screenTitle(view.grid), "HELP") && chance(3)) return key::F10;
      std::vector<int> offered = offeredFunctionKeys(view.grid);
      // The list is in rising order, so F1 can only stand in front, and it is dropped 3 times in 4
      // unless it is the only key. With six keys offered it is then chosen once in 24 times.
      if (offered.size() > 1 && offered.front() == 1 && !chance(4)) offered.erase(offered.begin());
      if (!offered.empty())
        return key::f(offered[static_cast<size_t>(below(static_cast<int>(offered.size())))]);
      // With no labels in the key bar, any of the ten function keys is pressed.
      return key::f(1 + below(10));
    }
    case Kind::AnyFunctionKey:
      return key::f(1 + below(10));
    case Kind::Esc:
      return key::Esc;
    case Kind::Tab:
      return key::Tab;
    case Kind::ShiftTab:
      return key::ShiftTab;
    case Kind::Enter:
      return key::Enter;
    case Kind::Arrow: {
      constexpr std::array<int, 4> arrows{key::Up, key::Down, key::Left, key::Right};
      return arrows[static_cast<size_t>(below(4))];
    }
    case Kind::Paging: {
      constexpr std::array<int, 4> paging{key::PgUp, key::PgDn, key::Home, key::End};
      return paging[static_cast<size_t>(below(4))];
    }
    case Kind::Editing: {
      constexpr std::array<int, 3> editing{key::Ins, key::Del, key::Backspace};
      return editing[static_cast<size_t>(below(3))];
    }
    case Kind::Printable:
      return printable();
    case Kind::Odd:
      return oddKey();
    case Kind::Word: {
      // One word in five gets no end key, so the keys after it go on in the same field. The word
      // must not be empty, since its first character is taken from the queue at once.
      queueWord(randomWord(view), below(5) != 0);
      const int k = pending_.front();
      pending_.pop_front();
      return k;
    }
  }
  return key::Enter;
}

int MonkeyKeys::printable() {
  // The class is drawn before the character, so a character accepted by several classes comes more
  // often than one found only in class 0. Every class needs at least one character, or the draw
  // below would divide by zero.
  const std::vector<int>& chars = alphabet(below(13));
  return chars[static_cast<size_t>(below(static_cast<int>(chars.size())))];
}

// Keys no screen offers: control characters, Delete, the Shift, Ctrl and
// Alt variants, codes of no key at all.
int MonkeyKeys::oddKey() {
  switch (below(6)) {
    case 0:
      // Gives 1 to 31; code 0 is left out.
      return 1 + below(0x1F);
    case 1:
      return chance(2) ? 0x7F : key::None;
    case 2:
      return key::ShiftF1 + below(10);
    case 3:
      return key::CtrlF1 + below(10);
    case 4:
      return key::AltF1 + below(10);
    default: {
      constexpr std::array<int, 12> others{key::CtrlHome,  key::CtrlLeft,  key::CtrlEnd,
                                           key::CtrlPrtSc, key::Alt0,      key::Alt1 + 4,
                                           key::CtrlPgUp,  key::CtrlRight, key::CtrlPgDn,
                                           key::AltA,      key::AltA + 25, 0xFF};
      return others[static_cast<size_t>(below(static_cast<int>(others.size())))];
    }
  }
}

void MonkeyKeys::queueWord(const std::string& word, bool withEndKey) {
  // The cast keeps a character above 0x7F from becoming a negative key code.
  for (const char c : word) pending_.push_back(static_cast<unsigned char>(c));
  if (withEndKey) {
    // The repeated entries are weights: Enter and Tab each end two words in five, Down one.
    constexpr std::array<int, 5> ends{key::Enter, key::Enter, key::Tab, key::Tab, key::Down};
    pending_.push_back(ends[static_cast<size_t>(below(5))]);
  }
}

std::string MonkeyKeys::randomWord(const MonkeyView& view) {
  if (chance(3)) return frequencyWord(view.range);
  return kWords[static_cast<size_t>(below(static_cast<int>(kWords.size())))];
}

// A frequency on the 12.5 kHz raster, mostly in the codeplug's own range,
// now and then in another one or just outside a band edge.
std::string MonkeyKeys::frequencyWord(int range) {
  // The range counts from 1 and the table from 0. A known range is kept 3 times in 4; the other
  // draw may hit it again, so it comes 13 times in 16. Range 0 takes any of the four.
  const int r = range >= 1 && range <= 4 && below(4) != 0 ? range - 1 : below(4);
  const double low = kRangeEdges[static_cast<size_t>(r)][0];
  const double high = kRangeEdges[static_cast<size_t>(r)][1];
  // Range 1 is 26 MHz wide, which makes 2080 steps; the + 1 in the next line lets the upper edge
  // itself be drawn.
  const int steps = static_cast<int>((high - low) / 0.0125);
  double mhz = low + 0.0125 * below(steps + 1);
  if (chance(10)) mhz = chance(2) ? low - 0.0125 : high + 0.0125;
  char text[32];
  // Two times in three only three decimals are typed, which cannot hold every step: 136.0125 is
  // then rounded in the third decimal.
  snprintf(text, sizeof text, chance(3) ? "%.4f" : "%.3f", mhz);
  return text;
}

}  // namespace qtr::test
