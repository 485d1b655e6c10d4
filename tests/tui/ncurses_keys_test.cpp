#include "tui/ncurses_keys.h"

#include <gtest/gtest.h>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "tui/cp437.h"
#include "tui/keys.h"

namespace qtr {
namespace {

TEST(TerminalKeys, TranslateToProgramCodes) {
  CtrlCursorKeys ctrl;
  ctrl.codes[1] = 600;  // Ctrl-Left as this terminal reports it
  struct Case {
    bool isKeyCode;
    unsigned int ch;
    int expected;
  } cases[] = {
      {false, 'a', 'a'},          {false, 0x03, 0x03},          {false, 0x0D, key::Enter},
      {false, 0x09, key::Tab},    {false, 0x1B, key::Esc},      {false, 0x7F, key::Backspace},
      {false, 0x08, key::Backspace}, {false, U'Ç', 0x80},      {false, U'€', key::None},
      {true, KEY_F(1), key::F1},  {true, KEY_F(10), key::F10},  {true, KEY_F(11), key::None},
      {true, KEY_F(13), key::ShiftF1}, {true, KEY_F(22), 0x99}, {true, KEY_F(25), key::CtrlF1},
      {true, KEY_F(58), 0xE9},    {true, KEY_BTAB, key::ShiftTab}, {true, KEY_IC, key::Ins},
      {true, KEY_DC, key::Del},   {true, KEY_LEFT, key::Left},  {true, KEY_RIGHT, key::Right},
      {true, KEY_UP, key::Up},    {true, KEY_DOWN, key::Down},  {true, KEY_HOME, key::Home},
      {true, KEY_END, key::End},  {true, KEY_PPAGE, key::PgUp}, {true, KEY_NPAGE, key::PgDn},
      {true, KEY_BACKSPACE, key::Backspace}, {true, KEY_ENTER, key::Enter},
      {true, 600, key::CtrlLeft}, {true, KEY_SRESET, key::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(translateKey(c.isKeyCode, c.ch, ctrl), c.expected) << c.isKeyCode << " " << c.ch;
}

TEST(TerminalKeys, AltCombinations) {
  EXPECT_EQ(altKeyCode(false, 'x'), key::AltA + 23);
  EXPECT_EQ(altKeyCode(false, 'X'), key::AltA + 23);
  EXPECT_EQ(altKeyCode(false, '1'), key::Alt1);
  EXPECT_EQ(altKeyCode(false, '0'), key::Alt0);
  EXPECT_EQ(altKeyCode(false, '-'), key::AltMinus);
  EXPECT_EQ(altKeyCode(false, '='), key::AltEquals);
  EXPECT_EQ(altKeyCode(false, ';'), key::None);
  EXPECT_EQ(altKeyCode(true, KEY_F(1)), key::None);
}

TEST(Cp437, BoxCharactersRoundTrip) {
  EXPECT_EQ(cp437ToUnicode(0xC9), U'╔');
  EXPECT_EQ(cp437ToUnicode(0xD3), U'╙');
  EXPECT_EQ(cp437ToUnicode(0xBD), U'╜');
  EXPECT_EQ(cp437ToUnicode(0x07), U' ');
  for (int ch = 0x80; ch <= 0xFF; ++ch)
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(ch))), ch);
}

}  // namespace
}  // namespace qtr
