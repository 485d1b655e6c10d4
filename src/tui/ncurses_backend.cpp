#include "tui/ncurses_backend.h"

#define NCURSES_WIDECHAR 1
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <atomic>
#include <clocale>
#include <csignal>
#include <cstring>
#include <cwchar>

#include "tui/cp437.h"
#include "tui/keys.h"
#include "tui/ncurses_keys.h"

namespace qtr {

namespace {

std::atomic<int> gTerminationSignal{0};  // set only by the signal handler

extern "C" void onTerminationSignal(int sig) {
  gTerminationSignal.store(sig);
}

// PC colour numbers to curses colour numbers (PC 1 is blue, curses 4).
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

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

}  // namespace

void installTerminalSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = onTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking key read returns at once
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}

NcursesBackend::NcursesBackend() {
  setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  initscr();
  active_ = true;
  raw();  // Ctrl-C and Ctrl-\ arrive as characters and never end the program
  noecho();
  nonl();  // Enter is 13
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  if (has_colors()) {
    start_color();
    colour16_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    colour8_ = !colour16_ && COLOR_PAIRS >= 64;
    if (colour16_) {
      for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg)
          init_pair(static_cast<short>(1 + fg * 8 + bg),
                    static_cast<short>(kPcToCurses[fg & 7] + (fg & 8)), kPcToCurses[bg]);
    } else if (colour8_) {
      for (int fg = 0; fg < 8; ++fg)
        for (int bg = 0; bg < 8; ++bg)
          if (bg * 8 + fg != 0)
            init_pair(static_cast<short>(bg * 8 + fg), kPcToCurses[fg], kPcToCurses[bg]);
    }
  }
  for (int i = 0; i < kCtrlCursorKeys; ++i) {
    const char* seq = tigetstr(const_cast<char*>(kCtrlKeyNames[i]));
    if (seq != nullptr && seq != reinterpret_cast<char*>(-1)) ctrlKeys_.codes[i] = key_defined(seq);
  }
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
  if (gTerminationSignal.load() != 0) throw TerminalClosed();
}

void NcursesBackend::present(const ScreenGrid& grid) {
  last_ = grid;
  haveGrid_ = true;
  if (large())
    drawGrid();
  else
    drawEnlargeRequest();
}

void NcursesBackend::drawEnlargeRequest() {
  erase();
  curs_set(0);
  mvaddnstr(0, 0, kEnlarge, COLS > 0 ? COLS : 1);
  refresh();
}

void NcursesBackend::drawGrid() {
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell& cell = last_.cells[r][c];
      const int fg = cell.attr & 0x0F;
      const int bg = (cell.attr >> 4) & 0x07;
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (colour16_) {
        pair = static_cast<short>(1 + fg * 8 + bg);
      } else if (colour8_) {
        pair = static_cast<short>(bg * 8 + (fg & 7));
        if (fg & 8) attrs |= A_BOLD;
      } else {
        if (bg != 0) attrs |= A_REVERSE;
        if (fg & 8) attrs |= A_BOLD;
      }
      if (cell.attr & 0x80) attrs |= A_BLINK;
      if (utf8_) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
        cchar_t cc;
        setcchar(&cc, text, attrs, pair, nullptr);
        mvadd_wch(r, c, &cc);
      } else {
        const chtype ch = (cell.ch >= 0x20 && cell.ch < 0x7F) ? cell.ch
                          : cell.ch < 0x20                    ? ' '
                                                              : acsFor(cell.ch);
        mvaddch(r, c, ch | attrs | COLOR_PAIR(pair));
      }
    }
  }
  if (last_.cursorVisible && last_.row < kScreenRows) {
    curs_set(1);
    move(last_.row, last_.col);
  } else {
    curs_set(0);
    move(kScreenRows - 1, kScreenCols - 1);
  }
  refresh();
}

int NcursesBackend::nextKey(int timeoutMs) {
  for (;;) {
    checkSignals();
    // Wait in short slices so that a termination signal is seen promptly.
    const int slice = (timeoutMs < 0 || timeoutMs > 200) ? 200 : timeoutMs;
    timeout(slice);
    wint_t ch = 0;
    const int rc = get_wch(&ch);
    if (rc == ERR) {
      checkSignals();
      if (timeoutMs >= 0) {
        timeoutMs -= slice;
        if (timeoutMs <= 0) return -1;
      }
      continue;
    }
    if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
      if (haveGrid_) present(last_);
      continue;
    }
    if (rc == KEY_CODE_YES && ch == KEY_MOUSE) continue;
    if (!large()) continue;  // keys typed at an unreadable screen are dropped
    if (rc == OK && ch == 0x1B) {
      // Esc with another key already waiting is Alt with that key.
      timeout(0);
      wint_t next = 0;
      const int rc2 = get_wch(&next);
      if (rc2 != ERR) return altKeyCode(rc2 == KEY_CODE_YES, next);
      return key::Esc;
    }
    return translateKey(rc == KEY_CODE_YES, ch, ctrlKeys_);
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

void NcursesBackend::waitForKey() {
  if (!pending_.empty()) return;
  pending_.push_back(nextKey(-1));
}

void NcursesBackend::flushKeys() {
  pending_.clear();
  while (nextKey(0) >= 0) {
  }
}

void NcursesBackend::toneOn(int) {
  beep();
}

}  // namespace qtr
