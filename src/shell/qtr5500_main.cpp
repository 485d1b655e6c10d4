// The field programming tool's entry: the command line, then the real
// terminal, files, printer and clock, then the program itself.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/identity.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/signals.h"
#include "screens/program.h"
#include "shell/command_line.h"
#include "shell/program_run.h"
#include "tui/ncurses_backend.h"

int main(int argc, char** argv) {
  using namespace qtr;
  CommandLine line(
      "qtr5500",
      "The QTR5500 field programming tool: reads, edits, archives and programs the codeplug\n"
      "of QTR5500 radios through the Serial Link Adapter, on a terminal of 80 x 25 or more.\n"
      "The working folder holds its configuration, archive files, help files and COM1/COM2.");
  line.version(std::string("qtr5500 ") + std::string(kVersionString));
  line.footer("See qtr5500(1).\n");
  if (const std::optional<int> status = line.parse(argc, argv)) return *status;
  if (!onTerminal()) {
    std::fputs("qtr5500: needs a terminal: standard input and output must be one\n", stderr);
    return 1;
  }
  // A terminal that cannot show the program is refused before it is touched.
  const std::string unfit = terminalUnfit(std::getenv("TERM"));
  if (!unfit.empty()) {
    std::fprintf(stderr, "qtr5500: %s\n", unfit.c_str());
    return 1;
  }

  // SIGTERM and SIGHUP end the program through TerminalClosed.
  installTerminateHandlers();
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
