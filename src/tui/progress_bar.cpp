#include "tui/progress_bar.h"

namespace qtr {

namespace {
constexpr uint8_t kLineCharacter = 0xC4;  // CP437 single horizontal line
constexpr uint8_t kTickCharacter = 0xB3;  // CP437 single vertical line
constexpr uint8_t kMarkCharacter = 0xB1;  // CP437 medium shade
}  // namespace

void drawProgressFrame(Ui& ui) {
  Terminal& t = ui.term;
  const uint8_t a = ui.attrs.normal;
  t.putTextAt(kProgressLabelRow, 9, a, "0%");
  t.putTextAt(kProgressLabelRow, 23, a, "25%");
  t.putTextAt(kProgressLabelRow, 38, a, "50%");
  t.putTextAt(kProgressLabelRow, 53, a, "75%");
  t.putTextAt(kProgressLabelRow, 68, a, "100%");
  t.setCursor(kProgressRow, kProgressFirstColumn);
  for (int i = 0; i < 60; ++i) t.putChar(kLineCharacter, a);
  for (const int col : {9, 24, 39, 54, 69}) {
    t.setCursor(kProgressRow, col);
    t.putChar(kTickCharacter, a);
  }
  t.setCursor(kProgressRow, kProgressFirstColumn);
  t.putChar(kMarkCharacter, a);
  t.present();
}

void addProgressMarks(Ui& ui, int count) {
  for (int i = 0; i < count; ++i) ui.term.putChar(kMarkCharacter, ui.attrs.normal);
  ui.term.present();
}

}  // namespace qtr
