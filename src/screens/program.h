#pragma once
// The program-wide state, created once in main() (or by a test) and passed
// by reference to every menu and screen. There are no mutable globals.
// A Program is a Ui, so every widget can be handed one.
#include "base/app_config.h"
#include "codeplug/session.h"
#include "platform/clock.h"
#include "transfer/serial_bus.h"
#include "tui/ui.h"

namespace qtr {

// What the OTHER HELP page shows of the current codeplug.
OtherHelpValues otherHelpValues(const CodeplugSession& session);

struct Program : Ui {
  Program(Terminal& term, FileSystem& files, Printer& printer, Clock& clock);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Clock& clock;
  AppConfig config{};
  CodeplugSession session{};
  // The adapter's bus driver; its `ports` choose where port 1 and 2 lead.
  SerialBus bus{};
};

}  // namespace qtr
