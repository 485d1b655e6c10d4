#include "tui/ncurses_keys.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "tui/cp437.h"
#include "tui/keys.h"

namespace qtr {

namespace {
constexpr int kCtrlKeyCodes[kCtrlCursorKeys] = {key::CtrlHome, key::CtrlLeft,  key::CtrlEnd,
                                                key::CtrlPgUp, key::CtrlRight, key::CtrlPgDn};
}

int altKeyCode(bool isKeyCode, unsigned int ch) {
  if (isKeyCode) return key::None;
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  if (ch >= 'A' && ch <= 'Z') return key::AltA + static_cast<int>(ch - 'A');
  if (ch >= '1' && ch <= '9') return key::Alt1 + static_cast<int>(ch - '1');
  if (ch == '0') return key::Alt0;
  if (ch == '-') return key::AltMinus;
  if (ch == '=') return key::AltEquals;
  return key::None;
}

int translateKey(bool isKeyCode, unsigned int ch, const CtrlCursorKeys& ctrl) {
  if (!isKeyCode) {
    if (ch == 0x7F) return key::Backspace;
    if (ch < 0x80) return static_cast<int>(ch);
    return unicodeToCp437(static_cast<char32_t>(ch));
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

}  // namespace qtr
