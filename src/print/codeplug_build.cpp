/*
 * Turns a parsed text, key by key, into edits of a codeplug session. Each key is first resolved to
 * a section, numbers and a field, and the entries are then sorted into screen order. Seven steps
 * run in a fixed order over one shared build state, each storing its values through the rule
 * functions and stopping the build at its first refusal. An entry is compared with what the
 * codeplug shows at that point, so a line that restates a value asks for nothing, even where the
 * options hide its field. Editing is then finished, which encodes the session, and the lines that
 * follow from other values are checked last.
 */
#include "print/codeplug_build.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>

#include "base/identity.h"
#include "base/text.h"
#include "codeplug/archive_identity.h"
#include "codeplug/create_codeplug.h"
#include "codeplug/description_text.h"
#include "codeplug/encode.h"
#include "codeplug/in_use.h"
#include "codeplug/mode_data_session.h"
#include "codeplug/model_table.h"
#include "codeplug/option_labels.h"
#include "codeplug/option_switching.h"
#include "codeplug/options.h"
#include "codeplug/post_load.h"
#include "codeplug/signalling_values.h"
#include "codeplug/working_codeplug.h"
#include "print/codeplug_text.h"
#include "rules/ani_entry.h"
#include "rules/frequency.h"
#include "rules/names.h"
#include "rules/number_text.h"
#include "rules/scan_delay.h"
#include "rules/singletone.h"
#include "rules/squelch_code.h"
#include "rules/yes_no.h"
#include "rules/zone_letters.h"
#include "rules/zone_rules.h"

namespace qtr {

namespace {

using Refusal = std::optional<TextRefusal>;

// What a key names. Numbers are the technician's: mode 1, zone A = 1.
enum class Section {
  model,
  range,
  serial,
  description,
  version,
  eeprom,  // follows from the model and OPT24: read, not entered
  option,
  modeCount,
  mode,
  tuneUp,  // computed from the receive frequencies: read, not entered
  zoneCount,
  zone,
  zoneMode,
  codeCount,
  code,
  dualTone,
  toneCount,
  tone,
  ani,
  other,
};

// The numbers stay 0 and the field stays empty where the section alone says what is meant. "zone A
// mode 3 scan type" gives section zoneMode, a = 1, b = 3 and the field "scan type".
struct Key {
  Section section;
  int a = 0;  // option, mode, zone or entry number
  int b = 0;  // mode number within a zone
  std::string field;
};

// The order of these lists matters as well as their words: fieldOrder takes a field's index as its
// place, and entries of the same number are entered in that order.
constexpr std::string_view kModeFields[] = {
    "name",         "transmit frequency", "transmit code", "receive frequency",
    "receive code", "busy lockout",       "singletone"};
constexpr std::string_view kZoneFields[] = {
    "name", "omit user programming of mode list", "omit user programming of scan list",
    "omit user programming of priorities", "disable operator selectable scan"};
constexpr std::string_view kZoneModeFields[] = {"in zone", "scan type"};
constexpr std::string_view kCodeFields[] = {"transmit code", "receive code", "name"};
constexpr std::string_view kToneFields[] = {"frequency", "name"};
constexpr std::string_view kAniFields[] = {"ANI unit ID", "ANI system delay"};
constexpr std::string_view kOtherFields[] = {
    "scan resume delay on repeater modes", "scan resume delay on non-repeater and priority modes",
    "proper CT/DCS detect on priority modes", "scan operation without hang-up function"};
constexpr std::string_view kTuneUpKeys[] = {"tune-up input filter", "tune-up low filter",
                                            "tune-up high filter"};

// The whole text must match, including case, so an empty rest of a key or one with a trailing
// blank is not found.
bool oneOf(std::string_view text, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), text) != words.end();
}

// "12 rest": a number of 1 to 3 digits without a leading zero, a blank and
// the rest.
bool numberThen(std::string_view& text, int& number) {
  // Up to four digits are read so that a longer number shows itself: "1234 name" stops at 4 digits
  // and is refused, while "12 name" gives 12 and leaves "name".
  size_t digits = 0;
  while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > 3 || text[0] == '0') return false;
  std::from_chars(text.data(), text.data() + digits, number);
  text.remove_prefix(digits);
  // A number with nothing after it is accepted here. The callers then look for the empty rest
  // among their field names, do not find it, and refuse the key.
  if (text.empty()) return true;
  if (text[0] != ' ') return false;
  text.remove_prefix(1);
  return true;
}

// The text is left untouched when the prefix does not match, so parseKey can try one prefix after
// another on the same rest. A text shorter than the prefix is simply unequal, as substr cuts at
// the end.
bool consume(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Recognises a key by exact wording only; upper limits on mode, zone and list numbers are left to
// the steps, which know how many the codeplug has. Whole keys are tried first, then options, then
// the prefixes that carry a number. Once a prefix matches, a bad remainder ends the search.
std::optional<Key> parseKey(std::string_view key) {
  static const std::map<std::string_view, Section, std::less<>> kPlain{
      {"model", Section::model},
      {"range", Section::range},
      {"serial number", Section::serial},
      {"description", Section::description},
      {"version", Section::version},
      {"external EEPROM", Section::eeprom},
      {"modes", Section::modeCount},
      {"zones", Section::zoneCount},
      {"selectable CT/DCS entries", Section::codeCount},
      {"selectable singletone entries", Section::toneCount},
  };
  if (const auto plain = kPlain.find(key); plain != kPlain.end())
    return Key{plain->second, 0, 0, ""};
  if (oneOf(key, kTuneUpKeys)) return Key{Section::tuneUp, 0, 0, std::string(key)};
  if (oneOf(key, kAniFields)) return Key{Section::ani, 0, 0, std::string(key)};
  if (oneOf(key, kOtherFields)) return Key{Section::other, 0, 0, std::string(key)};
  // More than six characters are needed before key[5] and the name from position 6 on can be read.
  if (key.size() > 6 && key.substr(0, 3) == "OPT" && key[5] == ' ') {
    const int n = (key[3] - '0') * 10 + (key[4] - '0');
    // The range test comes before the name lookup, which keeps n - 1 inside kOptionNames whatever
    // characters stood in the digit places. The code and the name must both agree, so a right
    // number with another option's name is an unknown key.
    if (n >= 1 && n <= kOptionCount && key[3] >= '0' && key[4] >= '0' && key[4] <= '9' &&
        key.substr(0, 5) == optionCode(n) && key.substr(6) == kOptionNames[n - 1])
      return Key{Section::option, n, 0, ""};
    return std::nullopt;
  }

  std::string_view rest = key;
  int n = 0;
  if (consume(rest, "mode ")) {
    if (numberThen(rest, n) && oneOf(rest, kModeFields))
      return Key{Section::mode, n, 0, std::string(rest)};
    return std::nullopt;
  }
  if (consume(rest, "zone ")) {
    // A zone is one letter and a blank, which makes rest[0] and rest[1] readable before the letter
    // is turned into a number.
    if (rest.size() < 2 || rest[1] != ' ') return std::nullopt;
    const int z = zoneNumber(rest[0]);
    // The letter must be a capital here, whatever else zoneNumber may accept. Zone A gives 1, and
    // a result below 1 means no zone.
    if (z < 1 || rest[0] < 'A' || rest[0] > 'Z') return std::nullopt;
    rest.remove_prefix(2);
    if (oneOf(rest, kZoneFields)) return Key{Section::zone, z, 0, std::string(rest)};
    // The zone's own fields were tried just before, so what remains is a mode within the zone:
    // "mode 3 in zone" leaves n = 3 and "in zone".
    if (consume(rest, "mode ") && numberThen(rest, n) && oneOf(rest, kZoneModeFields))
      return Key{Section::zoneMode, z, n, std::string(rest)};
    return std::nullopt;
  }
  if (consume(rest, "selectable CT/DCS ")) {
    if (numberThen(rest, n) && oneOf(rest, kCodeFields))
      return Key{Section::code, n, 0, std::string(rest)};
    return std::nullopt;
  }
  if (consume(rest, "selectable singletone ")) {
    if (numberThen(rest, n) && oneOf(rest, kToneFields))
      return Key{Section::tone, n, 0, std::string(rest)};
    return std::nullopt;
  }
  if (consume(rest, "dual singletone ")) {
    // Numbers above 2 still parse; applyLists refuses them at their line with a message of their
    // own.
    if (numberThen(rest, n) && rest == "frequency")
      return Key{Section::dualTone, n, 0, std::string(rest)};
    return std::nullopt;
  }
  return std::nullopt;
}

// The entry points into the vector given to buildFromText, which must stay alive and unmoved while
// the build runs.
struct Given {
  const TextEntry* entry;
  Key key;
  int order = 0;  // the field's place on its screen
};

// The field is looked up by its words alone, without its section, and the first list that holds it
// decides. "transmit code" gives 2 and "receive code" 4 for modes and selectable codes alike, and
// "name" gives 0 everywhere. A field in none of the four lists gives 0 too, which leaves such
// entries in the order of the text.
int fieldOrder(const Key& key) {
  for (const auto fields : {std::span<const std::string_view>(kModeFields),
                            std::span<const std::string_view>(kZoneFields),
                            std::span<const std::string_view>(kZoneModeFields),
                            std::span<const std::string_view>(kCodeFields)}) {
    const auto at = std::find(fields.begin(), fields.end(), key.field);
    if (at != fields.end()) return static_cast<int>(at - fields.begin());
  }
  return 0;
}

// A message of the screens may have two lines; a refusal has one, so they are joined with a blank.
TextRefusal refusalAt(const TextEntry& e, const Message& m) {
  return {e.line, m.line2.empty() ? m.line1 : m.line1 + " " + m.line2};
}
TextRefusal refusalAt(const TextEntry& e, std::string message) {
  return {e.line, std::move(message)};
}

// "?" (a stored value that no text can give) and a frequency shown as
// INVALID are what a field shows of a value it cannot say: they can only be
// kept as they are, that is from the base that holds them.
Refusal unsayable(const TextEntry& e) {
  // The callers skip entries that equal what is shown, so a "?" kept from the base does not come
  // this far. One that does would have to be stored as a new value, and there is none to store.
  if (e.value != "?" && e.value != "INVALID") return std::nullopt;
  return refusalAt(
      e, e.value + " stands for a value no text can give: it can be kept only from --base");
}

// The state of one build: the session, the entries by section and the text
// the codeplug shows now, to tell which values the text changes.
struct Build {
  // The session is edited in place, not copied. After a refusal it still holds whatever the
  // earlier entries stored.
  explicit Build(CodeplugSession& session) : s(session) {}
  CodeplugSession& s;
  BuildOutcome outcome;
  std::vector<Given> given;
  std::unordered_map<std::string, std::string> shown;

  // An entry that puts a mode into a zone and was refused for the moment. The zone is looked at
  // again after the encoding through this pointer, so the zones must keep their place in the
  // working codeplug until then.
  struct BlankInZone {
    const TextEntry* entry;
    const ZoneEntry* zone;
    int mode;
    Message message;
  };
  std::vector<BlankInZone> blankInZone;
  // Makes applyModes treat the modes as changed although its own lines may then equal what is
  // shown; otherwise the closing of MODE DATA would be skipped after modes were removed for the
  // options.
  bool modesClosed = false;  // modes removed before the options, MODE DATA left
  bool stale = true;         // something was entered since the text was taken
  // The text is taken again only when something marked it stale. Code that stores a value must set
  // stale, or later comparisons run against old text. Within a loop the text stays as it was at
  // the last refresh.
  void refreshShown() {
    if (!stale) return;
    stale = false;
    shown.clear();
    for (TextLine& line : codeplugText(s))
      shown.emplace(std::move(line.key), std::move(line.value));
  }
  // True when the entry asks for something other than what is shown. An
  // empty value for a line the codeplug has not (the singletone column of a
  // table for a dual-singletone codeplug) asks for nothing.
  bool changes(const TextEntry& e) const {
    // A value for a line the codeplug does not show counts as a change, which lets the rule for
    // that field refuse it instead of passing over it.
    const auto at = shown.find(e.key);
    if (at == shown.end()) return !e.value.empty();
    return at->second != e.value;
  }
  // The entries of a section in the order of the screens: by number, then
  // by the place of the field.
  std::map<Section, std::vector<const Given*>> sections;
  // The lists hold pointers to elements of `given`, so nothing may be added to that vector after
  // this. The sort is stable: entries with the same numbers and place keep the order of the text.
  void sortSections() {
    for (const Given& g : given) sections[g.key.section].push_back(&g);
    for (auto& [section, list] : sections)
      std::stable_sort(list.begin(), list.end(), [](const Given* x, const Given* y) {
        return std::tuple(x->key.a, x->key.b, x->order) < std::tuple(y->key.a, y->key.b, y->order);
      });
  }
  // A section without entries gets an empty list on first use, which is why this is not const.
  // References handed out earlier stay valid, as a std::map does not move its elements when others
  // are added; applyZones holds two at once.
  const std::vector<const Given*>& of(Section section) { return sections[section]; }
  // Returns the first entry of the section in the order of the text, or null when the text has
  // none. It suits the sections with a single line.
  const TextEntry* one(Section section) const {
    for (const Given& g : given)
      if (g.key.section == section) return g.entry;
    return nullptr;
  }
  void warn(const TextEntry& e, const Message& m) { outcome.warnings.push_back(refusalAt(e, m)); }
  int modes() const { return modesInUse(s); }
  int zones() const { return zonesInUse(s); }
  ZoneMode zoneMode(int m) { return ZoneMode{m, s.working.mode(m), s.working.modeCode(m)}; }
};

// The result of a rule as a refusal at the entry, a warning kept, or nothing.
Refusal entered(Build& b, const TextEntry& e, const EntryResult& r) {
  // The rule has already run when its result arrives here, so an accepted value is stored by now.
  // An error without a message gets the general wording, and a message whose first line is empty
  // or a single blank is no warning.
  if (r.error) return refusalAt(e, r.message ? *r.message : errorMessage("Invalid entry."));
  if (r.message && !r.message->line1.empty() && r.message->line1 != " ") b.warn(e, *r.message);
  return std::nullopt;
}

// The whole text must be the number. std::from_chars takes a minus sign, hence the test against 0,
// and "07" is refused while "0" alone passes. Callers that need at least 1 test for it themselves.
std::optional<int> plainNumber(std::string_view text, int highest) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size() || n < 0 || n > highest ||
      text.empty() || (text.size() > 1 && text[0] == '0'))
    return std::nullopt;
  return n;
}

std::optional<bool> yesOrNo(std::string_view value) {
  if (value == "YES") return true;
  if (value == "NO") return false;
  return std::nullopt;
}

// A name field: the quoted text, upper-cased as the field editor does,
// into the eight characters of the name.
Refusal enterName(const TextEntry& e, Name& name) {
  // The length is tested on the unquoted text, so the quotes do not count towards the eight
  // characters. The name is passed to storeName only after both tests.
  const std::optional<std::string> text = unquotedText(e.value);
  if (!text) return refusalAt(e, "a name is written in double quotes");
  if (text->size() > kNameLength) return refusalAt(e, "a name has at most 8 characters");
  const EntryResult r = storeName(upperCase(*text), name);
  if (r.error) return refusalAt(e, *r.message);
  return std::nullopt;
}

// ---- model, range and the radio's own values -----------------------------

int modelOfText(std::string_view text) {
  // Returns the model's number counted from 1, or 0 when no model matches. A caller must tell that
  // 0 from a line that was not given.
  for (int n = 1; n <= static_cast<int>(ModelTable.size()); ++n)
    if (upperCase(text) == ModelTable[static_cast<size_t>(n - 1)].modelNumber) return n;
  return 0;
}
// Both sides are upper-cased, so neither the case of the text nor that of the table matters. The
// result counts from 1, with 0 for no match.
int rangeOfText(std::string_view text) {
  for (int n = 1; n <= static_cast<int>(RangeTable.size()); ++n)
    if (upperCase(text) == upperCase(RangeTable[static_cast<size_t>(n - 1)].text)) return n;
  return 0;
}

// Takes one of two paths: without a codeplug it creates one and needs both lines; with one loaded
// the lines may be absent or repeat what is there, and only the range can change. It runs first
// because every later step works on the codeplug it leaves.
Refusal applyModelAndRange(Build& b) {
  CodeplugSession& s = b.s;
  const TextEntry* modelLine = b.one(Section::model);
  const TextEntry* rangeLine = b.one(Section::range);
  const int model = modelLine ? modelOfText(modelLine->value) : 0;
  const int range = rangeLine ? rangeOfText(rangeLine->value) : 0;
  if (modelLine && model == 0)
    return refusalAt(*modelLine, "no such model: " + quotedText(modelLine->value));
  if (rangeLine && range == 0)
    return refusalAt(*rangeLine, "no such frequency range: " + quotedText(rangeLine->value));
  // A text with only a range line is tested against the model already loaded. With no model from
  // either side this is 0 and the test is skipped; the missing model is then refused below.
  const int wantedModel = model ? model : s.model.model;
  if (range && wantedModel && !rangeFitsModel(wantedModel, range))
    return refusalAt(*rangeLine, "Frequency range " + std::string(rangeText(range)) +
                                     " is not one of model " +
                                     std::string(modelNumberText(wantedModel)) + ".");
  if (!s.haveCodeplug) {
    // As the model screen creates a codeplug: from the reset of all data.
    if (!model) return TextRefusal{0, kModelNotEntered};
    if (!range) return TextRefusal{0, kRangeNotEntered};
    // The reset must come before the model and range are set, as it would wipe them. Both were
    // found present above, so modelLine can be used for the refusal. The two zeros passed on stand
    // for no earlier model and range.
    resetSession(s, {kSoftwareVersion[0], kSoftwareVersion[1]});
    s.model.model = model;
    s.model.range = range;
    const CreateOutcome made = createOrChange(s, 0, 0);
    if (!made.created) return TextRefusal{modelLine->line, made.message ? made.message->line1 : ""};
    return std::nullopt;
  }
  if (model && model != s.model.model) return refusalAt(*modelLine, kModelChangeRefused);
  if (range && range != s.model.range) {
    // createOrChange wants the values from before the change beside the new ones in the session,
    // so they are kept before the range is overwritten.
    const int entryModel = s.model.model;
    const int entryRange = s.model.range;
    s.model.range = range;
    const CreateOutcome changed = createOrChange(s, entryModel, entryRange);
    if (changed.retry)
      return refusalAt(*rangeLine,
                       changed.message ? *changed.message : errorMessage(kRangeChangeRefused));
  }
  return std::nullopt;
}

// Enters the serial number, the description and the version, each only where its line differs from
// what is shown. The text is not marked stale, as no later step compares these three lines again.
Refusal applyIdentity(Build& b) {
  CodeplugImage& image = b.s.image;
  b.refreshShown();
  if (const TextEntry* e = b.one(Section::serial); e && b.changes(*e)) {
    const std::optional<std::string> text = unquotedText(e->value);
    if (!text) return refusalAt(*e, "the serial number is written in double quotes");
    if (!setSerialNumber(image, *text))
      return refusalAt(*e, "a serial number has at most 10 characters");
  }
  if (const TextEntry* e = b.one(Section::description); e && b.changes(*e)) {
    const std::optional<std::string> text = unquotedText(e->value);
    if (!text) return refusalAt(*e, "the description is written in double quotes");
    if (text->size() > static_cast<size_t>(kDescriptionLength) ||
        text->find('\0') != std::string::npos)
      return refusalAt(*e, "a description has at most 78 characters");
    // As the description prompt of SAVE leaves it: upper case, 78 wide.
    std::string typed = upperCase(*text);
    // Filling with blanks to the full width replaces the whole field, so no tail of a longer
    // earlier description can remain.
    typed.resize(static_cast<size_t>(kDescriptionLength), ' ');
    setDescriptionText(image.description, typed);
  }
  if (const TextEntry* e = b.one(Section::version); e && b.changes(*e)) {
    unsigned v[3] = {};
    std::string_view rest = e->value;
    // Each round reads one number and, but for the last, the hyphen after it: "1-0-0" gives 1 and
    // leaves "0-0", then 0 and "0", then 0 with nothing left. Numbers above 65535 are refused
    // because they are stored in 16 bits, and an unsigned read takes no minus sign, so "1--2-0"
    // fails.
    for (int i = 0; i < 3; ++i) {
      const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v[i]);
      const bool last = i == 2;
      if (ec != std::errc{} || v[i] > 0xFFFF || end == rest.data() ||
          (last ? end != rest.data() + rest.size()
                : (end == rest.data() + rest.size() || *end != '-')))
        return refusalAt(*e, "a version is three numbers, such as 1-0-0");
      rest = std::string_view(end, static_cast<size_t>(rest.data() + rest.size() - end));
      if (!last) rest.remove_prefix(1);
    }
    setArchiveVersion(image, static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                      static_cast<uint16_t>(v[2]));
  }
  return std::nullopt;
}

// ---- options --------------------------------------------------------------

// The value of option n that the line wants. A timer or a duration that the
// OPTIONS screen cannot step to (from a radio) stays as it is while the line
// shows it unchanged.
Refusal wantedOption(const TextEntry& e, int n, bool unchanged, OptionSet& wanted) {
  // Changes only the wanted set, never the session, so a refusal here leaves the options as they
  // were. OPT05 and OPT06 share one timer: 0 is OPT05 YES, the standard value is NO for both, and
  // any other value is OPT06.
  const std::string& v = e.value;
  if (n == 6) {
    if (v == "NO") {
      // With OPT05 YES the timer is 0 and must stay so; setting the standard time here would undo
      // the OPT05 line entered before.
      if (wanted.timeOutTimer != 0) wanted.timeOutTimer = kStandardTimeOutTimer;
      return std::nullopt;
    }
    // The standard time is left out because it is written as NO. "90 seconds" matches the 90 of
    // the cycle and sets the timer to it.
    for (const uint16_t seconds : kTimeOutTimerCycle)
      if (seconds != kStandardTimeOutTimer && v == std::to_string(seconds) + " seconds") {
        if (wanted.timeOutTimer == 0) return refusalAt(e, "OPT06 is incompatible with OPT05.");
        wanted.timeOutTimer = seconds;
        return std::nullopt;
      }
    if (unchanged) return std::nullopt;
    return refusalAt(e, "OPT06 is NO or one of 30, 90, 120, 150, 180 and 210 seconds");
  }
  if (n == 19) {
    // Each duration is put into words by optionSettingText and compared with the line, so the
    // accepted wordings are exactly those that function gives for the cycle.
    for (const uint16_t ms : kSingletoneDurationCycle)
      if (v == optionSettingText(OptionSet{.singletoneDuration = ms}, 19)) {
        wanted.singletoneDuration = ms;
        return std::nullopt;
      }
    if (unchanged) return std::nullopt;
    return refusalAt(
        e, "OPT19 is NO or one of 0.25, 0.5, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0 and 5.0 seconds");
  }
  const std::optional<bool> on = yesOrNo(v);
  if (!on) return refusalAt(e, optionCode(n) + " is YES or NO");
  if (n == 5) {
    // OPT05 NO replaces only a timer of 0. A base with a 90-second timer keeps it through this
    // line, and an OPT06 line after it decides whether it stays.
    if (*on)
      wanted.timeOutTimer = 0;
    else if (wanted.timeOutTimer == 0)
      wanted.timeOutTimer = kStandardTimeOutTimer;
    return std::nullopt;
  }
  // Options 5, 6 and 19 have returned above, so the flag looked up here belongs to a plain YES or
  // NO option.
  wanted.*optionFlag(n) = *on;
  return std::nullopt;
}

// Collects the option lines into one wanted set and switches to it in one go, rather than line by
// line, so that switchOptionsTo judges the final combination. Options the text does not mention
// keep the session's values.
Refusal applyOptions(Build& b) {
  CodeplugSession& s = b.s;
  OptionSet wanted = s.options;
  std::map<int, const TextEntry*> lines;
  b.refreshShown();
  // OPT05 before OPT06: a timer of OPT06 with OPT05 YES is refused.
  for (const Given* g : b.of(Section::option)) {
    // Keeps the line of each option so that a refusal of the whole set can point at the option it
    // names.
    lines[g->key.a] = g->entry;
    if (const Refusal r = wantedOption(*g->entry, g->key.a, !b.changes(*g->entry), wanted))
      return r;
  }
  if (wanted == s.options) return std::nullopt;
  // Fewer modes than the codeplug has: the modes beyond go first, as the
  // technician blanks them on MODE DATA before the OPTIONS screen lets the
  // codeplug down to 56 modes (OPT24).
  if (const TextEntry* count = b.one(Section::modeCount)) {
    // Tested against the overall maximum, as the capacity under the new options is not settled
    // yet. A count that is malformed or too high is passed over here and refused by applyModes.
    const std::optional<int> n = plainNumber(count->value, kMaxModes);
    if (n && *n >= 1 && *n < b.modes()) {
      // Modes go from the last one down, with the count lowered after each, so the count matches
      // the modes at every step. From 60 modes with a count of 56, modes 60, 59, 58 and 57 go.
      for (int m = b.modes(); m > *n; --m) {
        removeLastMode(s.working, s.image, m);
        setModeCount(s.image, m - 1);
      }
      b.modesClosed = true;
      b.stale = true;
    }
  }
  // The snapshot must hold the options from before the switch, so it comes ahead of
  // switchOptionsTo; applyOptionChanges then follows once the switch has been accepted.
  takeOptionSnapshot(s);
  // The mode count is read after the removal above, so the switch is judged by the number of modes
  // that remain.
  const OptionFacts facts{s.model.digital, s.image.internal[InternalMap::kModeCount]};
  if (const auto refusal = switchOptionsTo(s.options, wanted, facts)) {
    const auto line = lines.find(refusal->option);
    return TextRefusal{line == lines.end() ? 0 : line->second->line,
                       refusal->message.line2.empty()
                           ? refusal->message.line1
                           : refusal->message.line1 + " " + refusal->message.line2};
  }
  applyOptionChanges(s);
  b.stale = true;
  return std::nullopt;
}

// ---- MODE DATA ------------------------------------------------------------

// A frequency as the field takes it; a number must be the whole value.
Refusal enterFrequencyValue(Build& b, const TextEntry& e, int m, Direction direction) {
  const std::string& v = e.value;
  // A leading digit or point marks a number, and such a value may hold nothing else: "155.5 MHz"
  // is refused here rather than read as 155.5. INVALID is let through below, but enterModeField
  // has already refused it as unsayable.
  const bool number = !v.empty() && ((v[0] >= '0' && v[0] <= '9') || v[0] == '.');
  if (number && v.find_first_not_of("0123456789.") != std::string::npos)
    return refusalAt(e, "Frequency entered is invalid.");
  if (!number && v != "BLANK" && v != "INVALID" && v != "S")
    return refusalAt(e, "Frequency entered is invalid.");
  const FrequencyEntryContext context{direction, static_cast<FrequencyRange>(b.s.model.range),
                                      b.s.options.OPT18};
  return entered(b, e, enterFrequency(v, modesInUseOf(b.s), rxFrequenciesInUse(b.s), m, context));
}

// Enters one field whose value differs from the one shown. That is why fields hidden by the
// options can be refused outright: a line that repeats the codeplug's hidden value never gets
// here.
Refusal enterModeField(Build& b, const TextEntry& e, int m, const std::string& field) {
  if (const Refusal r = unsayable(e)) return r;
  CodeplugSession& s = b.s;
  WorkingCodeplug& w = s.working;
  const OptionSet& o = s.options;
  if (field == "name") {
    // Works on a copy, so a refused name leaves the mode's own name as it was.
    Name name = w.mode(m).name();
    if (const Refusal r = enterName(e, name)) return r;
    w.mode(m).setName(name);
    return std::nullopt;
  }
  if (field == "transmit frequency") return enterFrequencyValue(b, e, m, Direction::transmit);
  if (field == "receive frequency") return enterFrequencyValue(b, e, m, Direction::receive);
  if (field == "transmit code" || field == "receive code") {
    if (o.OPT13)
      return refusalAt(e,
                       "MODE DATA shows no CT/DCS codes with OPT13: a value other than the "
                       "codeplug's cannot be entered");
    const Direction d = field == "receive code" ? Direction::receive : Direction::transmit;
    // The code is parsed into the mode before the scan types are updated, so the ZoneMode built
    // for that update is made from the new code. After a refused code the update is skipped.
    const EntryResult r = parseSquelchCode(e.value, w.modeCode(m), d);
    // With operator selectable scan the scan types follow the receive code.
    if (d == Direction::receive && !r.error && o.OPT09)
      updateScanTypesForCode(b.zoneMode(m), zonesInUseOf(b.s));
    return entered(b, e, r);
  }
  if (field == "busy lockout") {
    if (!o.OPT14)
      return refusalAt(e,
                       "MODE DATA shows no busy lockout without OPT14: a value other than the "
                       "codeplug's cannot be entered");
    const std::optional<bool> busy = yesOrNo(e.value);
    if (!busy) return refusalAt(e, std::string(kYesNoRefusal));
    w.mode(m).setBusyLockout(*busy);
    return std::nullopt;
  }
  // singletone
  if (!o.OPT15 || dualToneLayout(s.image))
    return refusalAt(e,
                     "MODE DATA shows no singletone without OPT15: a value other than the "
                     "codeplug's cannot be entered");
  return entered(b, e, parseSingletone(e.value, w.modeTone(m), o.singletoneDuration));
}

// What MODE DATA does when it is left (the blank modes at the end closed,
// the bits that follow from the receive frequencies brought up to date),
// and a warning for the modes of the text that it closes.
void closeModes(Build& b, const TextEntry* countLine) {
  // Counts the modes before and after closing to learn how many were dropped. With 10 modes of
  // which 9 and 10 are blank, 8 remain and the warning names modes 9 to 10. Without a count line
  // there is no line to attach it to, so they go without a warning.
  const int given = b.modes();
  closeModeData(b.s);
  const int last = b.modes();
  if (last < given && countLine)
    b.warn(*countLine,
           errorMessage("modes " + std::to_string(last + 1) + " to " + std::to_string(given) +
                        " are blank and are dropped, as on MODE DATA"));
}

// Sets the number of modes first, then enters their fields, then closes MODE DATA if anything
// changed. The count must come first so that the lines of added modes find a mode to go into.
Refusal applyModes(Build& b) {
  CodeplugSession& s = b.s;
  bool changed = b.modesClosed;
  const TextEntry* countLine = b.one(Section::modeCount);
  b.refreshShown();
  if (countLine && b.changes(*countLine)) {
    // Read after the options step, so it is the capacity of the memory class the codeplug has now.
    const int capacity = layoutOf(s.memoryClass).maxModes;
    const std::optional<int> n = plainNumber(countLine->value, capacity);
    if (!n || *n < 1) return refusalAt(*countLine, "Invalid mode number.");
    // At most one of the two loops runs. Going from 5 modes to 8 adds 6, 7 and 8, each with the
    // count raised behind it; going down removes from the end.
    for (int m = b.modes() + 1; m <= *n; ++m) {
      addMode(s.working, s.image, s.options, m);
      setModeCount(s.image, m);
    }
    for (int m = b.modes(); m > *n; --m) {
      removeLastMode(s.working, s.image, m);
      setModeCount(s.image, m - 1);
    }
    changed = true;
    b.stale = true;
  }
  // Takes the text again after a change of count, so that the lines of added modes are compared
  // with their initial values and those of removed modes are gone.
  b.refreshShown();
  // Every mode number is tested before the first field is entered, so a number out of range is
  // reported ahead of any fault in a value.
  for (const Given* g : b.of(Section::mode))
    if (g->key.a > b.modes()) return refusalAt(*g->entry, "Invalid mode number.");
  for (const Given* g : b.of(Section::mode)) {
    if (!b.changes(*g->entry)) continue;
    const int m = g->key.a;
    // A value written otherwise than shown ("MODE 2" for "MODE 2  ") that
    // stores the same bytes changes nothing.
    const ModeEntry before = s.working.mode(m);
    const CodePair code = s.working.modeCode(m);
    const ToneEntry tone = s.working.modeTone(m);
    if (const Refusal r = enterModeField(b, *g->entry, m, g->key.field)) return r;
    // Compares the stored bytes, code and tone with the copies taken before the entry. Once true,
    // the flag stays true for the rest of the modes.
    changed = changed || before.bytes != s.working.mode(m).bytes ||
              !(code == s.working.modeCode(m)) || !(tone == s.working.modeTone(m));
  }
  // When nothing changed, the modes are not closed here: a text that merely repeats the codeplug
  // does not cause its blank modes at the end to be dropped by this step.
  if (changed) {
    closeModes(b, countLine);
    b.stale = true;
  }
  return std::nullopt;
}

// ---- ZONE DATA ------------------------------------------------------------

// The permission fields of the zone page, each where the options show it;
// YES omits the programming.
Refusal enterZoneFlag(Build& b, const TextEntry& e, ZoneEntry& zone, const std::string& field) {
  // The text says what is omitted and the zone stores what is allowed, so each value is turned
  // round: YES stores false. An option that hides a field refuses it even when the value is NO.
  const OptionSet& o = b.s.options;
  const std::optional<bool> yes = yesOrNo(e.value);
  if (!yes) return refusalAt(e, std::string(kYesNoRefusal));
  if (field == "omit user programming of mode list") {
    if (o.OPT01) return refusalAt(e, "ZONE DATA has no user programming with OPT01.");
    zone.setModeListProgrammable(!*yes);
  } else if (field == "omit user programming of scan list") {
    if (o.OPT01 || !o.OPT09)
      return refusalAt(e, "ZONE DATA has the scan list only with OPT09, without OPT01.");
    setScanListPermission(zone, !*yes);
  } else if (field == "omit user programming of priorities") {
    if (o.OPT01 || !o.OPT11)
      return refusalAt(e, "ZONE DATA has the priorities only with OPT11, without OPT01.");
    // Unlike the other permissions, this one has a rule that can refuse or warn, so its result
    // goes through entered.
    return entered(b, e, setPriorityPermission(zone, !*yes));
  } else {  // disable operator selectable scan
    if (!o.OPT09) return refusalAt(e, "ZONE DATA has operator selectable scan only with OPT09.");
    zone.setOperatorScan(!*yes);
  }
  return std::nullopt;
}

Refusal enterZoneModeField(Build& b, const TextEntry& e, ZoneEntry& zone, int m,
                           const std::string& field) {
  if (const Refusal r = unsayable(e)) return r;
  const OptionSet& o = b.s.options;
  if (field == "in zone") {
    const std::optional<bool> yes = yesOrNo(e.value);
    if (!yes) return refusalAt(e, std::string(kYesNoRefusal));
    // The rule takes the answer as it is typed on the zone page, so YES and NO become "Y" and "N".
    const EntryResult r = setModeInZone(*yes ? "Y" : "N", b.zoneMode(m), zone, o);
    // A blank mode 1 that the menu's zone fix-up puts into zone A is seen
    // after the encoding.
    if (r.error && *yes) {
      // The refusal is put aside with its message and the entry counts as done, which also keeps
      // applyZones from trying it again. checkDerived raises it after the encoding if the mode is
      // still not in the zone.
      b.blankInZone.push_back({&e, &zone, m, *r.message});
      return std::nullopt;
    }
    return entered(b, e, r);
  }
  if (!o.OPT09) return refusalAt(e, "ZONE DATA has scan types only with OPT09.");
  const std::string& v = e.value;
  const char c = firstNonBlank(v);
  // At most three characters, the first non-blank one being one of those listed. A blank value
  // passes this test and is left to enterScanType.
  if (v.size() > 3 || (c != '\0' && std::string_view("LXTR12").find(c) == std::string_view::npos))
    return refusalAt(e, "Invalid scan type entered.");
  return entered(b, e, enterScanType(v, b.zoneMode(m), zone, o));
}

// What a field of the zone page shows now, as the text writes it.
std::string zoneFieldText(const ZoneEntry& zone, const std::string& field) {
  // Gives a field in the wording the text uses, since applyZones compares it letter for letter
  // with the entry; a difference in wording would have unchanged fields entered again. The stored
  // permission is turned round, so programmable reads as NO.
  auto omitted = [](bool programmable) { return std::string(programmable ? "NO" : "YES"); };
  if (field == "name") return quotedText(loadName(zone));
  if (field == "omit user programming of mode list") return omitted(zone.modeListProgrammable());
  if (field == "omit user programming of scan list") return omitted(zone.scanListProgrammable());
  if (field == "omit user programming of priorities") return omitted(zone.prioritiesProgrammable());
  return omitted(zone.operatorScan());
}

// Runs after the modes, as zones refer to them and the mode count is final by now. The number of
// zones cannot be set by the text: a count line may only repeat it. All zone and mode numbers are
// tested before anything is entered.
Refusal applyZones(Build& b) {
  b.refreshShown();
  if (const TextEntry* e = b.one(Section::zoneCount); e && b.changes(*e))
    return refusalAt(*e, "this codeplug has " + std::to_string(b.zones()) + " zones");
  for (const Given* g : b.of(Section::zone))
    if (g->key.a > b.zones()) return refusalAt(*g->entry, "Invalid zone.");
  for (const Given* g : b.of(Section::zoneMode)) {
    if (g->key.a > b.zones()) return refusalAt(*g->entry, "Invalid zone.");
    if (g->key.b > b.modes()) return refusalAt(*g->entry, "Invalid mode number.");
  }
  // Zone by zone: the zone page, then its modes. A field is compared with
  // what the zone holds at that moment, as an entry changes other fields
  // (omitting the scan list omits the priorities; taking a mode out of a
  // zone returns it to its default scan type).
  const auto& zoneLines = b.of(Section::zone);
  const auto& modeLines = b.of(Section::zoneMode);
  // Both lists are sorted by zone and hold only numbers from 1 to the zone count, so each iterator
  // passes through its list once and no entry is left over.
  auto zoneLine = zoneLines.begin();
  auto modeLine = modeLines.begin();
  for (int z = 1; z <= b.zones(); ++z) {
    ZoneEntry& zone = b.s.working.zone(z);
    for (; zoneLine != zoneLines.end() && (*zoneLine)->key.a == z; ++zoneLine) {
      const Given* g = *zoneLine;
      // Compared with the zone itself, not with the text taken at the start, so an entry that an
      // earlier field has already brought about is skipped and one that it undid is entered.
      if (g->entry->value == zoneFieldText(zone, g->key.field)) continue;
      b.stale = true;
      if (g->key.field == "name") {
        Name name = zone.name();
        if (const Refusal r = enterName(*g->entry, name)) return r;
        zone.setName(name);
      } else if (const Refusal r = enterZoneFlag(b, *g->entry, zone, g->key.field)) {
        return r;
      }
    }
    // A priority held by a mode that the text gives another scan type is
    // free once that mode is entered: what waits for it is entered again.
    std::vector<const Given*> waiting;
    for (; modeLine != modeLines.end() && (*modeLine)->key.a == z; ++modeLine)
      waiting.push_back(*modeLine);
    // Goes round until nothing waits or a round enters nothing. Suppose mode 2 holds a priority
    // that the text gives to mode 1: mode 1 is refused in the first round, mode 2 then gives the
    // priority up, and mode 1 is accepted in the second. Each round with progress drops at least
    // one entry, so the loop ends.
    for (bool progress = true; progress && !waiting.empty();) {
      progress = false;
      std::vector<const Given*> still;
      Refusal first;
      for (const Given* g : waiting) {
        const int m = g->key.b;
        // Read anew for each entry and round, because the entries before it may have changed this
        // mode's membership or scan type.
        const std::string now =
            g->key.field == "in zone" ? (zone.hasMode(m) ? "YES" : "NO") : scanTypeText(zone, m);
        if (g->entry->value == now) continue;
        b.stale = true;
        if (Refusal r = enterZoneModeField(b, *g->entry, zone, m, g->key.field)) {
          still.push_back(g);
          // Only the first refusal of a round is kept, and it is reported only if the whole round
          // got nowhere; otherwise it is forgotten and the entry tried again.
          if (!first) first = std::move(r);
          continue;
        }
        progress = true;
      }
      if (!progress && first) return first;
      waiting = std::move(still);
    }
  }
  return std::nullopt;
}

// ---- the selectable lists and the dual singletone -------------------------

// A list screen: the count raised with new default entries or lowered,
// the values entered, and on leaving the count is the last entry in use.
struct ListPlan {
  // What sets the two selectable lists apart, so that applyList can serve both. `offered` says
  // whether the options show the list's screen, and the two messages are for a screen not shown
  // and for a number out of range.
  Section count, entry;
  SelectableList list;
  int maximum;
  bool offered;
  const char* notOffered;
  const char* invalidNumber;
};

Refusal applyList(Build& b, const ListPlan& plan) {
  CodeplugSession& s = b.s;
  WorkingCodeplug& w = s.working;
  int count = selectableInUse(s.image, plan.list);
  const bool codes = plan.entry == Section::code;
  b.refreshShown();
  bool changed = false;
  const TextEntry* countLine = b.one(plan.count);
  if (countLine && b.changes(*countLine)) {
    // Tested only for a line that differs, so a text may repeat the count of a list whose screen
    // the options hide.
    if (!plan.offered) return refusalAt(*countLine, plan.notOffered);
    const std::optional<int> n = plainNumber(countLine->value, plan.maximum);
    if (!n || *n < 1) return refusalAt(*countLine, plan.invalidNumber);
    // Raising the count gives each new entry its initial value before the entry lines are applied.
    // Lowering it changes only the count.
    for (int k = count + 1; k <= *n; ++k)
      codes ? initSelectableCode(w, k) : initSelectableTone(w, s.options, k);
    count = *n;
    setSelectableCount(s.image, plan.list, count);
    changed = true;
    b.stale = true;
  }
  for (const Given* g : b.of(plan.entry)) {
    if (g->key.a > count) return refusalAt(*g->entry, plan.invalidNumber);
    if (!b.changes(*g->entry)) continue;
    if (!plan.offered) return refusalAt(*g->entry, plan.notOffered);
    b.stale = true;
    // Keys count from 1 and the arrays from 0. The test against the count above keeps k inside the
    // list; key numbers start at 1, so it cannot fall below 0.
    const size_t k = static_cast<size_t>(g->key.a - 1);
    const TextEntry& e = *g->entry;
    Refusal r = unsayable(e);
    if (r) return r;
    if (g->key.field == "name")
      r = enterName(e, codes ? w.selectableCodeNames[k] : w.selectableToneNames[k]);
    else if (codes)
      r = entered(b, e,
                  parseSquelchCode(
                      e.value, w.selectableCodes[k],
                      g->key.field == "receive code" ? Direction::receive : Direction::transmit));
    else
      r = entered(b, e,
                  parseSingletone(e.value, w.selectableTones[k], s.options.singletoneDuration));
    if (r) return r;
    changed = true;
  }
  if (changed) {
    // Starts at 1, so the list keeps one entry even when all are empty. An empty entry between
    // used ones stays: with a count of 5 and entries 1, 2 and 4 in use, the count becomes 4 and
    // entry 5 is dropped. A name alone does not make an entry count as used.
    int last = 1;
    for (int k = 1; k <= count; ++k) {
      const bool empty = codes ? w.selectableCodes[static_cast<size_t>(k - 1)].isNone()
                               : w.selectableTones[static_cast<size_t>(k - 1)].isEmpty();
      if (!empty) last = k;
    }
    if (last < count && countLine)
      b.warn(*countLine,
             errorMessage("entries " + std::to_string(last + 1) + " to " + std::to_string(count) +
                          " are empty and are dropped, as on the list screen"));
    setSelectableCount(s.image, plan.list, last);
  }
  return std::nullopt;
}

Refusal applyLists(Build& b) {
  CodeplugSession& s = b.s;
  const LayoutConstants& layout = layoutOf(s.memoryClass);
  // The limit is the smaller of what the memory layout holds and kMaxSelectable, the most either
  // list may have.
  if (const Refusal r =
          applyList(b, {Section::codeCount, Section::code, SelectableList::codes,
                        std::min<int>(layout.maxSelectableCodes, kMaxSelectable), s.options.OPT13,
                        "SELECTABLE CT/DCS DATA needs OPT13.", "Invalid CT/DCS number."}))
    return r;
  // Read after the options step, which settles the layout. With the dual layout the selectable
  // singletones are passed over and their lines looked at last.
  const bool dual = dualToneLayout(s.image);
  if (!dual)
    if (const Refusal r =
            applyList(b, {Section::toneCount, Section::tone, SelectableList::tones,
                          std::min<int>(layout.maxSelectableTones, kMaxSelectable), s.options.OPT16,
                          "SELECTABLE SINGLETONE DATA needs OPT16.", "Invalid singletone number."}))
      return r;
  b.refreshShown();
  for (const Given* g : b.of(Section::dualTone)) {
    const TextEntry& e = *g->entry;
    if (!b.changes(e)) continue;
    if (!dual) return refusalAt(e, "DUAL SINGLETONE DATA needs OPT17 or OPT18.");
    if (g->key.a > 2) return refusalAt(e, "there are two dual singletones");
    if (const Refusal r = unsayable(e)) return r;
    b.stale = true;
    // The two dual singletones are kept in the tone entries of modes 1 and 2. This is also why
    // enterModeField refuses a mode's singletone under this layout: both would write the same
    // place.
    if (const Refusal r = entered(
            b, e,
            parseSingletone(e.value, s.working.modeTone(g->key.a), s.options.singletoneDuration)))
      return r;
  }
  if (dual)
    for (const Given* g : b.of(Section::tone))
      if (b.changes(*g->entry))
        return refusalAt(*g->entry, "SELECTABLE SINGLETONE DATA needs OPT16.");
  return std::nullopt;
}

// ---- ANI SIGNALLING and OTHER DATA ----------------------------------------

// "0.5 seconds" as the delay field of OTHER DATA reads the seconds.
Refusal readDelayValue(const TextEntry& e, uint16_t& units) {
  std::string_view v = e.value;
  // " seconds" has 8 characters, so the value must be longer than that, which also keeps the
  // subtraction from going below 0. "0.5 seconds" leaves "0.5" for the rule, and anything but
  // digits and points in front is refused.
  const bool form =
      v.size() > 8 && v.substr(v.size() - 8) == " seconds" &&
      v.substr(0, v.size() - 8).find_first_not_of("0123456789.") == std::string_view::npos;
  if (!form) return refusalAt(e, "Scan resume delay time entered is invalid.");
  const EntryResult r = readScanDelay(v.substr(0, v.size() - 8), units);
  if (r.error) return refusalAt(e, *r.message);
  return std::nullopt;
}

// Enters the ANI values and then OTHER DATA, both tied to options that are settled by now. Each
// value is fully read before it is stored, so a refused line leaves its own field unchanged.
Refusal applySignalling(Build& b) {
  CodeplugSession& s = b.s;
  const OptionSet& o = s.options;
  b.refreshShown();
  for (const Given* g : b.of(Section::ani)) {
    const TextEntry& e = *g->entry;
    if (!b.changes(e)) continue;
    if (!o.OPT20 && !o.OPT21) return refusalAt(e, "ANI SIGNALLING DATA needs OPT20 or OPT21.");
    b.stale = true;
    if (g->key.field == "ANI unit ID") {
      // One to four hexadecimal digits in either case; the tests come first, so readUnitId sees
      // nothing else.
      if (e.value.empty() || e.value.size() > 4 ||
          e.value.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
        return refusalAt(e, "a unit ID is one to four hexadecimal digits");
      setUnitId(s.image, readUnitId(e.value));
      continue;
    }
    const std::string_view v = e.value;
    // " msec" has 5 characters and at least one digit must stand before it: "100 msec" leaves
    // "100". No decimal point is allowed here, unlike in the scan delays.
    const bool form =
        v.size() > 5 && v.substr(v.size() - 5) == " msec" &&
        v.substr(0, v.size() - 5).find_first_not_of("0123456789") == std::string_view::npos;
    int ms = 0;
    const EntryResult r = form ? readAniDelay(v.substr(0, v.size() - 5), ms)
                               : refused("System delay time entered is invalid.");
    if (r.error) return refusalAt(e, *r.message);
    setSystemDelay(s.image, ms);
  }
  for (const Given* g : b.of(Section::other)) {
    const TextEntry& e = *g->entry;
    if (!b.changes(e)) continue;
    if (!o.OPT09) return refusalAt(e, "OTHER DATA needs OPT09.");
    b.stale = true;
    const std::string& f = g->key.field;
    // The fields are told apart by their place in kOtherFields: 0 and 1 are delays, 2 is the
    // proper detect and what is left is the hang-up field. Reordering that list would send values
    // to the wrong setter.
    if (f == kOtherFields[0] || f == kOtherFields[1]) {
      uint16_t units = 0;
      if (const Refusal r = readDelayValue(e, units)) return r;
      if (f == kOtherFields[0])
        setRepeaterDelay(s.image, units);
      else
        setOtherDelay(s.image, units);
      continue;
    }
    const std::optional<bool> yes = yesOrNo(e.value);
    if (!yes) return refusalAt(e, std::string(kYesNoRefusal));
    if (f == kOtherFields[2]) {
      if (!o.OPT11) return refusalAt(e, "OTHER DATA has proper CT/DCS detect only with OPT11.");
      setProperDetect(s.image, *yes);
    } else {
      setNoHangUp(s, *yes);
    }
  }
  return std::nullopt;
}

// The lines that are read but not entered must still say what they say.
Refusal checkDerived(Build& b) {
  // Must run after finishEditing: a mode whose entry into a zone was refused earlier may have been
  // put there since, and then the entry holds. Otherwise the message kept from that time is
  // reported at its line.
  for (const Build::BlankInZone& z : b.blankInZone)
    if (!z.zone->hasMode(z.mode)) return refusalAt(*z.entry, z.message);
  // The size is taken from the final memory class, so the line is judged by the options the text
  // asked for, not by those of the base.
  const std::string eeprom = std::to_string(layoutOf(b.s.memoryClass).externalSize) + " bytes";
  if (const TextEntry* e = b.one(Section::eeprom); e && e->value != eeprom)
    return refusalAt(*e, "the external EEPROM follows the model and OPT24: " + eeprom);
  return std::nullopt;
}

}  // namespace

// Every key is parsed before the first step runs, so an unknown key is refused with the session
// still untouched. A later refusal leaves the edits made so far in the session, so the caller must
// look at the outcome before using it.
BuildOutcome buildFromText(const std::vector<TextEntry>& entries, CodeplugSession& session) {
  Build b(session);
  for (const TextEntry& e : entries) {
    const std::optional<Key> key = parseKey(e.key);
    if (!key) {
      b.outcome.refusal = refusalAt(e, "unknown key " + quotedText(e.key));
      return b.outcome;
    }
    // All entries are added before sortSections takes pointers to them; growing the vector later
    // would leave those pointers dangling.
    b.given.push_back({&e, *key, fieldOrder(*key)});
  }
  b.sortSections();
  // In the order a technician works through the screens: the model, the
  // options, the modes, the zones, the lists, the signalling values.
  for (Refusal (*step)(Build&) : {applyModelAndRange, applyIdentity, applyOptions, applyModes,
                                  applyZones, applyLists, applySignalling}) {
    if (Refusal r = step(b)) {
      b.outcome.refusal = std::move(r);
      return b.outcome;
    }
  }
  finishEditing(session);
  if (session.imageProblem) {
    b.outcome.refusal = TextRefusal{0, session.imageProblem->line1};
    return b.outcome;
  }
  // Warnings gathered on the way stay in the outcome, whether or not this last check adds a
  // refusal.
  if (Refusal r = checkDerived(b)) b.outcome.refusal = std::move(r);
  return b.outcome;
}

}  // namespace qtr
