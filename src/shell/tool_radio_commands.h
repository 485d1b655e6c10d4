#pragma once
// qtr5500-tool read, program and verify: a radio on one port, from the
// shell. The steps, checks and messages are those of READ RADIO and PROGRAM
// RADIO, through the same transfer functions; every command adds its line
// to the shop log. What the commands meet of the machine is handed in, so
// that tests can run them on the virtual clock against the in-process radio.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/interrupt.h"
#include "platform/uart.h"

namespace qtr {

// Exit statuses of the tool.
namespace tool_exit {
inline constexpr int done = 0;
inline constexpr int refused = 1;     // the radio differs, or a check refused
inline constexpr int badInput = 2;    // bad usage, a file that cannot be read or written
inline constexpr int busFailure = 3;  // the port or the bus failed
inline constexpr int stopped = 4;     // stopped by the user
}  // namespace tool_exit

enum class RadioAction : uint8_t { Read, Program, Verify };

struct RadioCommand {
  RadioAction action = RadioAction::Read;
  std::string port;            // COM1 to COM4, or a device path
  std::string file;            // the archive file read into, programmed or compared
  bool yes = false;            // program without asking
  bool dryRun = false;         // program: list the changes, write nothing
  bool noRead = false;         // program: no first read (no list, no backup)
  bool acceptVersion = false;  // go on despite a version warning
};

struct ToolMachine {
  FileSystem& files;
  Clock& clock;
  // Null: the port named in the command (NamedPortOpener).
  PortOpener* ports = nullptr;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  bool progressInPlace = false;  // standard error is a terminal
  bool canAsk = false;           // standard input is a terminal
  // Asks the question on standard error and reads the answer: true for y
  // or yes; false for anything else, the end of the input or Ctrl-C.
  std::function<bool(const char* question)> ask = {};
  // Ctrl-C: the rule of the phase that begins, and whether it says stop.
  std::function<void(const InterruptRule&)> catchInterrupts = {};
  std::function<bool()> interruptRequested = {};
};

// Runs the command; returns the exit status.
int runRadioCommand(const RadioCommand& command, ToolMachine& machine);

}  // namespace qtr
