#pragma once
// Terminal key input as ncurses reports it, turned into the program's key
// codes.
#include <string_view>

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
// ASCII characters keep their code (DEL, which terminals send for
// Backspace, becomes Backspace); other characters become typed characters
// (key::typedCharacter), never key codes;
// keys without a character that the program knows get their codes, every
// other key gives 0.
int translateKey(bool isKeyCode, unsigned int ch, const CtrlCursorKeys& ctrl);

// The key that came right after an Esc: Alt with that key.
int altKeyCode(bool isKeyCode, unsigned int ch);

// The characters that came after an Esc, read as a control sequence
// ("[" or "O", then parameters, then a final character; the Linux console
// sends F1 to F5 as "[[" and a letter). Open: the next character belongs
// to it; Complete: it is whole; Broken: its last character is none of it.
enum class SequenceState { Open, Complete, Broken };
bool startsControlSequence(char32_t ch);
SequenceState controlSequenceState(std::u32string_view afterEsc);

// Reads the keys of the current curses screen. Starting it puts the
// terminal in raw mode without echo, with Enter as 13, switches on the
// keypad and the short Esc wait, and teaches curses what the common
// terminals send for the program's keys wherever the terminal description
// names no such key (a description for an old terminal may lack F5 to F10,
// or describe only one of the two cursor key modes).
class KeyReader {
 public:
  static constexpr int kNoKey = -1;       // none came within the time
  static constexpr int kResized = -2;     // the terminal has a new size
  static constexpr int kInputEnded = -3;  // the terminal has gone

  explicit KeyReader(int inputFd);  // the descriptor curses reads from

  // The next key within `timeoutMs` (-1: wait for one): a program key
  // code, or one of the values above. A control sequence that curses does
  // not know is one key the program does not know (0), never characters.
  int next(int timeoutMs);

 private:
  int afterEsc();

  int inputFd_;
  CtrlCursorKeys ctrl_{};
};

}  // namespace qtr
