#include "tui/frame.h"

#include <string>

#include "base/identity.h"
#include "tui/keys.h"

namespace qtr {

void beginScreen(Ui& ui, std::string_view title, const KeyBar& keys) {
  clearTitle(ui);
  clearPromptLines(ui);
  clearWorkArea(ui);
  clearKeyBar(ui);
  if (!keys.line2.empty() || !keys.line3.empty()) writeKeyBar(ui, keys);
  writeScreenTitle(ui, title);
}

void beginScreen(Ui& ui, std::string_view title, KeyBarLine keyBar2, KeyBarLine keyBar3) {
  beginScreen(ui, title, KeyBar{keyBar2, keyBar3});
}

void clearWholeScreen(Ui& ui) {
  ui.term.clearWindow(0, 0, 24, 79, windowAttribute(ui.attrs));
}
void clearWorkArea(Ui& ui) {
  ui.term.clearWindow(6, 1, 20, 78, windowAttribute(ui.attrs));
}
void clearTitle(Ui& ui) {
  ui.term.clearWindow(3, 1, 3, 16, windowAttribute(ui.attrs));
  ui.term.clearWindow(4, 1, 4, 39, windowAttribute(ui.attrs));
}
void clearPromptLines(Ui& ui) {
  ui.term.clearWindow(1, 41, 2, 78, windowAttribute(ui.attrs));
}
void clearKeyBar(Ui& ui) {
  ui.term.clearWindow(22, 0, 24, 79, keyBarAttribute(ui.attrs));
}

void drawFrame(Ui& ui) {
  Terminal& t = ui.term;
  const uint8_t a = ui.attrs.frame;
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

void writeIdentification(Ui& ui) {
  ui.term.putTextAt(1, 1, ui.attrs.ident, kProgramTitle);
  ui.term.putTextAt(2, 1, ui.attrs.ident, kProductName);
}

void writeKeyBar(Ui& ui, const KeyBar& keys) {
  ui.term.setCursor(kKeyBarRow, 0);
  ui.term.putText(ui.attrs.reverse, kKeyBarLine1);
  ui.term.putText(ui.attrs.reverse, keys.line2.text());
  ui.term.putText(ui.attrs.reverse, keys.line3.text());
}

void writeKeyBar(Ui& ui, KeyBarLine line2, KeyBarLine line3) {
  writeKeyBar(ui, KeyBar{line2, line3});
}

void writeScreenTitle(Ui& ui, std::string_view title) {
  ui.term.putTextAt(4, 1, ui.attrs.highlight, title);
}

void writeCentred(Ui& ui, int row, std::string_view text) {
  ui.term.setCursor(row, 0);
  ui.term.putCentred(80, ui.attrs.normal, text);
}

void eraseToLineEnd(Ui& ui) {
  const int row = ui.term.cursorRow();
  const int col = ui.term.cursorCol();
  if (row >= kScreenRows) return;
  for (int c = col; c <= 78; ++c) ui.term.putChar(' ', ui.attrs.normal);
  ui.term.setCursor(row, col);
}

void drawRule(Ui& ui, uint8_t attr, int n) {
  for (int i = 0; i < n; ++i) ui.term.putChar(cp437::SingleHorizontal, attr);
}

void showPrompt(Ui& ui, std::string_view text, int line) {
  if (line == 1) clearPromptLines(ui);
  ui.term.putTextAt(line, kPromptColumn, ui.attrs.prompt, text);
}

void showError(Ui& ui, std::string_view text) {
  ui.term.clearWindow(3, 41, 4, 78, windowAttribute(ui.attrs));
  // Blanks alone only clear: written blinking they would change nothing the
  // user can read, but a terminal that shows blink as a bright background
  // would show them as a bright mark.
  if (text.find_first_not_of(' ') == std::string_view::npos) return;
  ui.term.putTextAt(3, kPromptColumn, errorAttribute(ui.attrs), text);
  if (text[0] != ' ') errorBeep(ui);
}

void showErrorLine2(Ui& ui, std::string_view text, int line) {
  ui.term.putTextAt(line + 2, kPromptColumn, ui.attrs.highlight, std::string(38, ' '));
  ui.term.putTextAt(line + 2, kPromptColumn, errorAttribute(ui.attrs), text);
}

void showNotice(Ui& ui, std::string_view text, int line) {
  if (line == 1)
    ui.term.clearWindow(3, kPromptColumn, 4, 78, windowAttribute(ui.attrs));
  else
    ui.term.putTextAt(line + 2, kPromptColumn, ui.attrs.highlight, std::string(38, ' '));
  ui.term.putTextAt(line + 2, kPromptColumn, ui.attrs.highlight, text);
}

void showMessage(Ui& ui, const Message& message) {
  showError(ui, message.line1);
  if (!message.line2.empty()) showErrorLine2(ui, message.line2, 2);
}

void errorBeep(Ui& ui) {
  ui.term.beep(1000);
}

int waitKey(Ui& ui) {
  ui.term.flushKeys();
  return upperKey(ui.term.readKey());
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
