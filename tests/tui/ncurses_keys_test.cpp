/*
 * Checks how terminal input becomes the program's key codes, from single characters up to whole
 * escape sequences. The first tests call the translating functions directly with one curses code,
 * character or partial sequence. The next ones write raw bytes into a pipe that a curses screen of
 * a given terminal type reads, and collect what KeyReader makes of them. The last ones check that
 * typed letters stay apart from keys and that the code page 437 tables invert each other.
 */
#include "tui/ncurses_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Has to stand before the curses header, which reads it to decide whether to declare its
// wide-character interface.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "tui/cp437.h"
#include "tui/keys.h"

namespace qtr {
namespace {

TEST(TerminalKeys, TranslateToProgramCodes) {
  CtrlCursorKeys ctrl;
  // 600 lies above KEY_MAX, so no curses constant names it; only this table lets translateKey turn
  // it into CtrlLeft.
  ctrl.codes[1] = 600;  // Ctrl-Left as this terminal reports it
  struct Case {
    // Tells a curses KEY_ code from a character, since ch alone does not say which it is. A
    // character outside code page 437, such as the euro sign, gives typedCharacter(0), and a key
    // the program has no code for, such as KEY_F(11), gives None.
    bool isKeyCode;
    unsigned int ch;
    int expected;
  } cases[] = {
      {false, 'a', 'a'},
      {false, 0x03, 0x03},
      {false, 0x0D, key::Enter},
      {false, 0x09, key::Tab},
      {false, 0x1B, key::Esc},
      {false, 0x7F, key::Backspace},
      {false, 0x08, key::Backspace},
      {false, U'Ç', key::typedCharacter(0x80)},
      {false, U'€', key::typedCharacter(0)},
      {true, KEY_F(1), key::F1},
      {true, KEY_F(10), key::F10},
      {true, KEY_F(11), key::None},
      {true, KEY_F(13), key::ShiftF1},
      {true, KEY_F(22), 0x99},
      {true, KEY_F(25), key::CtrlF1},
      {true, KEY_F(58), 0xE9},
      {true, KEY_BTAB, key::ShiftTab},
      {true, KEY_IC, key::Ins},
      {true, KEY_DC, key::Del},
      {true, KEY_LEFT, key::Left},
      {true, KEY_RIGHT, key::Right},
      {true, KEY_UP, key::Up},
      {true, KEY_DOWN, key::Down},
      {true, KEY_HOME, key::Home},
      {true, KEY_END, key::End},
      {true, KEY_PPAGE, key::PgUp},
      {true, KEY_NPAGE, key::PgDn},
      {true, KEY_BACKSPACE, key::Backspace},
      {true, KEY_ENTER, key::Enter},
      {true, 600, key::CtrlLeft},
      {true, KEY_SRESET, key::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(translateKey(c.isKeyCode, c.ch, ctrl), c.expected) << c.isKeyCode << " " << c.ch;
}

// Letters count from AltA without regard to case: x is 23 letters after a, hence AltA + 23. Other
// characters without a code, and curses key codes, give None.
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

// Digits and semicolons keep a sequence open, and a letter or tilde completes it. A second bracket
// needs one more letter, so "[[A" is complete but "[[1" is broken, as is a sequence cut by a
// control or non-ASCII character. The long run of ones has no final character and still counts as
// complete, so endless parameters cannot hold the reader.
TEST(TerminalKeys, ControlSequenceEnds) {
  struct Case {
    std::u32string_view afterEsc;
    SequenceState expected;
  } cases[] = {
      {U"[", SequenceState::Open},
      {U"O", SequenceState::Open},
      {U"[2", SequenceState::Open},
      {U"[21", SequenceState::Open},
      {U"[21~", SequenceState::Complete},
      {U"[1;2", SequenceState::Open},
      {U"[1;2P", SequenceState::Complete},
      {U"OA", SequenceState::Complete},
      {U"O2", SequenceState::Open},
      {U"O2P", SequenceState::Complete},
      {U"[[", SequenceState::Open},
      {U"[[A", SequenceState::Complete},
      {U"[[1", SequenceState::Broken},
      {U"[2\x1b", SequenceState::Broken},
      {U"O\r", SequenceState::Broken},
      {U"[1Ç", SequenceState::Broken},
      {U"[11111111111111111", SequenceState::Complete},
  };
  for (const auto& c : cases)
    EXPECT_EQ(controlSequenceState(c.afterEsc), c.expected)
        << std::string(c.afterEsc.begin(), c.afterEsc.end());
  EXPECT_TRUE(startsControlSequence(U'['));
  EXPECT_TRUE(startsControlSequence(U'O'));
  EXPECT_FALSE(startsControlSequence(U'x'));
}

// A curses screen of a terminal type whose keys come through a pipe, read
// as the program reads them.
class PipedTerminal {
 public:
  // When newterm refuses the type, reader_ stays empty and started() is false. Curses reads
  // through in_ and KeyReader gets the descriptor beneath it, so both look at the same pipe.
  explicit PipedTerminal(const char* type) {
    if (::pipe(fds_) != 0) ADD_FAILURE() << "no pipe";
    in_ = fdopen(fds_[0], "r");
    // Curses writes its screen set-up here, which keeps control sequences out of the test's own
    // output.
    out_ = std::fopen("/dev/null", "w");
    screen_ = newterm(type, out_, in_);
    if (screen_ != nullptr) reader_.emplace(fds_[0]);
  }
  // The screen goes before the streams it was made with. Closing in_ also closes fds_[0], so only
  // the writing end needs a close of its own.
  ~PipedTerminal() {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    hangUp();
    std::fclose(in_);
    std::fclose(out_);
  }
  // A copy would close the same descriptors and delete the same screen a second time.
  PipedTerminal(const PipedTerminal&) = delete;
  PipedTerminal& operator=(const PipedTerminal&) = delete;

  bool started() const { return reader_.has_value(); }
  void type(std::string_view bytes) {
    EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Ends the input once the bytes still in the pipe are read. The -1 makes a second call harmless,
  // which the destructor relies on after a test has hung up itself.
  void hangUp() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }
  // Needs started() to be true, as reader_ is dereferenced unchecked; the tests assert that first.
  int next(int timeoutMs) { return reader_->next(timeoutMs); }
  // Every key that the bytes typed so far make.
  std::vector<int> keys() {
    std::vector<int> keys;
    // The limit of ten stops the loop if next() goes on returning something other than kNoKey, so
    // a faulty reader fails the comparison and does not hang the test.
    for (int k = next(0); k != KeyReader::kNoKey && keys.size() < 10; k = next(0))
      keys.push_back(k);
    return keys;
  }

 private:
  int fds_[2] = {-1, -1};
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  SCREEN* screen_ = nullptr;
  std::optional<KeyReader> reader_;
};

// What xterm, tmux, the Linux console, VT220, rxvt and PuTTY send, in
// either cursor key mode, is each program key whatever the terminal's
// description names; a sequence that nothing names is one unknown key.
TEST(TerminalKeys, SequencesOfTheCommonTerminals) {
  struct Case {
    // Bytes left after a sequence must survive it: "\033[99~x" is one None and then x, and the
    // return that breaks "\033[2" still gives Enter. An O with nothing after it is Alt with the
    // letter 14 places after a.
    std::string_view bytes;
    std::vector<int> keys;
  } common[] = {
      {"\033OP", {key::F1}},      {"\033[11~", {key::F1}},
      {"\033[[A", {key::F1}},     {"\033OQ", {key::F2}},
      {"\033[12~", {key::F2}},    {"\033[[B", {key::F2}},
      {"\033OR", {key::F3}},      {"\033[13~", {key::F3}},
      {"\033[[C", {key::F3}},     {"\033OS", {key::F4}},
      {"\033[14~", {key::F4}},    {"\033[[D", {key::F4}},
      {"\033[15~", {key::F5}},    {"\033[[E", {key::F5}},
      {"\033[17~", {key::F6}},    {"\033[18~", {key::F7}},
      {"\033[19~", {key::F8}},    {"\033[20~", {key::F9}},
      {"\033[21~", {key::F10}},   {"\033[Z", {key::ShiftTab}},
      {"\033[2~", {key::Ins}},    {"\033[3~", {key::Del}},
      {"\033[A", {key::Up}},      {"\033OA", {key::Up}},
      {"\033[B", {key::Down}},    {"\033OB", {key::Down}},
      {"\033[C", {key::Right}},   {"\033OC", {key::Right}},
      {"\033[D", {key::Left}},    {"\033OD", {key::Left}},
      {"\033[H", {key::Home}},    {"\033OH", {key::Home}},
      {"\033[1~", {key::Home}},   {"\033[F", {key::End}},
      {"\033OF", {key::End}},     {"\033[4~", {key::End}},
      {"\033[5~", {key::PgUp}},   {"\033[6~", {key::PgDn}},
      {"\033OM", {key::Enter}},   {"\033[99~x", {key::None, 'x'}},
      {"\033[1;9Q", {key::None}}, {"\033x", {key::AltA + 23}},
      {"\033", {key::Esc}},       {"\033O", {key::AltA + 14}},
      {"\033[", {key::None}},     {"\033[2\r", {key::None, key::Enter}},
  };
  // One screen serves all cases of a type, so keys() has to drain each case before the next is
  // typed.
  for (const char* type : {"vt100", "linux", "screen", "xterm-256color"}) {
    PipedTerminal term(type);
    ASSERT_TRUE(term.started()) << type;
    for (const auto& c : common) {
      term.type(c.bytes);
      // substr(1) drops the Esc, so that a failure message does not send a live sequence to the
      // terminal.
      EXPECT_EQ(term.keys(), c.keys) << type << " " << c.bytes.substr(1);
    }
  }
}

// Sequences that only some descriptions name keep their meaning there.
TEST(TerminalKeys, SequencesOfTheTerminalsOwnDescription) {
  // The same bytes can differ by type: "\033[1;2P" is ShiftF1 for xterm-256color and None for
  // screen. "\033[21;5~" is the tenth Ctrl function key, hence CtrlF1 + 9.
  struct Case {
    const char* type;
    std::string_view bytes;
    std::vector<int> keys;
  } cases[] = {
      {"vt100", "\033Ot", {key::F5}},
      {"vt100", "\033Ox", {key::F10}},
      {"linux", "\033\t", {key::ShiftTab}},
      {"xterm-256color", "\033[1;2P", {key::ShiftF1}},
      {"xterm-256color", "\033[21;5~", {key::CtrlF1 + 9}},
      {"screen", "\033[1;2P", {key::None}},
  };
  for (const auto& c : cases) {
    PipedTerminal term(c.type);
    ASSERT_TRUE(term.started()) << c.type;
    term.type(c.bytes);
    EXPECT_EQ(term.keys(), c.keys) << c.type << " " << c.bytes.substr(1);
  }
}

TEST(TerminalKeys, ATerminalThatHasGoneEndsTheReading) {
  PipedTerminal term("xterm-256color");
  ASSERT_TRUE(term.started());
  EXPECT_EQ(term.next(0), KeyReader::kNoKey);  // idle, still there
  term.type("a");
  // Hanging up before the read puts both the letter and the end of input in front of the reader,
  // which must report them in that order.
  term.hangUp();
  EXPECT_EQ(term.next(-1), 'a');  // what came before the hang-up is read
  EXPECT_EQ(term.next(-1), KeyReader::kInputEnded);
}

// The letters whose code page 437 bytes are the program's key codes (F1 to
// F10, Down, Shift-Tab) stay typed characters: only key sequences give keys.
TEST(TerminalKeys, TypedLettersAreNeverKeys) {
  const CtrlCursorKeys ctrl;
  for (const char32_t ch :
       {U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'Ä', U'Å'}) {
    const int k = translateKey(false, ch, ctrl);
    EXPECT_TRUE(key::isTypedCharacter(k)) << static_cast<unsigned>(ch);
    // The low byte is the code page 437 byte; what typedCharacter adds above it keeps the value
    // apart from a key code with the same byte.
    EXPECT_EQ(k & 0xFF, unicodeToCp437(ch));
    EXPECT_FALSE(key::isFunctionKey(k));
    EXPECT_NE(k, key::Down);
    EXPECT_NE(k, key::ShiftTab);
  }
}

TEST(Cp437, BoxCharactersRoundTrip) {
  EXPECT_EQ(cp437ToUnicode(0xC9), U'╔');
  EXPECT_EQ(cp437ToUnicode(0xD3), U'╙');
  EXPECT_EQ(cp437ToUnicode(0xBD), U'╜');
  // Control codes are shown as blanks and so cannot be mapped back; the round trip below starts at
  // 0x80.
  EXPECT_EQ(cp437ToUnicode(0x07), U' ');
  // An int counter, because a uint8_t would wrap from 0xFF to 0 and never end the loop.
  for (int ch = 0x80; ch <= 0xFF; ++ch)
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(ch))), ch);
}

}  // namespace
}  // namespace qtr
