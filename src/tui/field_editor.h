#pragma once
// The one line editor for every typed value: a fixed-width field in reverse
// video, restricted to a character class, always upper-case. It is made of
// three pieces: the field's state (a plain struct), the key step (a key in,
// the new state and what the key did out; no screen, no keyboard) and the
// drawing of a state. editField runs them over the terminal.
#include <string>

#include "tui/ui.h"

namespace qtr {

// Character classes 1 to 12 (any other number accepts nothing).
namespace charclass {
inline constexpr int DriveLetter = 1;   // A-F
inline constexpr int FileName = 2;      // 0-9 A-Z _
inline constexpr int Text = 3;          // blank to }
inline constexpr int Name = 4;          // blank to ]
inline constexpr int Frequency = 5;     // 0-9 . B L A N K S O blank
inline constexpr int SquelchCode = 6;   // 0-9 . A B C M N O Q S W X Y Z blank
inline constexpr int Singletone = 7;    // 0-9 N O B blank
inline constexpr int YesNo = 8;         // Y E S N O B blank
inline constexpr int ZoneModeType = 9;  // L X T R 1 2 N O B blank
inline constexpr int Number = 10;       // 0-9 blank
inline constexpr int ZoneLetter = 11;   // A-Z
inline constexpr int Hex = 12;          // 0-9 A-F blank
}  // namespace charclass

bool inCharClass(int charClass, int key);
bool isEndingKey(int key);

// A field being edited: its text (never longer than maxLength), the
// cursor position from 1 (at most the text's length + 1 and maxLength + 1),
// the character class and the width.
struct FieldState {
  std::string text;
  int pos = 1;
  int charClass = 0;
  int maxLength = 1;
};

// The state a field opens with: the text cut to the width and upper-cased,
// the cursor on the first cell.
FieldState openField(std::string text, int charClass, int maxLength);

// What a key did to the field.
enum class FieldEvent {
  Edited,   // the text changed (the cursor may have moved)
  Moved,    // only the cursor moved
  Refused,  // nothing changed: the key is answered with the error beep
  Left,     // the key ends the editing (endKey)
};

struct FieldStep {
  FieldState state;
  FieldEvent event = FieldEvent::Moved;
  int endKey = 0;  // the ending key, when event is Left
};

// One key (upper-cased here) applied to a field.
FieldStep stepField(const FieldState& field, int key);

// Writes the field at (row, column) in `reverse`: its text, blanks to its
// width, and the cursor at its position.
void drawField(Ui& ui, const FieldState& field, int row, int column);

// Edits `text` in place at (row, column), width maxLength; returns the key
// that ended the editing (F1-F10, Esc, Tab, Shift-Tab, Up, Down, Enter).
int editField(Ui& ui, std::string& text, int charClass, int maxLength, int row, int column);

}  // namespace qtr
