#pragma once
// The help viewer: F1 on every menu and data screen shows one section of a
// help file of the working folder (tui/help_file.h), page by page, and can
// print it. A page shows at most 15 rows; a line longer than 79 characters
// takes a row for each piece of 79.
#include <string_view>

#include "tui/other_help.h"
#include "tui/ui.h"

namespace qtr {

// Where F1 of a screen leads: its title, help file and section.
struct HelpTopic {
  std::string_view title;
  std::string_view file;
  int section = 1;
};

// Shows `section` of `fileName` under the title "<title> HELP" ("HELP" when
// the title is empty), with KEYBOARD HELP (F4), printing (F6) and OTHER HELP
// (F9, with the values of Ui::otherHelp). Returns when the user leaves with F10 or Esc (Esc sets
// returnToMainMenu) or when the file cannot be opened (the reason is then on
// the error line).
void showHelp(Ui& ui, std::string_view title, std::string_view fileName, int section);

// Opens the file afresh, shows the section from page 1 and pages through it
// with F1 (NEXT PAGE) and F2 (PREVIOUS PAGE) until another function key or
// Esc is pressed, which is returned in `key` (Esc also sets
// returnToMainMenu). When `printing` is set on entry the whole section is
// sent to the printer first and `printing` is reset. `failed` is set when
// the file cannot be read, after the reason was shown.
// `overlay`, when given, is written over every page (the OTHER HELP values).
void helpPage(Ui& ui, std::string_view fileName, int section, int& key, bool& failed,
              bool& printing, const OtherHelpValues* overlay = nullptr);

}  // namespace qtr
