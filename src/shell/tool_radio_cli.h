#pragma once
// The radio commands on qtr5500-tool's command line: read, program, verify.
#include <optional>

#include "shell/command_line.h"
#include "shell/tool_radio_commands.h"

namespace qtr {

struct RadioCommandLine {
  Command read, program, verify;
  RadioCommand readCommand, programCommand, verifyCommand;  // what each was given
};

// Adds the three subcommands and their options to the tool's command line.
void addRadioCommands(CommandLine& line, RadioCommandLine& radio);

// Runs the radio command that was parsed, on this machine, and gives its
// exit status; nothing when none was.
std::optional<int> runRadioCommandLine(RadioCommandLine& radio);

}  // namespace qtr
