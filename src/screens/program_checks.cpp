#include "screens/program_checks.h"

#include <algorithm>
#include <string>

#include "codeplug/image.h"
#include "codeplug/model_table.h"
#include "screens/current_codeplug.h"
#include "tui/field_editor.h"
#include "tui/frame.h"
#include "tui/keys.h"
#include "tui/menu.h"

namespace qtr {

namespace {

constexpr int kTextColumn = 5;
constexpr const char* kUnknownName = "UNKNOWN";

void line(Program& p, int row, const std::string& text, int column = kTextColumn) {
  p.term.putTextAt(row, column, p.attrs.normal, text);
}

void beginFailure(Program& p, const char* error) {
  clearPromptLines(p);
  clearWorkArea(p);
  showError(p, error);
}

// The key that ends a failure screen stays in the keyboard buffer; the
// next prompt discards it.
void endFailure(Program& p) {
  showPrompt(p, "Press any key to continue.", 1);
  p.term.flushKeys();
  p.term.waitForKey();
}

// A range of the table by its text, any other as unknown.
std::string rangeNameOf(int range) {
  const FrequencyRangeRow* row = findRange(range);
  return row != nullptr ? std::string(row->text) : std::string(kUnknownName);
}

// The codeplug's selected frequency range; a codeplug whose range the
// table does not know is named as an unknown radio range is.
std::string codeplugRangeName(const Program& p) {
  return rangeNameOf(p.session.model.range);
}

void wrongBand(Program& p, uint8_t radioIdent) {
  beginFailure(p, "Wrong band.");
  line(p, 7, std::string("Radio is ") + bandName(radioIdent) + " model.");
  line(p, 8, "It cannot be programmed with " + codeplugRangeName(p) + " frequencies.");
  line(p, 10, "Return to the MAIN MENU and get or create new codeplug data.");
  endFailure(p);
}

void wrongRange(Program& p, uint8_t radioIdent) {
  beginFailure(p, "Wrong frequency range.");
  line(p, 7, "Radio has " + rangeName(radioIdent) + " frequency range.");
  line(p, 8, "It cannot be programmed with " + codeplugRangeName(p) + " frequencies.");
  line(p, 10, "Go to the CHANGE/ CREATE/ VIEW: MODEL screen and change frequency range,");
  line(p, 11, "or return to the MAIN MENU and get or create new codeplug data.");
  endFailure(p);
}

void wrongSynthesizer(Program& p, uint8_t radioIdent) {
  beginFailure(p, "Wrong synthesizer.");
  if (radioIdent & kFastLockMask) {
    line(p, 7, "Radio has FAST LOCK synthesizer.");
    line(p, 8, "It requires one of the following options to be added for programming:");
    line(p, 10, "OPT04 - FAST LOCK SYNTHESIZER", 20);
    line(p, 11, "OPT11 - TWO LEVEL PRIORITY", 20);
    line(p, 13, "Go to the CHANGE/ CREATE/ VIEW: OPTIONS screen to add required");
    line(p, 14, "option if this radio is to be programmed with current data,");
    line(p, 15, "or return to the MAIN MENU and get new codeplug data.");
  } else {
    line(p, 7, "Radio has STANDARD LOCK synthesizer.");
    line(p, 8,
         std::string("It cannot be programmed with ") +
             (p.session.options.OPT11 ? "OPT11 - TWO LEVEL PRIORITY option."
                                      : "OPT04 - FAST LOCK SYNTHESIZER option."));
    line(p, 10, "Go to the CHANGE/ CREATE/ VIEW: OPTIONS screen to delete");
    line(p, 11, "this option if this radio is to be programmed with current data,");
    line(p, 12, "or return to the MAIN MENU and get new codeplug data.");
  }
  endFailure(p);
}

bool completeSerialNumber(const std::string& text) {
  return text.size() == InternalMap::kSerialLength &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// The radio's number is not valid: the technician types the one on the
// nameplate. True when a complete number was entered and confirmed.
bool enterSerialNumber(Program& p) {
  std::string text;
  clearPromptLines(p);
  clearWorkArea(p);
  showError(p, "Radio has invalid serial number.");
  line(p, 7, "Radio has invalid serial number currently programmed in codeplug.");
  line(p, 9, "DO NOT DISCONNECT THE RADIO.");
  line(p, 10, "Enter the correct radio serial number from nameplate at rear of radio.");
  line(p, 11, "S/N:");
  for (;;) {
    showPrompt(p, "Enter the correct radio serial number.", 1);
    const int k = editField(p, text, charclass::Hex, InternalMap::kSerialLength, 11, 10);
    if (k == key::Esc) {
      p.returnToMainMenu = true;
      return false;
    }
    if (k == key::F10) return false;
    if (!completeSerialNumber(text)) {
      refuseWith(p, errorMessage("Incomplete serial number entered."));
      continue;
    }
    line(p, 13, "Is this the correct serial number of the radio?");
    if (askPrompts(p, "Press Y if serial number is OK, any",
                   "other key to re-enter serial number.") == 'Y')
      break;
    p.term.setCursor(13, kTextColumn);
    eraseToLineEnd(p);
  }
  std::copy(text.begin(), text.end(),
            p.session.image.internal.begin() + InternalMap::kSerialNumber);
  drawIdentificationFields(p);
  return true;
}

}  // namespace

const char* bandName(uint8_t modelRangeByte) {
  switch ((modelRangeByte >> 4) & 0x07) {
    case 1:
      return "VHF";
    case 2:
      return "UHF";
    default:
      return kUnknownName;
  }
}

std::string rangeName(uint8_t modelRangeByte) {
  return rangeNameOf(rangeOfModelRangeByte(modelRangeByte));
}

bool checkBeforeProgramming(Program& p, uint8_t radioIdent) {
  drawIdentificationFields(p);
  const uint8_t codeplug = p.session.image.internal[InternalMap::kModelRange];
  if ((codeplug ^ radioIdent) & kBandMask) {
    wrongBand(p, radioIdent);
    return false;
  }
  if ((codeplug ^ radioIdent) & kBandRangeMask) {
    wrongRange(p, radioIdent);
    return false;
  }
  if ((codeplug ^ radioIdent) & kFastLockMask) {
    wrongSynthesizer(p, radioIdent);
    return false;
  }
  if (serialNumberText(p.session.image).empty()) return enterSerialNumber(p);
  return true;
}

}  // namespace qtr
