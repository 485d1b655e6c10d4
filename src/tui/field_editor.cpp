#include "tui/field_editor.h"

#include <string_view>

#include "base/text.h"
#include "tui/frame.h"
#include "tui/keys.h"

namespace qtr {

namespace {

bool isDigit(int k) {
  return k >= '0' && k <= '9';
}
bool isLetter(int k) {
  return k >= 'A' && k <= 'Z';
}
bool oneOf(int k, std::string_view set) {
  return k > 0 && k < 0x80 && set.find(static_cast<char>(k)) != std::string_view::npos;
}

}  // namespace

bool inCharClass(int charClass, int k) {
  if (k < 0 || k >= 0x80) return false;
  switch (charClass) {
    case charclass::DriveLetter:
      return k >= 'A' && k <= 'F';
    case charclass::FileName:
      return isDigit(k) || isLetter(k) || k == '_';
    case charclass::Text:
      return k >= 0x20 && k <= 0x7D;
    case charclass::Name:
      return k >= 0x20 && k <= 0x5D;
    case charclass::Frequency:
      return isDigit(k) || oneOf(k, ".BLANKSO ");
    case charclass::SquelchCode:
      return isDigit(k) || oneOf(k, ".ABCMNOQSWXYZ ");
    case charclass::Singletone:
      return isDigit(k) || oneOf(k, "NOB ");
    case charclass::YesNo:
      return oneOf(k, "YESNOB ");
    case charclass::ZoneModeType:
      return oneOf(k, "LXTR12NOB ");
    case charclass::Number:
      return isDigit(k) || k == ' ';
    case charclass::ZoneLetter:
      return isLetter(k);
    case charclass::Hex:
      return isDigit(k) || (k >= 'A' && k <= 'F') || k == ' ';
    default:
      return false;
  }
}

bool isEndingKey(int k) {
  return key::isFunctionKey(k) || k == key::Esc || k == key::Tab || k == key::ShiftTab ||
         k == key::Up || k == key::Down || k == key::Enter;
}

int editField(Ui& p, std::string& text, int charClass, int maxLength, int row, int column) {
  Terminal& t = p.term;
  const uint8_t attr = p.attrs.reverse;
  if (static_cast<int>(text.size()) > maxLength) text.resize(static_cast<size_t>(maxLength));
  auto rewrite = [&] { t.putTextAt(row, column, attr, text); };

  // A refused key beeps; keys that arrive during the beep are dropped, so
  // that the ones typed after it land where the user sees the cursor.
  auto refuse = [&] {
    errorBeep(p);
    t.flushKeys();
  };

  t.showCursor();
  t.putTextAt(row, column, attr, std::string(static_cast<size_t>(maxLength), ' '));
  text = upperCase(text);
  rewrite();
  int pos = 1;  // cursor position in the field, from 1
  // Keys typed ahead on the screen before never land in the field; every
  // key that arrives while it is open is taken in order, also when they
  // come all at once (a paste, a barcode scanner, a remote terminal).
  t.flushKeys();

  for (;;) {
    t.setCursor(row, column + pos - 1);
    const int length = static_cast<int>(text.size());
    const int k = upperKey(t.readKey());

    if (isEndingKey(k)) {
      t.hideCursor();
      showError(p, " ");
      return k;
    }
    switch (k) {
      case key::Left:
        if (pos > 1)
          --pos;
        else
          refuse();
        break;
      case key::Right:
        if (pos <= length)
          ++pos;
        else
          refuse();
        break;
      case key::Ins:
        if (pos < maxLength) {
          if (length == maxLength) text.pop_back();
          text.insert(static_cast<size_t>(pos - 1), 1, ' ');
          rewrite();
        } else {
          refuse();
        }
        break;
      case key::Backspace:
        if (pos == 1) {
          refuse();
          break;
        }
        --pos;
        [[fallthrough]];
      case key::Del:
        if (pos <= static_cast<int>(text.size())) {
          text.erase(static_cast<size_t>(pos - 1), 1);
          text.push_back(' ');
          rewrite();
        } else {
          refuse();
        }
        break;
      default:
        if (pos <= maxLength && inCharClass(charClass, k)) {
          if (pos <= length)
            text[static_cast<size_t>(pos - 1)] = static_cast<char>(k);
          else
            text.push_back(static_cast<char>(k));
          t.setCursor(row, column + pos - 1);
          t.putChar(static_cast<uint8_t>(k), attr);
          ++pos;
        } else {
          refuse();
        }
        break;
    }
  }
}

}  // namespace qtr
