#include "shell/program_run.h"

#include "shell/config.h"
#include "shell/main_menu.h"
#include "shell/title_screen.h"
#include "transfer/serial_bus.h"
#include "tui/frame.h"

namespace qtr {

namespace {

void useDisplayType(Program& p) {
  p.attrs = screenAttributesFor(p.config.displayType);
  p.term.setBorderColour(p.attrs.background);
}

}  // namespace

int runProgram(Program& p) {
  p.term.hideCursor();
  loadOrResetConfig(p.files, p.config);
  useDisplayType(p);

  clearWholeScreen(p);
  drawTitleScreen(p);
  p.term.present();
  // The bus delay unit is set while the title waits for its key, so the
  // title is up at once, and still before anything touches the bus; on the
  // monotonic clock nothing sleeps, so the first key is taken at once.
  setUpDelayUnit(p.bus, p.clock);
  // The key stays in the keyboard buffer; the main menu flushes it.
  p.term.waitForKey();

  clearWholeScreen(p);
  drawFrame(p);
  writeIdentification(p);
  p.session.haveCodeplug = false;
  runMainMenu(p);

  endProgramScreen(p);
  return 0;
}

void endProgramScreen(Program& p) {
  p.term.setBorderColour(0);
  p.term.clearScreen();
  p.term.setCursor(0, 0);
  p.term.showCursor();
  p.term.present();
}

}  // namespace qtr
