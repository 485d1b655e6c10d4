#pragma once
// The program's key codes. Ordinary keys give their character code; keys
// without a character give the codes below (0 for any other such key).
#include "base/text.h"

namespace qtr::key {

inline constexpr int None = 0x00;
inline constexpr int Backspace = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Enter = 0x0D;
inline constexpr int Esc = 0x1B;
inline constexpr int F1 = 0x80;
inline constexpr int F2 = 0x81;
inline constexpr int F3 = 0x82;
inline constexpr int F4 = 0x83;
inline constexpr int F5 = 0x84;
inline constexpr int F6 = 0x85;
inline constexpr int F7 = 0x86;
inline constexpr int F8 = 0x87;
inline constexpr int F9 = 0x88;
inline constexpr int F10 = 0x89;
inline constexpr int Home = 0x8A;
inline constexpr int Left = 0x8B;
inline constexpr int End = 0x8C;
inline constexpr int Up = 0x8D;
inline constexpr int Down = 0x8E;
inline constexpr int ShiftTab = 0x8F;
inline constexpr int ShiftF1 = 0x90;  // to ShiftF10 = 0x99
inline constexpr int PgUp = 0x9A;
inline constexpr int Right = 0x9B;
inline constexpr int PgDn = 0x9C;
inline constexpr int Ins = 0x9D;
inline constexpr int Del = 0x9E;
inline constexpr int CtrlF1 = 0xA0;  // to CtrlF10 = 0xA9
inline constexpr int CtrlHome = 0xAA;
inline constexpr int CtrlLeft = 0xAB;
inline constexpr int CtrlEnd = 0xAC;
inline constexpr int CtrlPrtSc = 0xAE;
inline constexpr int Alt0 = 0xB0;
inline constexpr int Alt1 = 0xB1;  // to Alt9 = 0xB9
inline constexpr int CtrlPgUp = 0xBA;
inline constexpr int CtrlRight = 0xBB;
inline constexpr int CtrlPgDn = 0xBC;
inline constexpr int AltMinus = 0xBD;
inline constexpr int AltEquals = 0xBE;
inline constexpr int AltA = 0xC1;   // to AltZ = 0xDA
inline constexpr int AltF1 = 0xE0;  // to AltF10 = 0xE9

// A typed character beyond ASCII (a UTF-8 letter such as ü), as its code
// page 437 byte (0 when it has none) above all key codes: the codes from
// 0x80 on come only from the terminal's key sequences, so a typed letter
// never acts as F1 or an arrow. No field's class takes it; on a menu or a
// question it is a key with no function.
inline constexpr int TypedCharacter = 0x100;
constexpr int typedCharacter(unsigned char cp437) {
  return TypedCharacter | cp437;
}
constexpr bool isTypedCharacter(int k) {
  return k >= TypedCharacter && k <= (TypedCharacter | 0xFF);
}

// F1 to F10 by number.
constexpr int f(int n) {
  return F1 + n - 1;
}
constexpr bool isFunctionKey(int k) {
  return k >= F1 && k <= F10;
}

}  // namespace qtr::key

namespace qtr {
// Letters a to z become A to Z; every other code is unchanged.
constexpr int upperKey(int k) {
  return (k >= 0 && k < 0x80) ? upperCase(static_cast<char>(k)) : k;
}
}  // namespace qtr
