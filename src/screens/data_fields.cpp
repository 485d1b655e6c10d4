/*
 * Builds a YES/NO form field from a getter and a setter, and runs a prompt that asks for a number
 * until it is in range. The field leaves storage to its callers' functions, while the prompt hands
 * the number back as its result.
 */
#include "screens/data_fields.h"

#include <string>

#include "rules/number_text.h"
#include "tui/field_editor.h"
#include "tui/frame.h"

namespace qtr {

FormField yesNoField(int row, int column, std::function<bool()> get,
                     std::function<EntryResult(bool)> set, bool blankLetterMeansNo,
                     std::string_view prompt1, std::string_view prompt2) {
  FormField field;
  field.row = row;
  field.column = column;
  field.width = 3;
  field.charClass = charclass::YesNo;
  // The functions are captured by copy, so the field stays usable after this call returns; what
  // they refer to must still outlive it.
  field.load = [get] { return std::string(yesNoFieldText(get())); };
  field.shown = [get] { return std::string(yesNoValue(get())); };
  field.store = [set, blankLetterMeansNo](const std::string& text) {
    switch (readYesNo(text, blankLetterMeansNo)) {
      case YesNo::yes:
        return set(true);
      case YesNo::no:
        return set(false);
      case YesNo::invalid:
        // Invalid text falls out of the switch to the refusal below, so set is not called.
        break;
    }
    return refused(std::string(kYesNoRefusal));
  };
  field.prompt1 = prompt1;
  field.prompt2 = prompt2;
  return field;
}

int askNumber(Ui& ui, const NumberPrompt& prompt, int highest) {
  ui.term.putTextAt(prompt.row, prompt.labelColumn, ui.attrs.normal, prompt.label);
  int chosen = 0;
  for (;;) {
    // Declared inside the loop so that each new try starts empty.
    std::string text;
    editField(ui, text, charclass::Number, 3, prompt.row, prompt.fieldColumn);
    const int64_t n = leadingInteger(text);
    // Zero passes as well, so an empty field ends the prompt with 0. With highest 32, "33" is
    // refused and asked again.
    if (n >= 0 && n <= highest) {
      chosen = static_cast<int>(n);
      break;
    }
    refuseWith(ui, errorMessage(std::string(prompt.invalidMessage)));
  }
  ui.term.putTextAt(prompt.row, prompt.labelColumn, ui.attrs.normal,
                    std::string(static_cast<size_t>(prompt.blankWidth), ' '));
  return chosen;
}

}  // namespace qtr
