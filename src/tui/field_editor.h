#pragma once
// The one line editor for every typed value: a fixed-width field in reverse
// video, restricted to a character class, always upper-case.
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

// Edits `text` in place at (row, column), width maxLength; returns the key
// that ended the editing (F1-F10, Esc, Tab, Shift-Tab, Up, Down, Enter).
int editField(Ui& p, std::string& text, int charClass, int maxLength, int row, int column);

}  // namespace qtr
