#pragma once
// The pieces every data screen shares beside the form step of tui/form.h:
// a YES/NO field and the select-by-number prompt.
#include <functional>
#include <string_view>

#include "rules/yes_no.h"
#include "tui/form.h"

namespace qtr {

// A YES/NO field at (row, column), width 3: it starts with "YES" or "NO",
// shows "YES" or "NO ", and stores by `set` (which may refuse with a
// message of its own). Any first character but Y, N (and B where
// `blankLetterMeansNo`) or nothing is refused with "Must enter Y (YES) or
// N (NO).".
FormField yesNoField(int row, int column, std::function<bool()> get,
                     std::function<EntryResult(bool)> set, bool blankLetterMeansNo,
                     std::string_view prompt1, std::string_view prompt2);

// The select-by-number prompt: `label` at (row, labelColumn), an empty
// number field of width 3 at (row, fieldColumn). The text is read as a
// decimal integer after leading blanks (no digits give 0). 0 gives 0; a
// number from 1 to `highest` is given back; any other shows
// `invalidMessage` and the number is asked again from an empty field.
// Afterwards `blankWidth` columns from the label are blanked. The key that
// ended the field is not looked at.
struct NumberPrompt {
  int row;
  int labelColumn;
  std::string_view label;
  int fieldColumn;
  int blankWidth;
  std::string_view invalidMessage;
};
int askNumber(Ui& ui, const NumberPrompt& prompt, int highest);

}  // namespace qtr
