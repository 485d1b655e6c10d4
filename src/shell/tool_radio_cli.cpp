/*
 * Declares the read, program and verify subcommands and runs the one that was given.
 * addRadioCommands ties each option to a field of a RadioCommand within RadioCommandLine, which
 * the parse then fills. runRadioCommandLine looks for the subcommand that was parsed, equips a
 * ToolMachine with files, clock and terminal functions, and hands both to runRadioCommand. The
 * parse has to come between the two calls, and both need the same RadioCommandLine.
 */
#include "shell/tool_radio_cli.h"

#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/interrupt.h"
#include "platform/serial_ports.h"

namespace qtr {

namespace {

// PORT: COM1 to COM4, or a device path; it must be given.
const OptionRules kPort{"PORT",
                        [](const std::string& text) {
                          // An empty string accepts the port; any other text is the reason for
                          // refusing it.
                          return isPortName(text)
                                     ? std::string()
                                     : "PORT is COM1 to COM4 or a device path, not " + text;
                        },
                        true};

void addPort(Command& command, RadioCommand& c) {
  command.option("--port", c.port, "COM1 to COM4, or a device path (/dev/ttyUSB0)", kPort);
  command.flag("--accept-version", c.acceptVersion,
               "go on with a radio or file whose software version does not fit");
}

// Asks on standard error, which keeps the question out of redirected output. Only the listed
// spellings of yes agree; an empty answer or a failed read counts as no.
bool askOnTerminal(const char* question) {
  std::fputs(question, stderr);
  std::fflush(stderr);
  std::string answer;
  if (!readInputLine(answer)) {
    // No answer was read, so the line of the question is ended here.
    std::fputc('\n', stderr);
    return false;
  }
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes";
}

}  // namespace

void addRadioCommands(CommandLine& line, RadioCommandLine& radio) {
  const OptionRules required = OptionRules::required();

  // The action is set here and not by an option, because runRadioCommand gets only this struct and
  // the machine, not the name of the subcommand.
  radio.readCommand.action = RadioAction::Read;
  radio.read = line.subcommand(
      "read", "Reads the radio on PORT into OUT, as READ RADIO does (and its backup in BACKUP/).");
  addPort(radio.read, radio.readCommand);
  radio.read.option("OUT", radio.readCommand.file, "archive file to write", required);

  RadioCommand& program = radio.programCommand;
  program.action = RadioAction::Program;
  radio.program = line.subcommand("program",
                                  "Programs FILE into the radio on PORT and verifies it, as "
                                  "PROGRAM RADIO does; first lists what will change.");
  addPort(radio.program, program);
  // A dry run lists changes by reading the radio, which --no-read forbids, so the two exclude each
  // other.
  radio.program.option("FILE", program.file, "archive file", required)
      .flag("--yes", program.yes, "program without asking")
      .flag("--dry-run", program.dryRun, "read the radio and list what would change; write nothing")
      .flag("--no-read", program.noRead,
            "do not read the radio first: no list of changes, no backup")
      .exclusive("--dry-run", "--no-read");

  radio.verifyCommand.action = RadioAction::Verify;
  radio.verify = line.subcommand(
      "verify", "Reads the radio on PORT and names what differs from FILE (serial number aside).");
  addPort(radio.verify, radio.verifyCommand);
  radio.verify.option("FILE", radio.verifyCommand.file, "archive file", required);
}

std::optional<int> runRadioCommandLine(RadioCommandLine& radio) {
  const RadioCommand* command = radio.read.parsed()      ? &radio.readCommand
                                : radio.program.parsed() ? &radio.programCommand
                                : radio.verify.parsed()  ? &radio.verifyCommand
                                                         : nullptr;
  // No radio command was given: the caller gets no status and can go on to the tool's other
  // commands.
  if (command == nullptr) return std::nullopt;
  // Comes after the check above, so that other commands keep the system's handling of a closed
  // pipe, and before the radio command can write anything.
  ignoreBrokenPipes();
  // Declared before the machine that is built from them, so that they are destroyed after it.
  PosixFileSystem files;
  SteadyClock clock;
  ToolMachine machine{files, clock};
  // Progress goes to standard error and answers come from standard input, so each is tested by
  // itself: with input from a file the line can still be redrawn in place, but nothing can be
  // asked.
  machine.progressInPlace = errorOutputIsTerminal();
  machine.canAsk = inputIsTerminal();
  machine.ask = askOnTerminal;
  machine.catchInterrupts = [](const InterruptRule& rule) { catchInterrupts(rule); };
  machine.interruptRequested = [] { return interruptRequested(); };
  return runRadioCommand(*command, machine);
}

}  // namespace qtr
