#include "tui/ncurses_backend.h"

#define NCURSES_WIDECHAR 1
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "platform/signals.h"
#include "platform/terminal_output.h"
#include "tui/keys.h"
#include "tui/ncurses_keys.h"

namespace qtr {

namespace {

constexpr char kEnlarge[] = "Please enlarge the terminal to 80 x 25.";

chtype acsFor(uint8_t ch) {
  switch (ch) {
    case 0xCD:
    case 0xC4:
      return ACS_HLINE;
    case 0xBA:
    case 0xB3:
      return ACS_VLINE;
    case 0xC9:
    case 0xDA:
      return ACS_ULCORNER;
    case 0xBB:
    case 0xBF:
      return ACS_URCORNER;
    case 0xC8:
    case 0xC0:
    case 0xD3:
      return ACS_LLCORNER;  // nearest to the frame's corners
    case 0xBC:
    case 0xD9:
    case 0xBD:
      return ACS_LRCORNER;
    case 0xCB:
    case 0xC2:
      return ACS_TTEE;
    case 0xCA:
    case 0xC1:
      return ACS_BTEE;
    case 0xCC:
    case 0xC3:
      return ACS_LTEE;
    case 0xB9:
    case 0xB4:
      return ACS_RTEE;
    case 0xCE:
    case 0xC5:
      return ACS_PLUS;
    case 0xDB:
      return ACS_BLOCK;
    default:
      return '?';
  }
}

// A terminfo string without its padding ("$<5>"): delays are for terminals
// without flow control, which the program does not drive.
std::string withoutPadding(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* c = text; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      if (const char* end = std::strchr(c, '>')) {
        c = end;
        continue;
      }
    }
    out.push_back(*c);
  }
  return out;
}

std::string capability(const char* name) {
  const char* text = tigetstr(const_cast<char*>(name));
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return "";
  return withoutPadding(text);
}

bool hasFlag(const char* name) {
  return tigetflag(const_cast<char*>(name)) > 0;
}

// A parameterised string, or nothing when the terminal lacks it.
std::function<std::string(int)> withParameter(const std::string& format, bool pcOrder = false) {
  if (format.empty()) return nullptr;
  return [format, pcOrder](int n) {
    return withoutPadding(tiparm(format.c_str(), pcOrder ? swapPcAndCursesColour(n) : n));
  };
}

Glyph lineDrawingGlyph(uint8_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return {std::string(1, static_cast<char>(ch)), false};
  if (ch < 0x20) return {" ", false};
  const chtype c = acsFor(ch);
  return {std::string(1, static_cast<char>(c & A_CHARTEXT)), (c & A_ALTCHARSET) != 0};
}

TerminalColours coloursOffered() {
  if (!has_colors()) return TerminalColours::None;
  if (COLORS >= 16 && COLOR_PAIRS >= 129) return TerminalColours::Sixteen;
  if (COLOR_PAIRS >= 64) return TerminalColours::Eight;
  return TerminalColours::None;
}

TerminalCodes terminalCodes(bool utf8) {
  TerminalCodes c;
  c.colours = coloursOffered();
  const std::string cup = capability("cup");
  c.moveTo = [cup](int row, int col) { return withoutPadding(tiparm(cup.c_str(), row, col)); };
  if (c.colours != TerminalColours::None) {
    // setf and setb number the colours as the PC does.
    const bool ansi = !capability("setaf").empty() && !capability("setab").empty();
    c.foreground = withParameter(capability(ansi ? "setaf" : "setf"), !ansi);
    c.background = withParameter(capability(ansi ? "setab" : "setb"), !ansi);
  }
  c.eraseChars = withParameter(capability("ech"));
  if (utf8)
    c.glyph = utf8Glyph;
  else
    c.glyph = lineDrawingGlyph;
  const struct {
    std::string TerminalCodes::*field;
    const char* name;
  } strings[] = {
      {&TerminalCodes::normal, "sgr0"},       {&TerminalCodes::bold, "bold"},
      {&TerminalCodes::blink, "blink"},       {&TerminalCodes::reverse, "rev"},
      {&TerminalCodes::alternateOn, "smacs"}, {&TerminalCodes::alternateOff, "rmacs"},
      {&TerminalCodes::clearScreen, "clear"}, {&TerminalCodes::showCursor, "cnorm"},
      {&TerminalCodes::hideCursor, "civis"},  {&TerminalCodes::wrapOff, "rmam"},
      {&TerminalCodes::wrapOn, "smam"},
  };
  for (const auto& s : strings) c.*s.field = capability(s.name);
  if (c.normal.empty()) {  // attributes that could not be turned off again are never used
    c.bold.clear();
    c.blink.clear();
    c.reverse.clear();
  }
  c.wrapsAtRightMargin = hasFlag("am");
  c.wrapIsDelayed = hasFlag("xenl");
  c.erasesInBackground = hasFlag("bce");
  return c;
}

}  // namespace

std::string terminalUnfit(const char* type) {
  if (type == nullptr || *type == '\0') return "TERM is not set; set it to this terminal's type.";
  const std::string quoted = std::string("the terminal type \"") + type + "\"";
  TERMINAL* const before = cur_term;
  int found = 0;
  const bool loaded = setupterm(type, fileno(stdout), &found) == OK;
  std::string reason;
  if (!loaded && found < 0)
    reason = "no terminal descriptions (terminfo) are installed.";
  else if (!loaded && found == 0)
    reason = quoted + " is unknown or too general; set TERM to this terminal's type.";
  else if (!loaded || capability("cup").empty())
    reason = quoted + " cannot place the cursor; set TERM to this terminal's type.";
  if (loaded) {
    TERMINAL* const probe = set_curterm(before);
    if (probe != before) del_curterm(probe);
  }
  return reason;
}

NcursesBackend::NcursesBackend() {
  setlocale(LC_ALL, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  initscr();
  active_ = true;
  keys_.emplace(fileno(stdin));
  if (has_colors()) start_color();
  curs_set(0);  // also sends what curses has kept back of its set-up
  codes_ = terminalCodes(utf8);
  // Curses' own screen stays empty and untouched, so a key read never
  // makes curses draw it: the program's frames are all the terminal gets.
  untouchwin(stdscr);
}

NcursesBackend::~NcursesBackend() {
  shutdown();
}

void NcursesBackend::shutdown() {
  if (!active_) return;
  curs_set(1);
  endwin();
  active_ = false;
}

bool NcursesBackend::large() const {
  return LINES >= kScreenRows && COLS >= kScreenCols;
}

void NcursesBackend::checkSignals() {
  if (::qtr::terminateRequested()) throw TerminalClosed();
}

void NcursesBackend::present(const ScreenGrid& grid) {
  last_ = grid;
  haveGrid_ = true;
  out_.clear();
  if (large())
    writeFrame(codes_, shown_, grid, out_);
  else
    writeNotice(codes_, shown_, kEnlarge, COLS, out_);
  send();
}

void NcursesBackend::send() {
  if (out_.empty()) return;
  // Part of a refused frame may be lost: the next one is drawn whole.
  if (!writeToTerminal(out_)) shown_.known = false;
}

int NcursesBackend::nextKey(int timeoutMs, bool mayThrow) {
  for (;;) {
    if (mayThrow) checkSignals();
    // Wait in short slices so that a termination signal is seen promptly.
    const int slice = (timeoutMs < 0 || timeoutMs > 200) ? 200 : timeoutMs;
    const int k = keys_->next(slice);
    if (k == KeyReader::kInputEnded) {
      if (!mayThrow) return -1;
      throw TerminalClosed();
    }
    if (k == KeyReader::kNoKey) {
      if (mayThrow) checkSignals();
      if (timeoutMs >= 0) {
        timeoutMs -= slice;
        if (timeoutMs <= 0) return -1;
      }
      continue;
    }
    if (k == KeyReader::kResized) {
      // Curses has resized its own empty screen: let it send that now, not
      // over the program's next frame, which is then drawn whole.
      refresh();
      shown_ = ShownScreen{};
      if (haveGrid_) present(last_);
      continue;
    }
    if (!large()) continue;  // keys typed at an unreadable screen are dropped
    return k;
  }
}

int NcursesBackend::readKey() {
  if (!pending_.empty()) {
    const int k = pending_.front();
    pending_.pop_front();
    return k;
  }
  return nextKey(-1);
}

bool NcursesBackend::keyWaiting() {
  if (!pending_.empty()) return true;
  const int k = nextKey(0);
  if (k < 0) return false;
  pending_.push_back(k);
  return true;
}

// Between the blocks of a radio transfer: never throws, so that a write in
// progress is finished; the next key wait ends the program.
int NcursesBackend::pollKey() {
  if (!pending_.empty()) {
    const int k = pending_.front();
    pending_.pop_front();
    return k;
  }
  return nextKey(0, false);
}

bool NcursesBackend::terminateRequested() {
  return ::qtr::terminateRequested();
}

void NcursesBackend::waitForKey() {
  if (!pending_.empty()) return;
  pending_.push_back(nextKey(-1));
}

void NcursesBackend::flushKeys() {
  pending_.clear();
  while (nextKey(0) >= 0) {
  }
}

int NcursesBackend::inputFd() {
  return fileno(stdin);
}

void NcursesBackend::toneOn(int) {
  beep();
}

}  // namespace qtr
