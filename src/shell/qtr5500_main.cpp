// The field programming tool's entry: the real terminal, files, printer and
// clock, then the program itself.
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "screens/program.h"
#include "shell/program_run.h"
#include "tui/ncurses_backend.h"

int main() {
  using namespace qtr;
  installTerminalSignalHandlers();
  SteadyClock clock;
  PosixFileSystem files;
  FilePrinter printer;
  NcursesBackend backend;
  Terminal term(backend, clock);
  Program program{term, files, printer, clock};
  int status = 0;
  try {
    status = runProgram(program);
  } catch (const TerminalClosed&) {
    endProgramScreen(program);
    status = 0;
  }
  backend.shutdown();
  return status;
}
