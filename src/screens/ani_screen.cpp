/*
 * Edits the unit number and the system delay held in the session's image through a two-field form.
 * Each field reads its value from the image whenever it is loaded or shown and writes a typed
 * value back with a setter, so no second copy of the data is kept. The draw callback paints the
 * headings and then the values from the same field list that the form runs on.
 */
#include "screens/ani_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "codeplug/image.h"
#include "codeplug/signalling_values.h"
#include "rules/ani_entry.h"
#include "tui/field_editor.h"
#include "tui/form.h"
#include "tui/frame.h"

namespace qtr {

namespace {

// The format must take exactly one unsigned. A 32-bit value needs at most ten digits, so the
// buffer has room, and snprintf would cut a longer text rather than overrun it.
std::string printed(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// load gives bare hex digits to edit, while shown pads to the field's four columns so that a short
// value covers a longer one: 0x102 is "102" in the editor and " 102" on the screen.
FormField unitIdField(CodeplugImage& image) {
  return {
      .row = 11,
      .column = 11,
      .width = 4,
      .charClass = charclass::Hex,
      .load = [&image] { return printed("%X", signallingValues(image).unitId); },
      .shown = [&image] { return printed("%4X", signallingValues(image).unitId); },
      .store =
          [&image](const std::string& typed) {
            // There is no refusal here: whatever readUnitId returns goes into the image.
            setUnitId(image, readUnitId(typed));
            return stored();
          },
      .prompt1 = "Enter unit identification number.",
      .prompt2 = "Ex: 102",
      .helpSection = 1,
  };
}

unsigned delayMs(const CodeplugImage& image) {
  return static_cast<unsigned>(signallingValues(image).systemDelayMs);
}

FormField delayField(CodeplugImage& image) {
  return {
      .row = 11,
      .column = 26,
      .width = 4,
      .charClass = charclass::Number,
      .load = [&image] { return printed("%u", delayMs(image)); },
      .shown = [&image] { return printed("%4u", delayMs(image)); },
      .store =
          [&image](const std::string& typed) {
            int ms = 0;
            const EntryResult result = readAniDelay(typed, ms);
            // A refused entry leaves before the setter, so the image keeps its old delay.
            if (!result.stored) return result;
            setSystemDelay(image, ms);
            return result;
          },
      .prompt1 = "Enter system delay time in msec.",
      .prompt2 = "Ex: 500",
      .helpSection = 2,
  };
}

void draw(Program& p, const std::vector<FormField>& fields) {
  beginScreen(p, "CHANGE/ CREATE/ VIEW: ANI SIGNALLING");
  drawHeading(p, 8, 10, {"UNIT ID", "NUMBER"}, 7);
  drawHeading(p, 8, 22, {"SYSTEM DELAY", "TIME  (msec)"}, 12);
  for (const FormField& f : fields) showFormValue(p, f);
}

}  // namespace

void runAniScreen(Program& p) {
  CodeplugImage& image = p.session.image;
  // The fields and the draw callback capture by reference, so image and fields must outlive the
  // form run below.
  const std::vector<FormField> fields{unitIdField(image), delayField(image)};
  runFormScreen(p, {"ANI SIGNALLING DATA", "anidata.hlp", [&p, &fields] { draw(p, fields); }},
                fields);
}

}  // namespace qtr
