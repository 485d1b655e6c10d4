#include "tui/ncurses_keys.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <string>

#include "base/text.h"
#include "platform/console.h"
#include "tui/cp437.h"
#include "tui/keys.h"

namespace qtr {

namespace {
constexpr int kCtrlKeyCodes[kCtrlCursorKeys] = {key::CtrlHome, key::CtrlLeft,  key::CtrlEnd,
                                                key::CtrlPgUp, key::CtrlRight, key::CtrlPgDn};
}

int altKeyCode(bool isKeyCode, unsigned int ch) {
  if (isKeyCode || ch >= 0x80) return key::None;
  const char c = upperCase(static_cast<char>(ch));
  if (c >= 'A' && c <= 'Z') return key::AltA + (c - 'A');
  if (c >= '1' && c <= '9') return key::Alt1 + (c - '1');
  if (c == '0') return key::Alt0;
  if (c == '-') return key::AltMinus;
  if (c == '=') return key::AltEquals;
  return key::None;
}

int translateKey(bool isKeyCode, unsigned int ch, const CtrlCursorKeys& ctrl) {
  if (!isKeyCode) {
    if (ch == 0x7F) return key::Backspace;
    if (ch < 0x80) return static_cast<int>(ch);
    return key::typedCharacter(unicodeToCp437(static_cast<char32_t>(ch)));
  }
  const int k = static_cast<int>(ch);
  // Shift, Ctrl and Alt with F1-F10 arrive as F13-F22, F25-F34 and F49-F58.
  if (k >= KEY_F(1) && k <= KEY_F(10)) return key::F1 + (k - KEY_F(1));
  if (k >= KEY_F(13) && k <= KEY_F(22)) return key::ShiftF1 + (k - KEY_F(13));
  if (k >= KEY_F(25) && k <= KEY_F(34)) return key::CtrlF1 + (k - KEY_F(25));
  if (k >= KEY_F(49) && k <= KEY_F(58)) return key::AltF1 + (k - KEY_F(49));
  for (int i = 0; i < kCtrlCursorKeys; ++i)
    if (ctrl.codes[i] > 0 && k == ctrl.codes[i]) return kCtrlKeyCodes[i];
  switch (k) {
    case KEY_BTAB:
      return key::ShiftTab;
    case KEY_IC:
      return key::Ins;
    case KEY_DC:
      return key::Del;
    case KEY_LEFT:
      return key::Left;
    case KEY_RIGHT:
      return key::Right;
    case KEY_UP:
      return key::Up;
    case KEY_DOWN:
      return key::Down;
    case KEY_HOME:
      return key::Home;
    case KEY_END:
      return key::End;
    case KEY_PPAGE:
      return key::PgUp;
    case KEY_NPAGE:
      return key::PgDn;
    case KEY_BACKSPACE:
      return key::Backspace;
    case KEY_ENTER:
      return key::Enter;
    default:
      return key::None;
  }
}

namespace {

// Sequences whose keys the program knows, as xterm and its kind (in either
// cursor key mode), VT220, the Linux console, rxvt and PuTTY send them.
struct KeySequence {
  const char* bytes;
  int cursesKey;
};
constexpr KeySequence kCommonSequences[] = {
    {"\033OP", KEY_F(1)},   {"\033[11~", KEY_F(1)}, {"\033[[A", KEY_F(1)},   {"\033OQ", KEY_F(2)},
    {"\033[12~", KEY_F(2)}, {"\033[[B", KEY_F(2)},  {"\033OR", KEY_F(3)},    {"\033[13~", KEY_F(3)},
    {"\033[[C", KEY_F(3)},  {"\033OS", KEY_F(4)},   {"\033[14~", KEY_F(4)},  {"\033[[D", KEY_F(4)},
    {"\033[15~", KEY_F(5)}, {"\033[[E", KEY_F(5)},  {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[A", KEY_UP},
    {"\033OA", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033OB", KEY_DOWN},    {"\033[C", KEY_RIGHT},
    {"\033OC", KEY_RIGHT},  {"\033[D", KEY_LEFT},   {"\033OD", KEY_LEFT},    {"\033[H", KEY_HOME},
    {"\033OH", KEY_HOME},   {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},   {"\033[F", KEY_END},
    {"\033OF", KEY_END},    {"\033[4~", KEY_END},   {"\033[8~", KEY_END},    {"\033[2~", KEY_IC},
    {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},  {"\033[Z", KEY_BTAB},
    {"\033OM", KEY_ENTER},
};

// A control sequence longer than this is noise, not a key.
constexpr size_t kLongestSequence = 16;
constexpr int kEscDelayMs = 25;

}  // namespace

bool startsControlSequence(char32_t ch) {
  return ch == U'[' || ch == U'O';
}

SequenceState controlSequenceState(std::u32string_view afterEsc) {
  if (afterEsc.size() <= 1) return SequenceState::Open;
  if (afterEsc.size() > kLongestSequence) return SequenceState::Complete;
  const char32_t last = afterEsc.back();
  const bool linuxConsole = afterEsc[0] == U'[' && afterEsc[1] == U'[';
  if (linuxConsole && afterEsc.size() == 2) return SequenceState::Open;
  if (last >= 0x40 && last <= 0x7E) return SequenceState::Complete;
  if (!linuxConsole && last >= 0x20 && last <= 0x3F) return SequenceState::Open;
  return SequenceState::Broken;
}

KeyReader::KeyReader(int inputFd) : inputFd_(inputFd) {
  raw();  // Ctrl-C and Ctrl-\ arrive as characters and never end the program
  noecho();
  nonl();  // Enter is 13
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  for (int i = 0; i < kCtrlCursorKeys; ++i) {
    const char* seq = tigetstr(const_cast<char*>(kCtrlKeyNames[i]));
    if (seq != nullptr && seq != reinterpret_cast<char*>(-1)) ctrl_.codes[i] = key_defined(seq);
  }
  // What the description names keeps its meaning, unless it names the
  // sequence only under a name of its own that means nothing to the program
  // (the Linux console's second back tab, kcbt2).
  for (const KeySequence& s : kCommonSequences) {
    const int named = key_defined(s.bytes);
    if (named == 0 || (named > KEY_MAX && translateKey(true, named, ctrl_) == key::None))
      define_key(s.bytes, s.cursesKey);
  }
}

int KeyReader::next(int timeoutMs) {
  timeout(timeoutMs);
  wint_t ch = 0;
  const int rc = get_wch(&ch);
  if (rc == ERR) return terminalInputEnded(inputFd_) ? kInputEnded : kNoKey;
  if (rc == KEY_CODE_YES && ch == KEY_RESIZE) return kResized;
  if (rc == KEY_CODE_YES && ch == KEY_MOUSE) return kNoKey;
  if (rc == OK && ch == 0x1B) return afterEsc();
  return translateKey(rc == KEY_CODE_YES, ch, ctrl_);
}

// Esc with another key already waiting is Alt with that key, or the start
// of a control sequence that curses did not recognise.
int KeyReader::afterEsc() {
  timeout(0);
  wint_t ch = 0;
  int rc = get_wch(&ch);
  if (rc == ERR) return key::Esc;
  if (rc == KEY_CODE_YES || !startsControlSequence(ch)) return altKeyCode(rc == KEY_CODE_YES, ch);
  std::u32string after(1, static_cast<char32_t>(ch));
  // The rest of a sequence is on its way already; Alt with [ or O is not.
  timeout(kEscDelayMs);
  SequenceState state = SequenceState::Open;
  while (state == SequenceState::Open && (rc = get_wch(&ch)) == OK) {
    after.push_back(static_cast<char32_t>(ch));
    state = controlSequenceState(after);
  }
  if (rc == KEY_CODE_YES) ungetch(static_cast<int>(ch));
  if (state == SequenceState::Broken) {
    unget_wch(ch);
    after.pop_back();
  }
  if (after.size() == 1) return altKeyCode(false, after[0]);
  return key::None;
}

}  // namespace qtr
