#include "screens/other_data_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codeplug/image.h"
#include "codeplug/signalling_values.h"
#include "codeplug/working_codeplug.h"
#include "rules/number_text.h"
#include "rules/scan_delay.h"
#include "screens/data_fields.h"
#include "tui/field_editor.h"
#include "tui/form.h"
#include "tui/frame.h"

namespace qtr {

namespace {

constexpr int kValueColumn = 64;

// Scan resume delays are words in units of 4 ms (25 units = 0.1 s). The
// radio takes 0.5 s to 240 s.
constexpr int kUnitsPerTenth = 25;
constexpr double kLeastDelay = 125;
constexpr double kLongestDelay = 60000;

// As the value column shows it: seconds, one decimal, left-aligned in 5.
std::string delayShown(uint16_t units) {
  std::string text = scanDelayText(units);
  if (text.size() < 5) text.append(5 - text.size(), ' ');
  return text;
}

// As the field offers it: four significant digits with the decimal point
// where it belongs (0.5 s is .5000, 2.0 s is 2.000, 240.0 s is 240.0).
std::string delayOffered(uint16_t units) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3e", scanDelaySeconds(units));
  // text is d.ddde+XX
  const std::string digits = std::string(1, text[0]) + std::string(text + 2, 3);
  const int point = std::atoi(text + 6) + 1;  // integer digits
  if (point <= 0) {
    std::string offered(1, '.');
    offered.append(static_cast<size_t>(-point), '0');
    return offered + digits;
  }
  if (point >= 4) return digits + ".";
  return digits.substr(0, static_cast<size_t>(point)) + "." +
         digits.substr(static_cast<size_t>(point));
}

// Typed seconds, rounded to 0.1 s, in 4 ms units.
EntryResult readDelay(const std::string& typed, uint16_t& units) {
  const double value = std::floor(leadingNumber(typed) * 10 + 0.5001) * kUnitsPerTenth;
  if (!(value >= kLeastDelay && value <= kLongestDelay))
    return refused("Scan resume delay time entered is", "invalid.");
  units = static_cast<uint16_t>(value);
  return stored();
}

// A delay item at `row`, held at `offsets` (every accepted entry is written
// to each of them; the first is the one shown).
FormField delayField(CodeplugImage& image, int row, std::vector<size_t> offsets,
                     std::string_view prompt2, int item) {
  uint8_t* in = image.internal.data();
  const size_t shownAt = offsets.front();
  return {
      .row = row,
      .column = kValueColumn,
      .width = 5,
      .charClass = charclass::Frequency,
      .load = [in, shownAt] { return delayOffered(readWord(in, shownAt)); },
      .shown = [in, shownAt] { return delayShown(readWord(in, shownAt)); },
      .store =
          [in, offsets](const std::string& typed) {
            uint16_t units = 0;
            EntryResult result = readDelay(typed, units);
            if (result.stored)
              for (const size_t at : offsets) writeWord(in, at, units);
            return result;
          },
      .prompt1 = "Enter scan resume delay time (sec)",
      .prompt2 = prompt2,
      .helpSection = item,
  };
}

FormField properDetectField(CodeplugImage& image) {
  uint8_t& byte = image.internal[InternalMap::kDetectBits];
  FormField f = yesNoField(
      12, kValueColumn, [&image] { return signallingValues(image).properDetect; },
      [&byte](bool yes) {
        byte = static_cast<uint8_t>((byte & ~kProperDetectMask) |
                                    (yes ? kProperDetectYes : kProperDetectNo));
        return stored();
      },
      false, "Enter whether proper CT/DCS detect", "is desired on scanned priority modes.");
  f.helpSection = 3;
  return f;
}

// Scan without the hang-up function: bit 6 of byte 0x93, and the same bit
// in zone flags A of every zone.
FormField noHangUpField(CodeplugSession& s) {
  FormField f = yesNoField(
      13, kValueColumn, [&s] { return signallingValues(s.image).noHangUp; },
      [&s](bool yes) {
        auto setBit = [yes](uint8_t& byte) {
          byte = static_cast<uint8_t>(yes ? byte | InternalMap::kNoHangUpBit
                                          : byte & ~InternalMap::kNoHangUpBit);
        };
        setBit(s.image.internal[InternalMap::kOptionBits]);
        const int zones = std::min<int>(s.image.internal[InternalMap::kZoneCount], kMaxZones);
        for (int z = 1; z <= zones; ++z) setBit(s.working.zone(z).bytes[ZoneEntry::kFlagsA]);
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
  if (p.session.options.OPT11)
    p.term.putTextAt(12, 10, a, "PROPER CT/DCS DETECT ON PRIORITY MODES...............");
  p.term.putTextAt(13, 10, a, "SCAN OPERATION WITHOUT HANG-UP FUNCTION..............");
  for (const FormField& f : fields) showFormValue(p, f);
}

}  // namespace

void runOtherDataScreen(Program& p) {
  CodeplugSession& s = p.session;
  std::vector<FormField> fields{
      delayField(s.image, 8, {InternalMap::kScanResumeRepeater}, "on repeater modes.  Ex: 0.5", 1),
      delayField(s.image, 10, {InternalMap::kScanResumeDelay, InternalMap::kScanTimingWord},
                 "on non-repeater modes.  Ex: 2.0", 2)};
  // The proper-detect item exists only with two level priority.
  if (s.options.OPT11) fields.push_back(properDetectField(s.image));
  fields.push_back(noHangUpField(s));
  runFormScreen(p, {"OTHER DATA", "scandata.hlp", [&p, &fields] { draw(p, fields); }}, fields);
}

}  // namespace qtr
