#pragma once
// The program-wide state, created once in main() (or by a test) and passed
// by reference to every menu and screen. There are no mutable globals.
#include "codeplug/session.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "base/app_config.h"
#include "tui/attributes.h"
#include "tui/terminal.h"
#include "transfer/serial_bus.h"

namespace qtr {

struct Program {
  Terminal& term;
  FileSystem& files;
  Printer& printer;
  Clock& clock;

  AppConfig config{};
  ScreenAttributes attrs = kMonochromeAttributes;
  bool returnToMainMenu = false;
  CodeplugSession session{};
  // The adapter's bus driver; its `ports` choose where port 1 and 2 lead.
  SerialBus bus{};
};

}  // namespace qtr
