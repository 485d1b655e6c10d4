/*
 * Builds a short form for the scan delays, the proper detect choice and the hang-up choice, and
 * lets the form runner edit it. Each field carries its own callbacks, which read the signalling
 * values from the codeplug image and write an accepted entry back at once, so nothing remains to
 * be applied on leaving. The session's options decide on entry whether the proper detect field is
 * present.
 */
#include "screens/other_data_screen.h"

#include <string>
#include <vector>

#include "codeplug/image.h"
#include "codeplug/signalling_values.h"
#include "codeplug/working_codeplug.h"
#include "rules/scan_delay.h"
#include "screens/data_fields.h"
#include "tui/field_editor.h"
#include "tui/form.h"
#include "tui/frame.h"

namespace qtr {

namespace {

constexpr int kValueColumn = 64;

// As the value column shows it: seconds, one decimal, left-aligned in 5.
std::string delayShown(uint16_t units) {
  std::string text = scanDelayText(units);
  // Padding to five characters, as in "0.5  ", clears what a longer value left behind.
  if (text.size() < 5) text.append(5 - text.size(), ' ');
  return text;
}

// A delay item at `row`: the value `delay` of the signalling values, written
// by `write`.
FormField delayField(CodeplugImage& image, int row, uint16_t SignallingValues::*delay,
                     void (*write)(CodeplugImage&, uint16_t), std::string_view prompt2, int item) {
  return {
      .row = row,
      .column = kValueColumn,
      .width = 5,
      .charClass = charclass::Frequency,
      .load = [&image, delay] { return scanDelayOffered(signallingValues(image).*delay); },
      .shown = [&image, delay] { return delayShown(signallingValues(image).*delay); },
      .store =
          [&image, write](const std::string& typed) {
            uint16_t units = 0;
            EntryResult result = readScanDelay(typed, units);
            // A refused entry leaves the image untouched; its result still goes back to the form.
            if (result.stored) write(image, units);
            return result;
          },
      .prompt1 = "Enter scan resume delay time (sec)",
      .prompt2 = prompt2,
      .helpSection = item,
  };
}

FormField properDetectField(CodeplugImage& image) {
  FormField f = yesNoField(
      12, kValueColumn, [&image] { return signallingValues(image).properDetect; },
      [&image](bool yes) {
        setProperDetect(image, yes);
        return stored();
      },
      false, "Enter whether proper CT/DCS detect", "is desired on scanned priority modes.");
  f.helpSection = 3;
  return f;
}

// Scan without the hang-up function: the option byte and every zone.
FormField noHangUpField(CodeplugSession& s) {
  FormField f = yesNoField(
      13, kValueColumn, [&s] { return signallingValues(s.image).noHangUp; },
      [&s](bool yes) {
        setNoHangUp(s, yes);
        return stored();
      },
      false, "Enter whether scan is to operate", "without the hang-up function.");
  f.helpSection = 4;
  return f;
}

void draw(Program& p, const std::vector<FormField>& fields) {
  beginScreen(p, "CHANGE/ CREATE/ VIEW: OTHER DATA");
  const uint8_t a = p.attrs.normal;
  p.term.putTextAt(8, 10, a, "SCAN RESUME DELAY TIME ON REPEATER (R) MODES (sec)...");
  p.term.putTextAt(9, 10, a, "SCAN RESUME DELAY TIME ON");
  p.term.putTextAt(10, 13, a, "NON-REPEATER AND PRIORITY (X,T,1,2) MODES (sec)...");
  // The same flag decides whether runOtherDataScreen adds the field, so label and value on row 12
  // appear together. Without it the row stays blank and the hang-up item keeps row 13.
  if (p.session.options.OPT11)
    p.term.putTextAt(12, 10, a, "PROPER CT/DCS DETECT ON PRIORITY MODES...............");
  p.term.putTextAt(13, 10, a, "SCAN OPERATION WITHOUT HANG-UP FUNCTION..............");
  for (const FormField& f : fields) showFormValue(p, f);
}

}  // namespace

void runOtherDataScreen(Program& p) {
  CodeplugSession& s = p.session;
  // The order here is the order of the fields in the form. The list is complete before the form
  // runs, and the draw callback refers to this same vector.
  std::vector<FormField> fields{delayField(s.image, 8, &SignallingValues::repeaterDelay,
                                           setRepeaterDelay, "on repeater modes.  Ex: 0.5", 1),
                                delayField(s.image, 10, &SignallingValues::otherDelay,
                                           setOtherDelay, "on non-repeater modes.  Ex: 2.0", 2)};
  // The proper-detect item exists only with two level priority.
  if (s.options.OPT11) fields.push_back(properDetectField(s.image));
  fields.push_back(noHangUpField(s));
  runFormScreen(p, {"OTHER DATA", "scandata.hlp", [&p, &fields] { draw(p, fields); }}, fields);
}

}  // namespace qtr
