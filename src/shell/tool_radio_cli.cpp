#include "shell/tool_radio_cli.h"

#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/interrupt.h"
#include "platform/serial_ports.h"

namespace qtr {

namespace {

// PORT: COM1 to COM4, or a device path.
const CLI::Validator kPortName(
    [](std::string& text) {
      return isPortName(text) ? std::string()
                              : "PORT is COM1 to COM4 or a device path, not " + text;
    },
    "PORT");

void addPort(CLI::App* command, RadioCommand& c) {
  command->add_option("--port", c.port, "COM1 to COM4, or a device path (/dev/ttyUSB0)")
      ->required()
      ->check(kPortName);
  command->add_flag("--accept-version", c.acceptVersion,
                    "go on with a radio or file whose software version does not fit");
}

bool askOnTerminal(const char* question) {
  std::fputs(question, stderr);
  std::fflush(stderr);
  std::string answer;
  if (!readInputLine(answer)) {
    std::fputc('\n', stderr);
    return false;
  }
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes";
}

}  // namespace

void addRadioCommands(CLI::App& app, RadioCommandLine& line) {
  line.read_.action = RadioAction::Read;
  line.read = app.add_subcommand(
      "read", "Reads the radio on PORT into OUT, as READ RADIO does (and its backup in BACKUP/).");
  addPort(line.read, line.read_);
  line.read->add_option("OUT", line.read_.file, "archive file to write")->required();

  line.program_.action = RadioAction::Program;
  line.program = app.add_subcommand(
      "program",
      "Programs FILE into the radio on PORT and verifies it, as PROGRAM RADIO does; first "
      "lists what will change.");
  addPort(line.program, line.program_);
  line.program->add_option("FILE", line.program_.file, "archive file")->required();
  line.program->add_flag("--yes", line.program_.yes, "program without asking");
  CLI::Option* dryRun =
      line.program->add_flag("--dry-run", line.program_.dryRun,
                             "read the radio and list what would change; write nothing");
  line.program
      ->add_flag("--no-read", line.program_.noRead,
                 "do not read the radio first: no list of changes, no backup")
      ->excludes(dryRun);

  line.verify_.action = RadioAction::Verify;
  line.verify = app.add_subcommand(
      "verify", "Reads the radio on PORT and names what differs from FILE (serial number aside).");
  addPort(line.verify, line.verify_);
  line.verify->add_option("FILE", line.verify_.file, "archive file")->required();
}

std::optional<int> runRadioCommandLine(RadioCommandLine& line) {
  const RadioCommand* command = line.read->parsed()      ? &line.read_
                                : line.program->parsed() ? &line.program_
                                : line.verify->parsed()  ? &line.verify_
                                                         : nullptr;
  if (command == nullptr) return std::nullopt;
  ignoreBrokenPipes();
  PosixFileSystem files;
  SteadyClock clock;
  ToolMachine machine{files, clock};
  machine.progressInPlace = errorOutputIsTerminal();
  machine.canAsk = inputIsTerminal();
  machine.ask = askOnTerminal;
  machine.catchInterrupts = [](const InterruptRule& rule) { catchInterrupts(rule); };
  machine.interruptRequested = [] { return interruptRequested(); };
  return runRadioCommand(*command, machine);
}

}  // namespace qtr
