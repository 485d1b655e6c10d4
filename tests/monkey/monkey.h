#pragma once
// The monkey: the whole program, from the title screen and the MAIN MENU
// across every screen, driven by a seeded stream of random keys, with
// codeplugs made by the creation code in archive files on drives C and A,
// a printer and the in-process radio simulator on port 1; now and then the
// printer is out of paper and the radio answers one message wrongly.
// Before every key it checks that the frame and the identification box
// are intact and the cursor inside the screen, and that every archive file
// saved since the last key passes the checks GET makes; the watchdogs of
// the terminal and the clock stop a program that hangs. The run starts by
// getting the archive FLEET, so the keys find a codeplug; when the
// technician leaves the program it starts again, with the radio as it was
// left and the archive files that were deleted or renamed copied in again.
#include <cstdint>
#include <map>
#include <string>

#include "monkey/monkey_terminal.h"

namespace qtr::test {

struct MonkeySetup {
  uint64_t seed = 1;
  long keys = 20000;
  bool trace = false;  // every key to stderr, with the screen it was pressed on
  HangLimits limits{};
};

struct MonkeyReport {
  uint64_t seed = 0;
  long keysPressed = 0;
  int starts = 0;  // the program started
  int exits = 0;   // and was left through the exit question
  long savesChecked = 0;
  long backupsChecked = 0;  // of radio reads
  long printJobs = 0;
  long printedBytes = 0;
  uint32_t radioLinks = 0;   // link-close messages the radio heard
  uint32_t radioWrites = 0;  // bytes programmed into the radio
  int radioFaults = 0;       // messages the radio was told to answer wrongly
  long beeps = 0;
  long keysInColour = 0;      // pressed while the screen was in colour
  long keysOnOtherDrive = 0;  // pressed while the archive drive was not C
  long keysWithoutCodeplug = 0;
  std::map<std::string, long> screens;  // screen title -> keys pressed on it
  int64_t longestQuietNs = 0;           // virtual time between two keys
  long mostClockReads = 0;
  long mostPresents = 0;
  // "" when every check held; else what broke, the replay command, the
  // last keys and the screen.
  std::string failure;
};

MonkeyReport runMonkey(const MonkeySetup& setup);

// The figures of a run, a few lines for the log.
std::string monkeyFigures(const MonkeyReport& report);

}  // namespace qtr::test
