/*
 * Draws two stops of the checks before a write: a failure report that waits for a key, and a loop
 * that takes a serial number until it is confirmed or given up. Each clears the prompt lines and
 * work area before writing its own rows. The number is only returned, so storing it is left to the
 * caller.
 */
#include "screens/program_checks.h"

#include "codeplug/image.h"
#include "transfer/radio_checks.h"
#include "tui/field_editor.h"
#include "tui/frame.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {

namespace {

constexpr int kTextColumn = 5;
constexpr int kFirstDetailRow = 7;

void line(Program& p, int row, const std::string& text, int column = kTextColumn) {
  p.term.putTextAt(row, column, p.attrs.normal, text);
}

}  // namespace

void showMismatch(Program& p, const Message& message, const std::vector<std::string>& details) {
  clearPromptLines(p);
  clearWorkArea(p);
  showMessage(p, message);
  // The index picks the row even for skipped entries: "  Band" as the third detail lands on row 9,
  // column 7.
  for (size_t i = 0; i < details.size(); ++i) {
    const std::string& text = details[i];
    const size_t indent = text.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    line(p, kFirstDetailRow + static_cast<int>(i), text.substr(indent),
         kTextColumn + static_cast<int>(indent));
  }
  // The key that ends a failure screen stays in the keyboard buffer; the
  // next prompt discards it.
  showPrompt(p, "Press any key to continue.", 1);
  // Keys typed earlier are dropped, so they cannot dismiss the screen unread.
  p.term.flushKeys();
  p.term.waitForKey();
}

std::optional<std::string> enterSerialNumber(Program& p) {
  // Kept outside the loop, so a refused or unconfirmed number goes back to the field.
  std::string text;
  clearPromptLines(p);
  clearWorkArea(p);
  showError(p, kInvalidSerialNumber);
  line(p, 7, "Radio has invalid serial number currently programmed in codeplug.");
  line(p, 9, "DO NOT DISCONNECT THE RADIO.");
  line(p, 10, "Enter the correct radio serial number from nameplate at rear of radio.");
  line(p, 11, "S/N:");
  for (;;) {
    showPrompt(p, "Enter the correct radio serial number.", 1);
    const int k = editField(p, text, charclass::Hex, InternalMap::kSerialLength, 11, 10);
    if (k == key::Esc) {
      p.returnToMainMenu = true;
      return std::nullopt;
    }
    // Leaving is tested before the number is, so an incomplete entry never holds the technician
    // here.
    if (k == key::F10) return std::nullopt;
    if (!validSerialNumber(text)) {
      refuseWith(p, errorMessage(kIncompleteSerialNumber));
      continue;
    }
    line(p, 13, "Is this the correct serial number of the radio?");
    if (askPrompts(p, "Press Y if serial number is OK, any",
                   "other key to re-enter serial number.") == 'Y')
      return text;
    // Takes the question off row 13 before the number is edited again.
    p.term.setCursor(13, kTextColumn);
    eraseToLineEnd(p);
  }
}

}  // namespace qtr
