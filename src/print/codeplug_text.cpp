/*
 * Turns the codeplug of a session into an ordered list of key and value lines. codeplugText takes
 * the counts and the tone layout from the image, then passes one growing list through the section
 * writers, so the order of its calls is the order of the text. Mode, zone and selectable entries
 * come from the working codeplug while their counts come from the image, so both must describe the
 * same codeplug.
 */
#include "print/codeplug_text.h"

#include <algorithm>
#include <cstdio>

#include "codeplug/model_table.h"
#include "codeplug/option_labels.h"
#include "codeplug/signalling_values.h"
#include "codeplug/working_codeplug.h"
#include "rules/frequency.h"
#include "rules/names.h"
#include "rules/number_text.h"
#include "rules/scan_delay.h"
#include "rules/singletone.h"
#include "rules/squelch_code.h"
#include "rules/zone_letters.h"
#include "rules/zone_rules.h"

namespace qtr {

namespace {

const char* yesNo(bool flag) {
  return flag ? "YES" : "NO";
}

// Strips spaces at both ends but no other white space; text of spaces alone becomes empty. For "
// 460.0125 " the first kept index is 1 and the last 8, giving 8 characters.
std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// All bytes of the name go between the quotes, padding included, so blanks at its ends survive the
// trimming done when the text is read back.
std::string nameText(const Name& name) {
  return quotedText(std::string_view(name.data(), name.size()));
}

struct Lines {
  std::vector<TextLine> lines;
  void add(std::string key, std::string value) {
    lines.push_back({std::move(key), std::move(value)});
  }
};

void addIdentity(Lines& out, const CodeplugSession& s) {
  const CodeplugImage& image = s.image;
  out.add("model", trimmed(modelNumberText(s.model.model)));
  out.add("range", trimmed(rangeText(s.model.range)));
  // An unset serial number is all zero bytes: it reads "".
  std::string_view serial(
      reinterpret_cast<const char*>(image.internal.data()) + InternalMap::kSerialNumber,
      InternalMap::kSerialLength);
  while (!serial.empty() && serial.back() == '\0') serial.remove_suffix(1);
  // Zero bytes were dropped from the end alone; one in the middle of the serial number stays and
  // is written \x00.
  out.add("serial number", quotedText(serial));
  // Unlike the serial number, the description ends at its first zero byte. Without one, find
  // returns the end of the field and the whole field is taken.
  const auto end = std::find(image.description.begin(), image.description.end(), '\0');
  out.add("description",
          quotedText(std::string_view(image.description.data(),
                                      static_cast<size_t>(end - image.description.begin()))));
  char version[32];
  // The braces give each argument the exact type that %u reads, and stop the build if a field
  // could not fit in it.
  std::snprintf(version, sizeof version, "%u-%u-%u", unsigned{image.trailerWords[0]},
                unsigned{image.trailerWords[1]},
                unsigned{readWord(image.internal.data(), InternalMap::kRevisionWord)});
  out.add("version", version);
  out.add("external EEPROM", std::to_string(layoutOf(s.memoryClass).externalSize) + " bytes");
}

void addOptions(Lines& out, const OptionSet& options) {
  for (int n = 1; n <= kOptionCount; ++n)
    out.add(optionCode(n) + " " + std::string(kOptionNames[n - 1]), optionSettingText(options, n));
}

void addModes(Lines& out, const CodeplugSession& s, int modes, bool dual) {
  const WorkingCodeplug& w = s.working;
  const auto range = static_cast<FrequencyRange>(s.model.range);
  out.add("modes", std::to_string(modes));
  for (int m = 1; m <= modes; ++m) {
    const ModeEntry& mode = w.mode(m);
    // codeplugDiff parses the number out of these keys and looks up the name and both frequency
    // lines to fold runs of blank modes, so a change of wording here must be made there too.
    const std::string key = "mode " + std::to_string(m) + " ";
    out.add(key + "name", nameText(mode.name()));
    out.add(key + "transmit frequency",
            exactFrequencyText(mode.txWord(), Direction::transmit, range));
    out.add(key + "transmit code", squelchCodeText(w.modeCode(m), Direction::transmit));
    out.add(key + "receive frequency",
            exactFrequencyText(mode.rxWord(), Direction::receive, range));
    out.add(key + "receive code", squelchCodeText(w.modeCode(m), Direction::receive));
    out.add(key + "busy lockout", yesNo(mode.busyLockout()));
    // In the dual-singletone layout the modes have no tone of their own.
    if (!dual) out.add(key + "singletone", singletoneText(w.modeTone(m)));
  }
}

// The receiver front end tune-up of page 2 of MODE DATA, for every filter
// that needs tuning: computed from the receive frequencies.
void addTuneUp(Lines& out, const TuneUpSet& t) {
  const std::pair<const char*, double> filters[] = {{"tune-up input filter", t.input},
                                                    {"tune-up low filter", t.low},
                                                    {"tune-up high filter", t.high}};
  for (const auto& [key, mhz] : filters)
    if (mhz != 0.0) out.add(key, fixedText(mhz, 1) + " MHz");
}

void addZones(Lines& out, const CodeplugSession& s, int zones, int modes) {
  const OptionSet& o = s.options;
  out.add("zones", std::to_string(zones));
  for (int z = 1; z <= zones; ++z) {
    const ZoneEntry& zone = s.working.zone(z);
    // modeOfKey in the diff expects the zone letter to be one character, with " mode " right after
    // it.
    const std::string key = std::string("zone ") + zoneLetter(z) + " ";
    out.add(key + "name", nameText(zone.name()));
    // The zone stores permissions but the keys name the prohibition, so these four flags are
    // inverted: a programmable mode list reads "NO".
    out.add(key + "omit user programming of mode list", yesNo(!zone.modeListProgrammable()));
    out.add(key + "omit user programming of scan list", yesNo(!zone.scanListProgrammable()));
    out.add(key + "omit user programming of priorities", yesNo(!zone.prioritiesProgrammable()));
    out.add(key + "disable operator selectable scan", yesNo(!zone.operatorScan()));
    // Modes outside the zone get their lines as well, so 3 zones and 40 modes give 120 "in zone"
    // lines, and as many scan types when OPT09 is set.
    for (int m = 1; m <= modes; ++m) {
      const std::string modeKey = key + "mode " + std::to_string(m) + " ";
      out.add(modeKey + "in zone", yesNo(zone.hasMode(m)));
      if (o.OPT09) out.add(modeKey + "scan type", scanTypeText(zone, m));
    }
  }
}

void addSelectableLists(Lines& out, const CodeplugSession& s, bool dual) {
  const WorkingCodeplug& w = s.working;
  const CodeplugCounts c = countsOf(s.image);
  out.add("selectable CT/DCS entries", std::to_string(c.selectableCodes));
  for (int n = 1; n <= c.selectableCodes; ++n) {
    const std::string key = "selectable CT/DCS " + std::to_string(n) + " ";
    const CodePair& pair = w.selectableCodes[n - 1];
    out.add(key + "transmit code", squelchCodeText(pair, Direction::transmit));
    out.add(key + "receive code", squelchCodeText(pair, Direction::receive));
    out.add(key + "name", nameText(w.selectableCodeNames[n - 1]));
  }
  // In this layout the tones stored for modes 1 and 2 hold the pair, which is why addModes leaves
  // out the singletone lines. The return skips the selectable singletone list altogether.
  if (dual) {
    // The tone pair of the dual singletone screen.
    for (int n = 1; n <= 2; ++n)
      out.add("dual singletone " + std::to_string(n) + " frequency", singletoneText(w.modeTone(n)));
    return;
  }
  out.add("selectable singletone entries", std::to_string(c.selectableTones));
  for (int n = 1; n <= c.selectableTones; ++n) {
    const std::string key = "selectable singletone " + std::to_string(n) + " ";
    out.add(key + "frequency", singletoneText(w.selectableTones[n - 1]));
    out.add(key + "name", nameText(w.selectableToneNames[n - 1]));
  }
}

void addAni(Lines& out, const SignallingValues& v) {
  char unitId[8];
  // Hexadecimal without leading zeros: 0x00A5 reads "A5" and zero reads "0".
  std::snprintf(unitId, sizeof unitId, "%X", unsigned{v.unitId});
  out.add("ANI unit ID", unitId);
  out.add("ANI system delay", std::to_string(v.systemDelayMs) + " msec");
}

void addOtherData(Lines& out, const SignallingValues& v, const OptionSet& options) {
  out.add("scan resume delay on repeater modes", scanDelayText(v.repeaterDelay) + " seconds");
  out.add("scan resume delay on non-repeater and priority modes",
          scanDelayText(v.otherDelay) + " seconds");
  if (options.OPT11) out.add("proper CT/DCS detect on priority modes", yesNo(v.properDetect));
  out.add("scan operation without hang-up function", yesNo(v.noHangUp));
}

}  // namespace

std::vector<TextLine> codeplugText(const CodeplugSession& s) {
  const int modes = modesInUse(s.image);
  const int zones = zonesInUse(s.image);
  const bool dual = dualToneLayout(s.image);
  Lines out;
  // An estimate that saves reallocations, not a limit: 10 modes and 2 zones reserve 64 + 80 + 40 +
  // 16 = 200 lines.
  out.lines.reserve(64 + 8 * static_cast<size_t>(modes) + 2 * static_cast<size_t>(zones * modes) +
                    8 * static_cast<size_t>(zones));
  addIdentity(out, s);
  addOptions(out, s.options);
  addModes(out, s, modes, dual);
  addTuneUp(out, s.tuneUp);
  addZones(out, s, zones, modes);
  addSelectableLists(out, s, dual);
  const SignallingValues signalling = signallingValues(s.image);
  if (s.options.OPT20 || s.options.OPT21) addAni(out, signalling);
  if (s.options.OPT09) addOtherData(out, signalling, s.options);
  return out.lines;
}

std::string exactFrequencyText(const SynthWord& word, Direction direction, FrequencyRange range) {
  // The screen's own text is made first because it settles the special cases; "BLANK" and
  // "INVALID" are returned from it before any digits are formatted.
  const std::string shown = trimmed(frequencyText(word, direction, range));
  const double f = decodeSynthWord(word, direction);
  if (f == 0.0 || shown == "INVALID") return shown;
  // Six decimals hold every step of the synthesizer; at least four, as the
  // screens show them.
  std::string digits = fixedText(f, 6);
  // The point's index plus 5 is the length with four decimals, where stripping stops. "460.012500"
  // shrinks from 10 characters to 8, "460.0125"; "460.006250" loses one zero and stops at the 5.
  while (digits.size() > 1 && digits.back() == '0' && digits.find('.') + 5 < digits.size())
    digits.pop_back();
  return digits;
}

std::string formatTextLine(const TextLine& line) {
  return line.value.empty() ? line.key + ":" : line.key + ": " + line.value;
}

std::string quotedText(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Tested before the printable range, which contains both characters and would let them through
    // without a backslash.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b >= 0x20 && b <= 0x7E) {
      out += c;
    } else {
      out += "\\x";
      // The unsigned copy keeps the shift within the table for bytes above 0x7F: 0xE9 gives
      // indexes 14 and 9, written \xE9.
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  out += '"';
  return out;
}

}  // namespace qtr
