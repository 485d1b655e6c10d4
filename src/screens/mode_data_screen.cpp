/*
 * Edits the modes of the codeplug one at a time on a form page, with a second page for the
 * receiver tune-up frequencies. One ModeScreen holds the current mode and slot; the field
 * callbacks look up that mode's data on each call, so changing the mode only needs the values
 * shown again. The options decide which fields exist, and a table gives their layout. The mode
 * data is opened before the fields are built and closed after the form loop ends, whichever key
 * ended it.
 */
#include "screens/mode_data_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/aligned_text.h"
#include "codeplug/in_use.h"
#include "codeplug/mode_data_session.h"
#include "rules/frequency.h"
#include "rules/names.h"
#include "rules/number_text.h"
#include "rules/singletone.h"
#include "rules/squelch_code.h"
#include "rules/tune_up.h"
#include "rules/zone_rules.h"
#include "screens/data_fields.h"
#include "tui/field_editor.h"
#include "tui/form.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"

namespace qtr {

namespace {

constexpr std::string_view kTitle = "CHANGE/ CREATE/ VIEW: MODE DATA";
constexpr KeyBar kModeKeys{
    "HELP    SELECT  PREVIOUS  NEXT                            NEXT             EXIT ",
    "         MODE     MODE    MODE                            PAGE                  "};
constexpr KeyBar kTuneUpKeys{
    "HELP                                            PREVIOUS                   EXIT ",
    "                                                  PAGE                          "};

constexpr std::string_view kHelpTitle = "MODE DATA";
constexpr std::string_view kHelpFile = "modes.hlp";
constexpr std::string_view kInvalidModeNumber = "Invalid mode number.";

constexpr std::string_view kTuneUpHeading = "RECEIVER FRONT END TUNE-UP FREQUENCIES";
constexpr std::array<std::string_view, 3> kTuneUpNote{
    "The following tune-up frequencies are based on the current",
    "receive frequencies entered in each mode.  Note that the",
    "receiver front end may have to be retuned for proper operation.",
};

// The fields of a mode in the order of their blocks; the number is the
// help topic.
enum class Kind { number = 1, name, txFrequency, txCode, rxFrequency, rxCode, busy, singletone };

// A field's block: two heading lines over a rule and the value below,
// each from the block's column plus an offset.
struct Block {
  // Offsets count from the block's left column, which lets one entry serve wherever the options
  // place the block.
  std::string_view heading1, heading2;
  int headingOffset;
  int ruleWidth;
  int valueOffset;
  int width;
  int charClass;
  std::string_view prompt1, prompt2;  // prompt2 of a frequency follows the range
};

constexpr std::string_view kFrequencyPrompt = "Enter desired frequency (MHz).";
constexpr std::string_view kCodePrompt1 = "Enter CT frequency (Hz) or CT/DCS code";
constexpr std::string_view kCodePrompt2 = "Ex: 100.3,1A,112   C = Carrier Squelch";

// The entries must stand in the order of Kind, since blockOf finds them by position.
constexpr std::array<Block, 8> kBlocks{{
    {"MODE", " NO.", 4, 4, 4, 3, charclass::Number, "Enter desired mode number.", "Ex: 10"},
    {"MODE", "NAME", 2, 8, 2, 8, charclass::Name, "Enter desired mode name.", "Ex: DISPATCH"},
    {"TRANSMIT", "FREQ(MHz)", 3, 9, 3, 8, charclass::Frequency, kFrequencyPrompt, ""},
    {"  TX", "CT/DCS", 4, 6, 4, 5, charclass::SquelchCode, kCodePrompt1, kCodePrompt2},
    {"RECEIVE", "FREQ(MHz)", 3, 9, 3, 8, charclass::Frequency, kFrequencyPrompt, ""},
    {"  RX", "CT/DCS", 4, 6, 4, 5, charclass::SquelchCode, kCodePrompt1, kCodePrompt2},
    {"  BUSY", "MODE L.O.", 3, 9, 6, 3, charclass::YesNo, "Enter whether mode is to have busy",
     "mode lockout:  Y = YES, N = NO."},
    {"SINGLETONE", "FREQ  (Hz)", 2, 10, 5, 4, charclass::Singletone,
     "Enter singletone frequency (Hz).", "Ex: 2200"},
}};

const Block& blockOf(Kind kind) {
  // Kind starts at 1 and the table at 0: Kind::busy is 7 and takes kBlocks[6].
  return kBlocks[static_cast<size_t>(kind) - 1];
}

// The example follows the model's frequency range, so that the prompt does not suggest a frequency
// from another band.
std::string_view frequencyExample(int range) {
  switch (range) {
    case 3:
      return "Ex: 412.550   S = SIMPLEX.";
    case 4:
      return "Ex: 450.550   S = SIMPLEX.";
    default:
      return "Ex: 156.550   S = SIMPLEX.";
  }
}

// The fields the options give a mode: the codes go with operator
// selectable CT/DCS (OPT13), busy lockout comes with OPT14, singletone
// with OPT15.
std::vector<Kind> slotKinds(const OptionSet& o) {
  // The order of the pushes is the order of slots on the page. The number field is always first,
  // which F2 relies on. With OPT13 off and both OPT14 and OPT15 on there are eight slots, so the
  // last two go to a second row.
  std::vector<Kind> kinds{Kind::number, Kind::name, Kind::txFrequency};
  if (!o.OPT13) kinds.push_back(Kind::txCode);
  kinds.push_back(Kind::rxFrequency);
  if (!o.OPT13) kinds.push_back(Kind::rxCode);
  if (o.OPT14) kinds.push_back(Kind::busy);
  if (o.OPT15) kinds.push_back(Kind::singletone);
  return kinds;
}

// The block of slot k (from 1): six blocks a row, five rows apart.
struct Place {
  int row;
  int column;
};
constexpr Place blockPlace(int k) {
  // Slot 1 is at row 7, column 1; slot 6 at row 7, column 66; slot 7 starts the next row at row
  // 12, column 1; slot 8 is at row 12, column 14.
  return {7 + 5 * ((k - 1) / 6), 1 + 13 * ((k - 1) % 6)};
}

// The state shared by the fields, the page and the key handler. The field callbacks keep a
// reference to this object, so it has to stay in place for as long as they are used.
struct ModeScreen {
  explicit ModeScreen(Program& program) : p(program) {}

  Program& p;
  int modeCount = 0;  // every mode the radio can hold, while the screen runs
  // Both mode and slot count from 1.
  int mode = 1;
  int slot = 1;
  std::vector<Kind> kinds;
  std::vector<FormField> fields;  // one per slot

  CodeplugSession& session() { return p.session; }
  // This and the next two accessors look the mode up anew on each call, so they follow a change of
  // mode without the fields being rebuilt.
  ModeEntry& entry() { return p.session.working.mode(mode); }
  CodePair& code() { return p.session.working.modeCode(mode); }
  ToneEntry& tone() { return p.session.working.modeTone(mode); }
  FrequencyRange range() const { return static_cast<FrequencyRange>(p.session.model.range); }
  // Slots count from 1 and the vector from 0; slot must lie between 1 and fields.size().
  const FormField& field() const { return fields[static_cast<size_t>(slot - 1)]; }
};

void showValues(ModeScreen& s) {
  for (const FormField& f : s.fields) showFormValue(s.p, f);
}

// The mode number field chooses the mode the other fields show.
FormField numberField(ModeScreen& s) {
  FormField f;
  f.load = [&s] { return std::to_string(s.mode); };
  f.shown = [&s] { return rightAligned(std::to_string(s.mode), 3); };
  f.store = [&s](const std::string& text) {
    const int64_t n = leadingInteger(text);
    // Leaving the number as it was is accepted without drawing the values again.
    if (n == s.mode) return EntryResult{};
    // Tested before mode is assigned, because the accessors use mode without a check of their own.
    // Empty text reads as 0 and is refused here.
    if (n < 1 || n > s.modeCount) return refused(std::string(kInvalidModeNumber));
    s.mode = static_cast<int>(n);
    // The other fields still show the previous mode's values until they are drawn again.
    showValues(s);
    return EntryResult{};
  };
  return f;
}

FormField nameField(ModeScreen& s) {
  FormField f;
  f.load = [&s] { return loadName(s.entry()); };
  // The name is shown just as it is loaded, without the right alignment the numeric fields get.
  f.shown = f.load;
  f.store = [&s](const std::string& text) { return storeName(text, s.entry()); };
  return f;
}

FormField frequencyField(ModeScreen& s, Direction direction) {
  FormField f;
  f.load = [&s, direction] {
    // Each direction has its own word in the entry, and the text made from it depends on the
    // direction and the model's range.
    const SynthWord word =
        direction == Direction::receive ? s.entry().rxWord() : s.entry().txWord();
    return frequencyText(word, direction, s.range());
  };
  // load is captured by copy because f itself is a local that is gone when the callback runs.
  // Padding to 8, the field's width, lets a short text cover a longer one.
  f.shown = [load = f.load] { return rightAligned(load(), 8); };
  f.store = [&s, direction](const std::string& text) {
    const FrequencyEntryContext context{direction, s.range(), s.session().options.OPT18};
    // Takes the modes in use and their receive frequencies as a whole, with the mode number to
    // pick from them, unlike the name and code fields, which pass only the current mode's own
    // data.
    return enterFrequency(text, modesInUseOf(s.session()), rxFrequenciesInUse(s.session()), s.mode,
                          context);
  };
  return f;
}

FormField codeField(ModeScreen& s, Direction direction) {
  FormField f;
  f.load = [&s, direction] { return squelchCodeText(s.code(), direction); };
  f.shown = [load = f.load] { return rightAligned(load(), 5); };
  f.store = [&s, direction](const std::string& text) {
    // The parser gets the mode's own code pair, so it has to run before the scan types are updated
    // from that pair. An entry with an error skips the update.
    EntryResult result = parseSquelchCode(text, s.code(), direction);
    // With operator selectable scan the scan types of the mode follow its
    // receive code in every zone.
    if (direction == Direction::receive && !result.error && s.session().options.OPT09)
      updateScanTypesForCode(ZoneMode{s.mode, s.entry(), s.code()}, zonesInUseOf(s.session()));
    return result;
  };
  return f;
}

FormField busyField(ModeScreen& s) {
  // Position and prompts are placeholders that fieldOf overwrites from the block table. The true
  // argument lets B stand for NO.
  return yesNoField(
      0, 0, [&s] { return s.entry().busyLockout(); },
      [&s](bool busy) {
        s.entry().setBusyLockout(busy);
        return stored();
      },
      true, {}, {});
}

FormField singletoneField(ModeScreen& s) {
  FormField f;
  f.load = [&s] { return singletoneText(s.tone()); };
  f.shown = [load = f.load] { return rightAligned(load(), 4); };
  f.store = [&s](const std::string& text) {
    // The singletone duration option goes in by name, so the parser works with the session's own
    // setting.
    return parseSingletone(text, s.tone(), s.session().options.singletoneDuration);
  };
  return f;
}

// What the field of a kind loads, shows and stores.
FormField behaviourOf(ModeScreen& s, Kind kind) {
  switch (kind) {
    case Kind::number:
      return numberField(s);
    case Kind::name:
      return nameField(s);
    case Kind::txFrequency:
      return frequencyField(s, Direction::transmit);
    case Kind::txCode:
      return codeField(s, Direction::transmit);
    case Kind::rxFrequency:
      return frequencyField(s, Direction::receive);
    case Kind::rxCode:
      return codeField(s, Direction::receive);
    case Kind::busy:
      return busyField(s);
    case Kind::singletone:
      return singletoneField(s);
  }
  // Reached only by a value that is no enumerator of Kind; it gives a field without callbacks.
  return {};
}

FormField fieldOf(ModeScreen& s, Kind kind, Place place) {
  const Block& b = blockOf(kind);
  FormField f = behaviourOf(s, kind);
  // The value lies below two heading lines and the rule. For slot 1, the mode number, the block at
  // row 7, column 1 gives a field at row 10, column 5.
  f.row = place.row + 3;
  f.column = place.column + b.valueOffset;
  f.width = b.width;
  f.charClass = b.charClass;
  f.prompt1 = b.prompt1;
  const bool frequency = kind == Kind::txFrequency || kind == Kind::rxFrequency;
  // A frequency's second prompt is empty in the table, since it depends on the range and is chosen
  // here.
  f.prompt2 = frequency ? frequencyExample(s.range()) : b.prompt2;
  // The enumerator values double as help topics, so renumbering Kind would open the wrong help
  // text.
  f.helpSection = static_cast<int>(kind);
  return f;
}

void drawModePage(ModeScreen& s) {
  beginScreen(s.p, kTitle, kModeKeys);
  writePageNumber(s.p, 1, 2);
  for (size_t i = 0; i < s.kinds.size(); ++i) {
    const Block& b = blockOf(s.kinds[i]);
    // The same slot numbering as in runModeDataScreen, so each heading lands over its own field.
    const Place at = blockPlace(static_cast<int>(i) + 1);
    drawHeading(s.p, at.row, at.column + b.headingOffset, {b.heading1, b.heading2}, b.ruleWidth);
  }
  showValues(s);
  // beginScreen starts the page afresh, so the prompt of the current slot is written again; slot
  // itself is kept when coming back from page 2.
  showFormPrompt(s.p, s.field());
}

// Page 2: the front-end tune-up frequencies of the receive frequencies as
// they stand, beside those the radio was last tuned at. True when the
// screen is to be left (F10 or Esc), false back to page 1 (F7 or F1).
bool runTuneUpPage(Program& p) {
  CodeplugSession& s = p.session;
  // Computed again on each visit, because receive frequencies may have been edited on page 1 since
  // the last one. It must precede tuneUpLines, which reads the result.
  computeTuneUp(s.tuneUp, rxFrequenciesInUse(s), static_cast<FrequencyRange>(s.model.range));
  beginScreen(p, kTitle, kTuneUpKeys);
  writePageNumber(p, 2, 2);
  drawHeading(p, 7, 20, {kTuneUpHeading}, static_cast<int>(kTuneUpHeading.size()));
  int row = 9;
  for (const std::string_view line : kTuneUpNote) p.term.putTextAt(row++, 8, p.attrs.normal, line);
  row = 13;
  for (const std::string& line : tuneUpLines(s.tuneUp, s.lastTuned)) {
    p.term.putTextAt(row, 8, p.attrs.normal, line);
    // The note takes rows 9 to 11; the lines of values start at row 13 with a blank row between
    // them.
    row += 2;
  }
  showPrompt(p, "Select function key F1 - F10.", 1);
  for (;;) {
    const int k = nextKey(p);
    // Clears the message of the previous key before this one is judged, so a refusal stays visible
    // until the next key press.
    showError(p, " ");
    // Tested before the page's own keys, so leaving goes through the same check for F10 and Esc.
    if (leavesScreen(p, k)) return true;
    if (k == key::F1 || k == key::F7) return false;
    refuseKey(p);
  }
}

void moveToSlot(ModeScreen& s, int slot) {
  // The slot must be set first, as field() picks the prompt by it.
  s.slot = slot;
  showFormPrompt(s.p, s.field());
}

// The keys of the mode page beside those of every form.
FormKey modePageKey(ModeScreen& s, int k) {
  switch (k) {
    case key::F2:  // SELECT MODE
      // Slot 1 is the mode number field, so selecting a mode is just a move to it.
      moveToSlot(s, 1);
      return FormKey::taken;
    case key::F3:  // PREVIOUS MODE
      // The slot stays where it is, so one field can be followed through successive modes.
      // Headings do not depend on the mode, and only the values are drawn again.
      s.mode = previousWrapping(s.mode, s.modeCount);
      showValues(s);
      return FormKey::taken;
    case key::F4:  // NEXT MODE
      s.mode = nextWrapping(s.mode, s.modeCount);
      showValues(s);
      return FormKey::taken;
    case key::F8:  // NEXT PAGE
      // True means that F10 or Esc was pressed on page 2, and this ends the whole form, not just
      // that page.
      if (runTuneUpPage(s.p)) return FormKey::leave;
      // Page 2 has overwritten the screen, so headings, values and prompt are all drawn again.
      drawModePage(s);
      return FormKey::taken;
    default:
      // Tells the form loop that the key is not one of this page's own.
      return FormKey::none;
  }
}

}  // namespace

void runModeDataScreen(Program& p) {
  ModeScreen s(p);
  // Comes before the fields are built and drawn, since their callbacks read the opened mode data.
  // The matching closeModeData is at the end, so an early return between the two would skip it.
  s.modeCount = openAllModes(p.session);
  // The options are read once, so the set of slots is fixed for this run of the screen.
  s.kinds = slotKinds(p.session.options);
  for (size_t i = 0; i < s.kinds.size(); ++i)
    s.fields.push_back(fieldOf(s, s.kinds[i], blockPlace(static_cast<int>(i) + 1)));
  const int slots = static_cast<int>(s.fields.size());
  FormLoop loop;
  loop.helpTitle = kHelpTitle;
  loop.helpFile = kHelpFile;
  // Asked through a callback because the current slot changes while the loop runs.
  loop.field = [&s] { return s.field(); };
  loop.move = [&s, slots](bool forward) {
    // The step wraps at both ends: forward from the last slot leads to slot 1, and back from slot
    // 1 to the last.
    moveToSlot(s, forward ? nextWrapping(s.slot, slots) : previousWrapping(s.slot, slots));
  };
  loop.draw = [&s] { drawModePage(s); };
  loop.ownKey = [&s](int k) { return modePageKey(s, k); };
  // The first page is drawn here, before the loop takes over the keys.
  drawModePage(s);
  runFormLoop(p, loop);
  showError(p, " ");
  closeModeData(p.session);
}

}  // namespace qtr
