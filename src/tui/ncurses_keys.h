#pragma once
// Terminal key input as ncurses reports it, turned into the program's key
// codes.
namespace qtr {

// Ctrl with Home, Left, End, PgUp, Right and PgDn have no fixed ncurses
// codes: the terminal description names them, and the codes are looked up
// when the terminal starts (-1 when the terminal has no such key).
inline constexpr int kCtrlCursorKeys = 6;
inline constexpr const char* kCtrlKeyNames[kCtrlCursorKeys] = {"kHOM5", "kLFT5", "kEND5",
                                                               "kPRV5", "kRIT5", "kNXT5"};
struct CtrlCursorKeys {
  int codes[kCtrlCursorKeys] = {-1, -1, -1, -1, -1, -1};
};

// A key from get_wch: a character (isKeyCode false) or an ncurses key code.
// Characters keep their code (DEL, which terminals send for Backspace,
// becomes Backspace; other characters become their code page 437 byte);
// keys without a character that the program knows get their codes, every
// other key gives 0.
int translateKey(bool isKeyCode, unsigned int ch, const CtrlCursorKeys& ctrl);

// The key that came right after an Esc: Alt with that key.
int altKeyCode(bool isKeyCode, unsigned int ch);

}  // namespace qtr
