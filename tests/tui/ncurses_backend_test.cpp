#include "tui/ncurses_backend.h"

#include <gtest/gtest.h>

#include <string>

namespace qtr {
namespace {

// The program refuses, before it touches the terminal, a terminal that
// cannot place the cursor and a type that nothing describes; it takes the
// terminals that people run it in.
TEST(TerminalFitness, RefusesTerminalsThatCannotShowTheProgram) {
  struct Case {
    const char* type;
    std::string reason;
  } cases[] = {
      {"dumb",
       "the terminal type \"dumb\" cannot place the cursor; set TERM to this terminal's type."},
      {"no-such-terminal-type",
       "the terminal type \"no-such-terminal-type\" is unknown or too general; set TERM to this "
       "terminal's type."},
      {nullptr, "TERM is not set; set it to this terminal's type."},
      {"", "TERM is not set; set it to this terminal's type."},
      {"xterm-256color", ""},
      {"screen", ""},
      {"linux", ""},
      {"vt100", ""},
      {"tmux-256color", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(terminalUnfit(c.type), c.reason) << (c.type ? c.type : "(unset)");
}

}  // namespace
}  // namespace qtr
