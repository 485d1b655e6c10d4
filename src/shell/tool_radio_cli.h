#pragma once
// The radio commands on qtr5500-tool's command line: read, program, verify.
#include <CLI/CLI.hpp>
#include <optional>

#include "shell/tool_radio_commands.h"

namespace qtr {

struct RadioCommandLine {
  CLI::App* read = nullptr;
  CLI::App* program = nullptr;
  CLI::App* verify = nullptr;
  RadioCommand read_, program_, verify_;  // what each was given
};

// Adds the three subcommands and their options to the tool's command line.
void addRadioCommands(CLI::App& app, RadioCommandLine& line);

// Runs the radio command that was parsed, on this machine, and gives its
// exit status; nothing when none was.
std::optional<int> runRadioCommandLine(RadioCommandLine& line);

}  // namespace qtr
