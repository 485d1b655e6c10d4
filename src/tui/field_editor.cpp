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

FieldState openField(std::string text, int charClass, int maxLength) {
  FieldState f;
  f.maxLength = maxLength < 0 ? 0 : maxLength;
  if (static_cast<int>(text.size()) > f.maxLength) text.resize(static_cast<size_t>(f.maxLength));
  f.text = upperCase(text);
  f.charClass = charClass;
  return f;
}

FieldStep stepField(const FieldState& field, int k) {
  k = upperKey(k);
  FieldStep step{field, FieldEvent::Moved, 0};
  FieldState& f = step.state;
  const int length = static_cast<int>(f.text.size());
  auto refuse = [&] {
    step.state = field;
    step.event = FieldEvent::Refused;
    return step;
  };
  auto edited = [&] {
    step.event = FieldEvent::Edited;
    return step;
  };

  if (isEndingKey(k)) {
    step.event = FieldEvent::Left;
    step.endKey = k;
    return step;
  }
  switch (k) {
    case key::Left:
      if (f.pos <= 1) return refuse();
      --f.pos;
      return step;
    case key::Right:
      if (f.pos > length) return refuse();
      ++f.pos;
      return step;
    case key::Ins:
      // Opens a blank at the cursor; a full field drops its last character.
      if (f.pos >= f.maxLength) return refuse();
      if (length == f.maxLength) f.text.pop_back();
      f.text.insert(static_cast<size_t>(f.pos - 1), 1, ' ');
      return edited();
    case key::Backspace:
      if (f.pos == 1) return refuse();
      --f.pos;
      [[fallthrough]];
    case key::Del:
      // The characters after the cursor move left and a blank fills the
      // end: the text keeps its length.
      if (f.pos > static_cast<int>(f.text.size())) return refuse();
      f.text.erase(static_cast<size_t>(f.pos - 1), 1);
      f.text.push_back(' ');
      return edited();
    default:
      // Typing always overwrites; there is no insert mode.
      if (f.pos > f.maxLength || !inCharClass(f.charClass, k)) return refuse();
      if (f.pos <= length)
        f.text[static_cast<size_t>(f.pos - 1)] = static_cast<char>(k);
      else
        f.text.push_back(static_cast<char>(k));
      ++f.pos;
      return edited();
  }
}

void drawField(Ui& ui, const FieldState& field, int row, int column) {
  Terminal& t = ui.term;
  std::string cells = field.text;
  cells.resize(static_cast<size_t>(field.maxLength), ' ');
  t.putTextAt(row, column, ui.attrs.reverse, cells);
  t.setCursor(row, column + field.pos - 1);
}

int editField(Ui& ui, std::string& text, int charClass, int maxLength, int row, int column) {
  Terminal& t = ui.term;
  FieldState field = openField(text, charClass, maxLength);
  text = field.text;
  t.showCursor();
  drawField(ui, field, row, column);
  // Every key is taken in the order it came, also from one field into the
  // next and when they come all at once (a paste, a barcode scanner, a
  // remote terminal): keys typed ahead are dropped when a screen is entered.

  for (;;) {
    const FieldStep step = stepField(field, nextKey(ui));
    field = step.state;
    text = field.text;
    switch (step.event) {
      case FieldEvent::Left:
        t.hideCursor();
        showError(ui, " ");
        return step.endKey;
      case FieldEvent::Refused:
        // The rest of a paste goes with a refused key; keys typed during
        // the beep are taken.
        refuseKey(ui);
        break;
      case FieldEvent::Edited:
      case FieldEvent::Moved:
        break;
    }
    drawField(ui, field, row, column);
  }
}

}  // namespace qtr
