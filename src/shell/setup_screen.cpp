/*
 * Lets the user edit the screen type, the archive drive and the adapter port. The loop in
 * runSetupComputer takes one item at a time: editItem gives the value's text to editField,
 * interpretItem turns the text and key that come back into a change of p.config, and the loop acts
 * on the key it returns. Changes go straight into p.config, so Esc keeps and saves them just as
 * F10 does. Items count from 1, and that number selects the row and the field rules and is passed
 * on to the help.
 */
#include "shell/setup_screen.h"

#include <string>

#include "shell/config.h"
#include "tui/field_editor.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"

namespace qtr {

namespace {

constexpr int kLabelColumn = 17;
constexpr int kValueColumn = 54;
// Indexed by item - 1. drawSetupScreen puts the labels on these same rows with its own numbers, so
// change both together.
constexpr int kItemRows[] = {8, 10, 12};

// The item's value as the screen shows it.
std::string itemValue(const AppConfig& config, int item) {
  switch (item) {
    case 1:
      // COLOR is padded to the ten characters of MONOCHROME, so that drawing it over the longer
      // word leaves no letters behind.
      return config.displayType == 0 ? "MONOCHROME" : "COLOR     ";
    case 2:
      return std::string(1, config.archiveDrive);
    default:
      // Cut to one character to fit the field: a port of 12 would show as 1.
      return std::to_string(config.adapterPort).substr(0, 1);
  }
}

void writeItemValue(Program& p, int item) {
  p.term.putTextAt(kItemRows[item - 1], kValueColumn, p.attrs.value, itemValue(p.config, item));
}

void drawSetupScreen(Program& p) {
  beginScreen(p, "SETUP COMPUTER");
  p.term.putTextAt(8, kLabelColumn, p.attrs.normal, "Screen Display Type..................");
  p.term.putTextAt(10, kLabelColumn, p.attrs.normal, "Codeplug Archive File Disk Drive.....");
  p.term.putTextAt(12, kLabelColumn, p.attrs.normal, "Serial Link Adapter (SLA) Port.......");
  for (int item = 1; item <= 3; ++item) writeItemValue(p, item);
  showPrompt(p, "Press the UP or DOWN arrow keys to", 1);
  showPrompt(p, "enter data for current item.", 2);
}

// A new screen type is used at once: new attributes, border and a whole
// new screen in them.
void useNewDisplayType(Program& p) {
  // The attributes must be replaced first, because the border colour and the labels drawn below
  // are taken from them.
  p.attrs = screenAttributesFor(p.config.displayType);
  p.term.setBorderColour(p.attrs.background);
  clearWholeScreen(p);
  drawFrame(p);
  writeIdentification(p);
  drawSetupScreen(p);
}

char nextDrive(char drive) {
  // C gives D and F wraps to A. A letter outside A to F also gives A, so one key press brings a
  // stray setting back into range.
  return drive >= 'A' && drive < 'F' ? drive + 1 : 'A';
}
char previousDrive(char drive) {
  // The mirror of nextDrive: A wraps to F, and a letter out of range gives F.
  return drive > 'A' && drive <= 'F' ? drive - 1 : 'F';
}

// Takes the edited text of an item or answers the arrow keys. Returns the
// key to act on: key::None when the text was refused.
int interpretItem(Program& p, int item, const std::string& text, int k) {
  AppConfig& c = p.config;
  const char first = text.empty() ? ' ' : text[0];
  const bool arrow = k == key::Up || k == key::Down;
  // Remembered so that the whole screen is redrawn only when the type really changes, not when the
  // same one is entered again.
  const uint8_t oldType = c.displayType;
  switch (item) {
    case 1:
      // An arrow key works from the stored setting and ignores the text in the field, here and in
      // the other items.
      if (arrow) {
        c.displayType = c.displayType == 0 ? 1 : 0;
      } else if (first == 'M') {
        c.displayType = 0;
      } else if (first == 'C') {
        c.displayType = 1;
      } else {
        refuseWith(p, errorMessage("Invalid Screen Display Type"));
        // The refused key is dropped whatever it was, F10 and Esc included, so the loop stays on
        // this item. Nothing was stored, and the next edit starts from the old value.
        k = key::None;
      }
      break;
    case 2:
      if (k == key::Up) {
        c.archiveDrive = nextDrive(c.archiveDrive);
      } else if (k == key::Down) {
        c.archiveDrive = previousDrive(c.archiveDrive);
      } else if (first >= 'A' && first <= 'F') {
        c.archiveDrive = first;
      } else {
        refuseWith(p, errorMessage("Invalid Disk Drive Letter"));
        k = key::None;
      }
      break;
    default:
      if (arrow) {
        c.adapterPort = c.adapterPort == 1 ? 2 : 1;
      } else if (first == '1' || first == '2') {
        c.adapterPort = static_cast<uint16_t>(first - '0');
      } else {
        refuseWith(p, errorMessage("Invalid SLA Port Number"));
        k = key::None;
      }
      break;
  }
  if (c.displayType != oldType) useNewDisplayType(p);
  return k;
}

struct ItemField {
  int charClass;
  int width;
};
constexpr ItemField kItemFields[] = {
    {charclass::Text, 10}, {charclass::DriveLetter, 1}, {charclass::Number, 1}};

int editItem(Program& p, int item) {
  std::string text = itemValue(p.config, item);
  const ItemField& field = kItemFields[item - 1];
  const int k = editField(p, text, field.charClass, field.width, kItemRows[item - 1], kValueColumn);
  return interpretItem(p, item, text, k);
}

}  // namespace

void runSetupComputer(Program& p) {
  drawSetupScreen(p);
  int item = 1;
  for (;;) {
    switch (editItem(p, item)) {
      case key::Enter:
      case key::Tab:
        // Replaces what was typed with the stored value in full: M becomes MONOCHROME.
        writeItemValue(p, item);
        item = item == 3 ? 1 : item + 1;
        break;
      case key::ShiftTab:
        writeItemValue(p, item);
        item = item == 1 ? 3 : item - 1;
        break;
      case key::Up:
      // The item stays current; the next editItem reads its new value from p.config.
      case key::Down:
      case key::None:
        break;
      case key::F1:
        showHelp(p, "SETUP COMPUTER", "setup.hlp", item);
        // The help can also end in a return to the main menu, and this exit has to save like the
        // others.
        if (p.returnToMainMenu) {
          saveConfig(p.files, p.config);
          return;
        }
        drawSetupScreen(p);
        break;
      case key::F10:
        saveConfig(p.files, p.config);
        return;
      case key::Esc:
        p.returnToMainMenu = true;
        saveConfig(p.files, p.config);
        return;
      default:
        refuseKey(p);
        break;
    }
  }
}

}  // namespace qtr
