// The codeplug built from its text: the text of an archive builds the same
// archive byte for byte, on its own base and, for codeplugs made through the
// screens' functions from a new codeplug, from nothing at all; the same
// through the table of the modes.
#include "print/codeplug_build.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/identity.h"
#include "codeplug/create_codeplug.h"
#include "codeplug/encode.h"
#include "codeplug/in_use.h"
#include "codeplug/mode_data_session.h"
#include "codeplug/option_labels.h"
#include "codeplug/option_switching.h"
#include "codeplug/options.h"
#include "codeplug/post_load.h"
#include "print/codeplug_diff.h"
#include "print/codeplug_text.h"
#include "print/codeplug_text_reader.h"
#include "print/mode_csv.h"
#include "rules/frequency.h"
#include "rules/names.h"
#include "rules/singletone.h"
#include "rules/squelch_code.h"
#include "rules/zone_rules.h"
#include "support/archive_codeplug.h"
#include "support/codeplug_builder.h"
#include "transfer/archive_check.h"
#include "transfer/archive_format.h"

namespace qtr {
namespace {

using testing::Lcg;

std::vector<uint8_t> saved(CodeplugSession& s) {
  computeChecksums(s.image, s.memoryClass);
  return encodeArchive(s.image, s.memoryClass);
}

std::string textOf(const CodeplugSession& s) {
  std::string text;
  for (const TextLine& line : codeplugText(s)) text += formatTextLine(line) + "\n";
  return text;
}

// The text without its mode lines, for the table to bring them.
std::string textWithoutModes(const CodeplugSession& s) {
  std::string text;
  for (const TextLine& line : codeplugText(s))
    if (line.key != "modes" && line.key.rfind("mode ", 0) != 0) text += formatTextLine(line) + "\n";
  return text;
}

// build: the text (and the table) onto a copy of the base, or onto nothing.
struct Built {
  BuildOutcome outcome;
  std::vector<uint8_t> bytes;
};
Built build(const std::string& text, const std::vector<uint8_t>* base,
            const std::string& csv = "") {
  auto s = std::make_unique<CodeplugSession>();
  if (base) {
    EXPECT_FALSE(loadArchive(*base, *s));
  }
  ReadText read = readCodeplugText(text);
  EXPECT_FALSE(read.refusal) << read.refusal->line << ": " << read.refusal->message;
  if (!csv.empty()) {
    ReadText modes = readModesCsv(csv);
    EXPECT_FALSE(modes.refusal) << modes.refusal->line << ": " << modes.refusal->message;
    read.entries.insert(read.entries.end(), modes.entries.begin(), modes.entries.end());
  }
  Built b;
  b.outcome = buildFromText(read.entries, *s);
  if (!b.outcome.refusal) b.bytes = saved(*s);
  return b;
}

std::string refusalText(const BuildOutcome& o) {
  return o.refusal ? std::to_string(o.refusal->line) + ": " + o.refusal->message : "";
}

// Some options switched on the OPTIONS screen and applied when it is left.
void switchSomeOptions(CodeplugSession& s, Lcg& rng) {
  OptionSet wanted = s.options;
  for (int n = 1; n <= kOptionCount; ++n) {
    if (rng.below(4) != 0) continue;
    if (bool OptionSet::*flag = optionFlag(n)) wanted.*flag = !(wanted.*flag);
  }
  if (rng.below(4) == 0) wanted.timeOutTimer = kTimeOutTimerCycle[rng.below(7)];
  if (rng.below(4) == 0) wanted.singletoneDuration = kSingletoneDurationCycle[rng.below(10)];
  takeOptionSnapshot(s);
  const OptionFacts facts{s.model.digital, s.image.internal[InternalMap::kModeCount]};
  switchOptionsTo(s.options, wanted, facts);  // as far as the rules let them go
  applyOptionChanges(s);
}

// A random sound archive of the project's codeplug builder, as the program
// would save it after a GET and a visit of the OPTIONS screen.
std::vector<uint8_t> randomArchive(uint32_t seed) {
  Lcg rng{seed};
  auto s = std::make_unique<CodeplugSession>();
  testing::CodeplugShape shape;
  shape.memoryClass = rng.below(2) ? MemoryClass::class1 : MemoryClass::class0;
  const LayoutConstants& layout = layoutOf(shape.memoryClass);
  shape.modes = 1 + rng.below(rng.below(16) == 0 ? layout.maxModes : 12);
  // The program keeps every zone of the class; fewer are sound all the same
  // and keep the run short.
  shape.zones = rng.below(3) == 0 ? layout.maxZones : 1 + rng.below(layout.maxZones);
  shape.selectableCodes = rng.below(layout.maxSelectableCodes + 1);
  shape.selectableTones = rng.below(layout.maxSelectableTones + 1);
  shape.dualTones = rng.below(5) == 0;
  shape.seed = seed;
  shape.allDistinct = rng.below(4) == 0;
  testing::buildCodeplug(*s, shape);
  // A UHF radio of 440-470 MHz, the range the builder's frequencies are in.
  s->image.internal[InternalMap::kModelRange] = 0x23;
  finishEditing(*s);
  auto loaded = std::make_unique<CodeplugSession>();
  EXPECT_FALSE(loadArchive(saved(*s), *loaded));
  if (rng.below(2)) switchSomeOptions(*loaded, rng);
  finishEditing(*loaded);
  if (loaded->imageProblem) return {};  // too large to be saved at all
  return saved(*loaded);
}

// Where two archives differ, by their text and by their bytes.
std::string differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  auto sa = std::make_unique<CodeplugSession>();
  auto sb = std::make_unique<CodeplugSession>();
  if (a.empty() || loadArchive(a, *sa) || loadArchive(b, *sb)) return "";
  std::string out;
  for (const std::string& line : codeplugDiff(codeplugText(*sa), codeplugText(*sb)))
    out += line + "\n";
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i])
      out += "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " " +
             std::to_string(b[i]) + "\n";
  return out;
}

// Thousands of archives in blocks of 250 seeds, each block a test of its
// own so that CTest runs them side by side.
constexpr uint32_t kSeedsPerBlock = 250;
class CodeplugBuildBlock : public ::testing::TestWithParam<uint32_t> {
 protected:
  uint32_t first() const { return 1 + GetParam() * kSeedsPerBlock; }
  uint32_t last() const { return (GetParam() + 1) * kSeedsPerBlock; }
};
INSTANTIATE_TEST_SUITE_P(Seeds, CodeplugBuildBlock, ::testing::Range(0u, 8u));

TEST_P(CodeplugBuildBlock, TheTextOfAnArchiveOnItsOwnBaseBuildsTheSameBytes) {
  for (uint32_t seed = first(); seed <= last(); ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const std::vector<uint8_t> x = randomArchive(seed);
    if (x.empty()) continue;
    auto s = std::make_unique<CodeplugSession>();
    ASSERT_FALSE(loadArchive(x, *s));
    const Built b = build(textOf(*s), &x);
    ASSERT_EQ(refusalText(b.outcome), "");
    ASSERT_EQ(b.bytes, x);
    if (seed % 4 == 0) {  // the same with the modes from their table
      const Built t = build(textWithoutModes(*s), &x, modesCsv(*s));
      ASSERT_EQ(refusalText(t.outcome), "");
      ASSERT_EQ(t.bytes, x);
    }
  }
}

// A mode filled in on MODE DATA: every field typed through its rule.
void typeMode(CodeplugSession& s, int m, Lcg& rng) {
  WorkingCodeplug& w = s.working;
  const auto range = static_cast<FrequencyRange>(s.model.range);
  const RangeLimits limits = *rangeLimits(range);
  const int modes = s.image.internal[InternalMap::kModeCount];
  std::span<ModeEntry> inUse{w.modes.data(), static_cast<size_t>(modes)};
  std::span<double> rx{w.rxFrequencies.data(), static_cast<size_t>(modes)};
  std::span<ZoneEntry> zones{w.zones.data(), s.image.internal[InternalMap::kZoneCount]};
  if (rng.below(2)) storeName("UNIT " + std::to_string(rng.below(1000)), w.mode(m));
  auto frequency = [&](Direction d) {
    const int roll = rng.below(6);
    if (roll == 0) return std::string("B");
    const double step = roll % 2 ? 0.005 : 0.00625;
    const int steps = static_cast<int>((limits.normalHigh - limits.normalLow) / step);
    return std::to_string(limits.normalLow + step * rng.below(steps));
    (void)d;
  };
  for (const Direction d : {Direction::transmit, Direction::receive}) {
    if (rng.below(4) == 0) continue;
    enterFrequency(frequency(d), inUse, rx, m, {d, range, s.options.OPT18});
    if (!s.options.OPT13 && rng.below(2)) {
      static const char* codes[] = {"C", "1A", "023", "112", "M7", "S", "250.3"};
      parseSquelchCode(codes[rng.below(7)], w.modeCode(m), d);
      if (d == Direction::receive && s.options.OPT09)
        updateScanTypesForCode(ZoneMode{m, w.mode(m), w.modeCode(m)}, zones);
    }
  }
  if (s.options.OPT14 && rng.below(2)) w.mode(m).setBusyLockout(true);
  if (s.options.OPT15 && !dualToneLayout(s.image) && rng.below(2))
    parseSingletone(std::to_string(900 + rng.below(2101)), w.modeTone(m),
                    s.options.singletoneDuration);
}

// A zone filled in on ZONE DATA through its rules.
void typeZone(CodeplugSession& s, int z, Lcg& rng) {
  WorkingCodeplug& w = s.working;
  ZoneEntry& zone = w.zone(z);
  if (rng.below(2)) storeName("AREA " + std::to_string(z), zone);
  const int modes = s.image.internal[InternalMap::kModeCount];
  for (int m = 1; m <= modes; ++m) {
    const ZoneMode mode{m, w.mode(m), w.modeCode(m)};
    if (rng.below(3) == 0) setModeInZone(rng.below(2) ? "Y" : "N", mode, zone, s.options);
    if (s.options.OPT09 && rng.below(3) == 0) {
      static const char* types[] = {"L", "X", "T", "R", "X1", "R2", "1", "2", ""};
      enterScanType(types[rng.below(9)], mode, zone, s.options);
    }
  }
}

// A new codeplug of a random model and range, its options switched, its
// modes and zones typed in, as a technician makes one on the screens.
std::vector<uint8_t> newArchiveThroughTheScreens(uint32_t seed) {
  Lcg rng{seed};
  auto s = std::make_unique<CodeplugSession>();
  resetSession(*s, {kSoftwareVersion[0], kSoftwareVersion[1]});  // as the model screen does
  s->model.model = 1 + rng.below(12);
  const bool vhf = findModel(s->model.model)->band == Band::vhf;
  s->model.range = (vhf ? 1 : 3) + rng.below(2);
  createOrChange(*s, 0, 0);
  if (rng.below(3)) switchSomeOptions(*s, rng);
  const int capacity = layoutOf(s->memoryClass).maxModes;
  const int modes = 1 + rng.below(rng.below(16) == 0 ? capacity : 10);
  for (int m = s->image.internal[InternalMap::kModeCount] + 1; m <= modes; ++m) {
    addMode(s->working, s->image, s->options, m);
    setModeCount(s->image, m);
  }
  for (int m = 1; m <= modes; ++m) typeMode(*s, m, rng);
  closeModeData(*s);
  for (int z = 1; z <= s->image.internal[InternalMap::kZoneCount]; ++z)
    if (rng.below(3) == 0) typeZone(*s, z, rng);
  finishEditing(*s);
  EXPECT_FALSE(s->imageProblem);
  return saved(*s);
}

class NewCodeplugBlock : public CodeplugBuildBlock {};
INSTANTIATE_TEST_SUITE_P(Seeds, NewCodeplugBlock, ::testing::Range(0u, 4u));

TEST_P(NewCodeplugBlock, TheTextOfANewCodeplugMadeOnTheScreensBuildsItFromNothing) {
  for (uint32_t seed = first(); seed <= last(); ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const std::vector<uint8_t> x = newArchiveThroughTheScreens(seed);
    auto s = std::make_unique<CodeplugSession>();
    ASSERT_FALSE(loadArchive(x, *s));
    const Built b = build(textOf(*s), nullptr);
    ASSERT_EQ(refusalText(b.outcome), "") << textOf(*s);
    ASSERT_EQ(b.bytes, x) << differences(b.bytes, x);
    if (seed % 4 == 0) {
      const Built t = build(textWithoutModes(*s), nullptr, modesCsv(*s));
      ASSERT_EQ(refusalText(t.outcome), "");
      ASSERT_EQ(t.bytes, x);
    }
  }
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

// A digital codeplug of 100 modes goes down to 56 modes and 8 zones (OPT24)
// only when the text has it hold no more than 56 modes, as the OPTIONS
// screen refuses the option with more.
TEST(CodeplugBuild, FewerModesComeBeforeTheOptionThatNeedsThem) {
  auto s = std::make_unique<CodeplugSession>();
  resetSession(*s, {kSoftwareVersion[0], kSoftwareVersion[1]});
  s->model = {6, 4, false};
  createOrChange(*s, 0, 0);
  for (int m = 2; m <= 100; ++m) {
    addMode(s->working, s->image, s->options, m);
    setModeCount(s->image, m);
  }
  for (int m = 1; m <= 100; ++m)
    enterFrequency("460.0125", modesInUseOf(*s), rxFrequenciesInUse(*s), m,
                   {Direction::receive, 4, false});
  closeModeData(*s);
  finishEditing(*s);
  const std::vector<uint8_t> x = saved(*s);

  const std::string option = "OPT24 56 MODE, 8 ZONE OPERATION: YES\n";
  const Built refused = build(option, &x);
  EXPECT_EQ(refusalText(refused.outcome), "1: More than 56 modes currently exist.");
  const Built fewer = build(option + "modes: 40\n", &x);
  ASSERT_EQ(refusalText(fewer.outcome), "");
  auto result = std::make_unique<CodeplugSession>();
  ASSERT_FALSE(loadArchive(fewer.bytes, *result));
  const std::string text = textOf(*result);
  EXPECT_NE(text.find("\nmodes: 40\n"), std::string::npos);
  EXPECT_NE(text.find("\nexternal EEPROM: 2048 bytes\n"), std::string::npos);
  EXPECT_NE(text.find("\nzones: 8\n"), std::string::npos);
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

// A radio's time-out timer of 45 s is no step of the OPTIONS screen: its
// line, unchanged, keeps it; changed, it is stepped as on the screen.
TEST(CodeplugBuild, ATimerTheScreenCannotStepToStaysWhileItsLineDoes) {
  auto s = testing::fleetCodeplug();
  for (int m = 1; m <= 2; ++m) {
    uint8_t& timer = s->working.mode(m).bytes[ModeEntry::kTimerBusy];
    timer = static_cast<uint8_t>((timer & ~ModeEntry::kTimerMask) | 3);  // 45 s
  }
  finishEditing(*s);
  const std::vector<uint8_t> x = saved(*s);
  auto loaded = std::make_unique<CodeplugSession>();
  ASSERT_FALSE(loadArchive(x, *loaded));
  const std::string text = textOf(*loaded);
  ASSERT_NE(text.find("\nOPT06 NON-STANDARD TIME-OUT-TIMER: 45 seconds\n"), std::string::npos);
  const Built same = build(text, &x);
  ASSERT_EQ(refusalText(same.outcome), "");
  EXPECT_EQ(same.bytes, x);

  const Built ninety = build("OPT06 NON-STANDARD TIME-OUT-TIMER: 90 seconds\n", &x);
  ASSERT_EQ(refusalText(ninety.outcome), "");
  auto result = std::make_unique<CodeplugSession>();
  ASSERT_FALSE(loadArchive(ninety.bytes, *result));
  EXPECT_EQ(result->options.timeOutTimer, 90);
  EXPECT_EQ(refusalText(build("OPT06 NON-STANDARD TIME-OUT-TIMER: 75 seconds\n", &x).outcome),
            "1: OPT06 is NO or one of 30, 90, 120, 150, 180 and 210 seconds");
}

}  // namespace
}  // namespace qtr

namespace qtr {
namespace {

// Options named in any order give the bytes of switching them one by one on
// the OPTIONS screen, in the order its rules allow, and leaving it.
TEST(CodeplugBuild, OptionsInAnyOrderGiveTheBytesOfTheScreen) {
  auto s = testing::fleetCodeplug();
  const std::vector<uint8_t> x = saved(*s);
  auto screen = std::make_unique<CodeplugSession>();
  ASSERT_FALSE(loadArchive(x, *screen));
  takeOptionSnapshot(*screen);
  const OptionFacts facts{screen->model.digital, 2};
  for (const int n : {9, 11, 10, 12, 20, 22})
    ASSERT_FALSE(changeOption(screen->options, facts, n, true)) << n;
  for (int step = 0; step < 2; ++step) changeOption(screen->options, facts, 6, true);  // 30, 90
  applyOptionChanges(*screen);
  finishEditing(*screen);

  const Built built = build(
      "OPT22 EMERGENCY PUSHBUTTON ON FRONT PANEL: YES\n"
      "OPT12 OMIT SPONTANEOUS PRIORITY: YES\n"
      "OPT06 NON-STANDARD TIME-OUT-TIMER: 90 seconds\n"
      "OPT10 PRIORITY TO FOLLOW MODE SELECTOR: YES\n"
      "OPT20 ANI-1200 UNIT IDENTIFICATION: YES\n"
      "OPT11 TWO LEVEL PRIORITY: YES\n"
      "OPT09 OPERATOR SELECTABLE SCAN: YES\n",
      &x);
  ASSERT_EQ(refusalText(built.outcome), "");
  EXPECT_EQ(built.bytes, saved(*screen));
}

}  // namespace
}  // namespace qtr
