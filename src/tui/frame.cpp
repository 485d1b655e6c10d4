#include "tui/frame.h"

#include <string>

#include "base/identity.h"
#include "tui/keys.h"

namespace qtr {

void beginScreen(Ui& p, std::string_view title, std::string_view keyBar2,
                 std::string_view keyBar3) {
  clearTitle(p);
  clearPromptLines(p);
  clearWorkArea(p);
  clearKeyBar(p);
  if (!keyBar2.empty() || !keyBar3.empty()) writeKeyBar(p, keyBar2, keyBar3);
  writeScreenTitle(p, title);
}

void clearWholeScreen(Ui& p) {
  p.term.clearWindow(0, 0, 24, 79, windowAttribute(p.attrs));
}
void clearWorkArea(Ui& p) {
  p.term.clearWindow(6, 1, 20, 78, windowAttribute(p.attrs));
}
void clearTitle(Ui& p) {
  p.term.clearWindow(3, 1, 3, 16, windowAttribute(p.attrs));
  p.term.clearWindow(4, 1, 4, 39, windowAttribute(p.attrs));
}
void clearPromptLines(Ui& p) {
  p.term.clearWindow(1, 41, 2, 78, windowAttribute(p.attrs));
}
void clearKeyBar(Ui& p) {
  p.term.clearWindow(22, 0, 24, 79, keyBarAttribute(p.attrs));
}

void drawFrame(Ui& p) {
  Terminal& t = p.term;
  const uint8_t a = p.attrs.frame;
  auto put = [&](int r, int c, uint8_t ch) {
    t.setCursor(r, c);
    t.putChar(ch, a);
  };
  for (int c = 1; c <= 78; ++c) {
    put(0, c, cp437::DoubleHorizontal);
    put(5, c, cp437::DoubleHorizontal);
    put(21, c, cp437::SingleHorizontal);
  }
  put(0, 0, cp437::DoubleDownRight);
  put(0, 79, cp437::DoubleDownLeft);
  put(0, 40, cp437::DoubleDownHorizontal);
  put(5, 0, cp437::DoubleVerticalRight);
  put(5, 79, cp437::DoubleVerticalLeft);
  put(5, 40, cp437::DoubleUpHorizontal);
  for (int r = 1; r <= 4; ++r)
    for (int c : {0, 40, 79}) put(r, c, cp437::DoubleVertical);
  for (int r = 6; r <= 20; ++r)
    for (int c : {0, 79}) put(r, c, cp437::DoubleVertical);
  put(21, 0, cp437::UpDoubleRightSingle);
  put(21, 79, cp437::UpDoubleLeftSingle);
}

void writeIdentification(Ui& p) {
  p.term.putTextAt(1, 1, p.attrs.ident, kProgramTitle);
  p.term.putTextAt(2, 1, p.attrs.ident, kProductName);
}

void writeKeyBar(Ui& p, std::string_view line2, std::string_view line3) {
  p.term.setCursor(kKeyBarRow, 0);
  p.term.putText(p.attrs.reverse, kKeyBarLine1);
  p.term.putText(p.attrs.reverse, line2);
  p.term.putText(p.attrs.reverse, line3);
}

void writeScreenTitle(Ui& p, std::string_view title) {
  p.term.putTextAt(4, 1, p.attrs.highlight, title);
}

void writeCentred(Ui& p, int row, std::string_view text) {
  p.term.setCursor(row, 0);
  p.term.putCentred(80, p.attrs.normal, text);
}

void eraseToLineEnd(Ui& p) {
  const int row = p.term.cursorRow();
  const int col = p.term.cursorCol();
  if (row >= kScreenRows) return;
  for (int c = col; c <= 78; ++c) p.term.putChar(' ', p.attrs.normal);
  p.term.setCursor(row, col);
}

void drawRule(Ui& p, uint8_t attr, int n) {
  for (int i = 0; i < n; ++i) p.term.putChar(cp437::SingleHorizontal, attr);
}

void showPrompt(Ui& p, std::string_view text, int line) {
  if (line == 1) clearPromptLines(p);
  p.term.putTextAt(line, kPromptColumn, p.attrs.prompt, text);
}

void showError(Ui& p, std::string_view text) {
  p.term.clearWindow(3, 41, 4, 78, windowAttribute(p.attrs));
  // Blanks alone only clear: written blinking they would change nothing the
  // user can read, but a terminal that shows blink as a bright background
  // would show them as a bright mark.
  if (text.find_first_not_of(' ') == std::string_view::npos) return;
  p.term.putTextAt(3, kPromptColumn, errorAttribute(p.attrs), text);
  if (text[0] != ' ') errorBeep(p);
}

void showErrorLine2(Ui& p, std::string_view text, int line) {
  p.term.putTextAt(line + 2, kPromptColumn, p.attrs.highlight, std::string(38, ' '));
  p.term.putTextAt(line + 2, kPromptColumn, errorAttribute(p.attrs), text);
}

void showMessage(Ui& p, const Message& message) {
  showError(p, message.line1);
  if (!message.line2.empty()) showErrorLine2(p, message.line2, 2);
}

void errorBeep(Ui& p) {
  p.term.beep(1000);
}

int waitKey(Ui& p) {
  p.term.flushKeys();
  return upperKey(p.term.readKey());
}

int nextKey(Ui& ui) {
  return upperKey(ui.term.readKey());
}

// The program takes keys as fast as they come: a key already waiting when
// one is refused came with it.
void dropRestOfPaste(Ui& ui) {
  ui.term.flushKeys();
}

void refuseKey(Ui& ui) {
  dropRestOfPaste(ui);
  errorBeep(ui);
}

void refuseWith(Ui& ui, const Message& message) {
  dropRestOfPaste(ui);
  showMessage(ui, message);
}

}  // namespace qtr
