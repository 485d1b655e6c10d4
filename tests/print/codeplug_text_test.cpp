/*
 * Checks the text form of a codeplug, one "name: value" line for each datum, against the exact
 * wording expected. The session tests start from the fleet codeplug, change options or raw image
 * bytes, call finishEditing, and read the session back from its archive bytes before they turn it
 * into text, so a value lost in saving or loading fails here too. The last two tests call the
 * quoting and line formatting directly, without a session.
 */
#include "print/codeplug_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "support/archive_codeplug.h"
#include "transfer/archive_check.h"

namespace qtr {
namespace {

using testing::archiveBytes;
using testing::fleetCodeplug;

// The last line gets its line feed too, so a test can search for "\n" + line + "\n" to match a
// whole line anywhere but at the very start of the text.
std::string textOf(const CodeplugSession& s) {
  std::string out;
  for (const TextLine& line : codeplugText(s)) out += formatTextLine(line) + "\n";
  return out;
}

// The archive file of a session, read back as GET reads it.
std::unique_ptr<CodeplugSession> reloaded(CodeplugSession& s) {
  // Each call makes its own session, so several reloaded ones can be held and compared side by
  // side.
  auto loaded = std::make_unique<CodeplugSession>();
  const MaybeMessage refused = loadArchive(archiveBytes(s), *loaded);
  EXPECT_FALSE(refused) << refused->line1;
  return loaded;
}

// The zone lines of a zone that holds none of the two modes. A new zone
// lets the user program its mode list from the front panel, nothing else.
std::string emptyZone(char letter) {
  // The name is padded to eight characters: "ZONE B" and two blanks.
  const std::string z = std::string("zone ") + letter + " ";
  return z + "name: \"ZONE " + letter + "  \"\n" + z + "omit user programming of mode list: NO\n" +
         z + "omit user programming of scan list: YES\n" + z +
         "omit user programming of priorities: YES\n" + z +
         "disable operator selectable scan: YES\n" + z + "mode 1 in zone: NO\n" + z +
         "mode 2 in zone: NO\n";
}

TEST(CodeplugText, ShowsEveryDatumOfTheFleetCodeplugInItsScreenForm) {
  auto s = fleetCodeplug();
  auto loaded = reloaded(*s);
  // The whole text is compared, so a line that is added, dropped or moved fails the test. Lines
  // that depend on an option are absent while it is off: with OPT09 at NO the zones show no scan
  // types, and with OPT20 at NO there are no ANI lines. Zone A is written out because it has a
  // name and a member; the other seven differ only in their letter.
  const std::string expected =
      "model: QTR-DUS056-A00\n"
      "range: 440-470 MHz\n"
      "serial number: \"1234567890\"\n"
      "description: \"FLEET 7 CAR 12                                                               "
      " \"\n"
      "version: 1-0-0\n"
      "external EEPROM: 2048 bytes\n"
      "OPT01 OMIT USER PROGRAMMING FROM FRONT PANEL: NO\n"
      "OPT02 OMIT ALERT TONE: NO\n"
      "OPT03 DISABLE LIGHTING: NO\n"
      "OPT04 FAST LOCK SYNTHESIZER: NO\n"
      "OPT05 OMIT TIME-OUT-TIMER: NO\n"
      "OPT06 NON-STANDARD TIME-OUT-TIMER: NO\n"
      "OPT07 BASE STATION OPERATION: NO\n"
      "OPT08 IGNITION SWITCH TRANSMITTER CONTROL: NO\n"
      "OPT09 OPERATOR SELECTABLE SCAN: NO\n"
      "OPT10 PRIORITY TO FOLLOW MODE SELECTOR: NO\n"
      "OPT11 TWO LEVEL PRIORITY: NO\n"
      "OPT12 OMIT SPONTANEOUS PRIORITY: NO\n"
      "OPT13 OPERATOR SELECTABLE CT/DCS: NO\n"
      // a mode with busy lockout, and per-mode tones without a selectable list
      "OPT14 BUSY MODE LOCKOUT: YES\n"
      "OPT15 SINGLETONE TO FOLLOW MODE SELECTOR: YES\n"
      "OPT16 OPERATOR SELECTABLE SINGLETONE: NO\n"
      "OPT17 DUAL SINGLETONE: NO\n"
      "OPT18 RAILROAD REQUIREMENT: NO\n"
      "OPT19 SINGLETONE WITH NON-STANDARD DURATION: NO\n"
      "OPT20 ANI-1200 UNIT IDENTIFICATION: NO\n"
      "OPT21 ANI-600 UNIT IDENTIFICATION: NO\n"
      "OPT22 EMERGENCY PUSHBUTTON ON FRONT PANEL: NO\n"
      "OPT23 EMERGENCY HIDDEN PUSHBUTTON: NO\n"
      "OPT24 56 MODE, 8 ZONE OPERATION: NO\n"
      "OPT25 VSA ENCRYPTION: NO\n"
      "OPT26 VSA-EX ENCRYPTION: NO\n"
      "OPT27 VSB-EX ENCRYPTION: NO\n"
      "OPT28 DES ENCRYPTION: NO\n"
      "OPT29 DES-EX ENCRYPTION: NO\n"
      "OPT30 DUAL CODE SELECT: NO\n"
      "OPT31 PROPER CODE DETECT: NO\n"
      "modes: 2\n"
      "mode 1 name: \"DISPATCH\"\n"
      "mode 1 transmit frequency: 460.0125\n"
      "mode 1 transmit code: 112.3\n"
      "mode 1 receive frequency: 465.0125\n"
      "mode 1 receive code: 023\n"
      "mode 1 busy lockout: NO\n"
      "mode 1 singletone:\n"
      "mode 2 name: \"MODE 2  \"\n"
      "mode 2 transmit frequency: BLANK\n"
      "mode 2 transmit code: CSQ\n"
      "mode 2 receive frequency: 460.0250\n"
      "mode 2 receive code: CSQ\n"
      "mode 2 busy lockout: YES\n"
      "mode 2 singletone: 2200\n"
      // page 2 of MODE DATA: both receive frequencies within 6 MHz
      "tune-up input filter: 462.9 MHz\n"
      "tune-up high filter: 462.9 MHz\n"
      "zones: 8\n"
      "zone A name: \"NORTH   \"\n"
      "zone A omit user programming of mode list: NO\n"
      "zone A omit user programming of scan list: YES\n"
      "zone A omit user programming of priorities: YES\n"
      "zone A disable operator selectable scan: YES\n"
      "zone A mode 1 in zone: YES\n"
      "zone A mode 2 in zone: NO\n" +
      emptyZone('B') + emptyZone('C') + emptyZone('D') + emptyZone('E') + emptyZone('F') +
      emptyZone('G') + emptyZone('H') +
      "selectable CT/DCS entries: 0\n"
      "selectable singletone entries: 0\n";
  EXPECT_EQ(textOf(*loaded), expected);
}

// Every value exactly, so that the text can be built again: a frequency on
// the 6.25 kHz grid with all five of its decimals, an unset serial number
// (all zero bytes) as an empty text.
TEST(CodeplugText, ShowsFrequenciesWithTheDecimalsTheyNeedAndAnUnsetSerialAsEmpty) {
  auto s = fleetCodeplug();
  testing::setFrequency(s->working.mode(2), Direction::receive, 460.00625);
  testing::setFrequency(s->working.mode(2), Direction::transmit, 451.005);
  // The serial number takes ten bytes in the image, as in "1234567890", and has no terminator to
  // rely on.
  std::memset(s->image.internal.data() + InternalMap::kSerialNumber, 0, 10);
  finishEditing(*s);
  const std::string text = textOf(*reloaded(*s));
  // The closing line feed matters: without it, 465.0125 would also be found in 465.01250. Four
  // decimals are the least shown, so 451.005 becomes 451.0050, and the fifth appears only where it
  // is needed.
  EXPECT_NE(text.find("\nserial number: \"\"\n"), std::string::npos);
  EXPECT_NE(text.find("\nmode 2 receive frequency: 460.00625\n"), std::string::npos);
  EXPECT_NE(text.find("\nmode 2 transmit frequency: 451.0050\n"), std::string::npos);
  EXPECT_NE(text.find("\nmode 1 receive frequency: 465.0125\n"), std::string::npos);
}

TEST(CodeplugText, TheSameCodeplugSavedTwiceShowsTheSame) {
  auto s = fleetCodeplug();
  auto once = reloaded(*s);
  // Loads from the archive of the first reload, not from the original session, so the test shows
  // that another round of saving and loading changes neither the bytes nor the text.
  auto twice = reloaded(*once);
  EXPECT_EQ(archiveBytes(*once), archiveBytes(*twice));
  EXPECT_EQ(textOf(*once), textOf(*twice));
}

TEST(CodeplugText, ScreensOfTheOptionsBringTheirLines) {
  auto s = fleetCodeplug();
  // This must be a reference: applyOptionChanges gets the session, and would not see changes made
  // to a copy.
  OptionSet& o = s->options;
  takeOptionSnapshot(*s);
  o.OPT09 = true;
  o.OPT11 = true;
  o.OPT13 = true;
  o.OPT15 = false;
  o.OPT20 = true;
  // The options are applied before the image bytes below are written, so that nothing this step
  // stores can replace those values.
  applyOptionChanges(*s);
  auto& in = s->image.internal;
  // The unit ID prints by its hexadecimal digits without the leading zero: 0x0102 shows as 102,
  // not as 258.
  writeWord(in.data(), InternalMap::kAni + 6, 0x0102);                      // unit ID
  // The OR keeps the other bits of the byte, but gives 5 in the low half only if bits 1 and 3 are
  // clear beforehand.
  in[InternalMap::kAni] = static_cast<uint8_t>(in[InternalMap::kAni] | 5);  // 500 ms
  // One step is 4 ms: 125 * 4 ms = 500 ms, shown as 0.5 seconds.
  writeWord(in.data(), InternalMap::kScanResumeRepeater, 125);              // 0.5 s
  // The top bit marks a tone given in tenths of a hertz: 1000 is 100.0 Hz, which prints as its
  // code 1Z. The entry's count, name and receive code are not set here, yet the text must show 1,
  // "CODE 1  " and CSQ.
  s->working.selectableCodes[0].setTxCode(0x8000 + 1000);                   // 1Z, 100.0 Hz
  finishEditing(*s);
  auto loaded = reloaded(*s);
  const std::string text = textOf(*loaded);
  // Entries without a line feed check only that the label is there, whatever its value. On a
  // failure the whole text is printed along with the missing line.
  for (const char* line : {
           "OPT09 OPERATOR SELECTABLE SCAN: YES\n",
           "zone A mode 1 scan type:",
           "selectable CT/DCS entries: 1\n",
           "selectable CT/DCS 1 transmit code: 1Z\n",
           "selectable CT/DCS 1 receive code: CSQ\n",
           "selectable CT/DCS 1 name: \"CODE 1  \"\n",
           "ANI unit ID: 102\n",
           "ANI system delay: 500 msec\n",
           "scan resume delay on repeater modes: 0.5 seconds\n",
           "scan resume delay on non-repeater and priority modes: 2.0 seconds\n",
           "proper CT/DCS detect on priority modes: ",
           "scan operation without hang-up function: NO\n",
       })
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
}

TEST(CodeplugText, DualSingletoneShowsThePairInsteadOfModeTones) {
  auto s = fleetCodeplug();
  takeOptionSnapshot(*s);
  // The fleet codeplug starts with OPT15 on, so the tones per mode are switched off as the pair is
  // switched on.
  s->options.OPT15 = false;
  s->options.OPT17 = true;
  applyOptionChanges(*s);
  // With OPT17 on, the slot of mode 1's tone holds the first frequency of the pair. It is set
  // after the options are applied, as that step may rework the tones.
  s->working.modeTone(1).setFrequency(1500);
  finishEditing(*s);
  const std::string text = textOf(*reloaded(*s));
  EXPECT_NE(text.find("dual singletone 1 frequency: 1500\n"), std::string::npos) << text;
  // The second frequency must be empty although mode 2 had the tone 2200 before the change.
  EXPECT_NE(text.find("dual singletone 2 frequency:\n"), std::string::npos) << text;
  // Here npos is the wanted result: the lines of mode tones and of the selectable list must be
  // gone, not merely empty.
  EXPECT_EQ(text.find("mode 1 singletone"), std::string::npos) << text;
  EXPECT_EQ(text.find("selectable singletone entries"), std::string::npos) << text;
}

TEST(CodeplugText, FreeTextIsQuotedAndEscaped) {
  // Blanks at the end stay inside the quotes, a quote or backslash gets a backslash before it, and
  // bytes outside printable ASCII become \x with two uppercase digits, such as \xE9.
  struct Case {
    std::string bytes;
    const char* quoted;
  } cases[] = {
      {"MODE 1  ", "\"MODE 1  \""},
      {"A\"B\\C", "\"A\\\"B\\\\C\""},
      {std::string("\x01\x7F\xE9", 3), "\"\\x01\\x7F\\xE9\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedText(c.bytes), c.quoted);
}

TEST(CodeplugText, EmptyValueLeavesNoTrailingBlank) {
  // Only a value with no characters drops the blank after the colon. An empty quoted text is the
  // two characters "" and keeps it, as the unset serial number shows.
  EXPECT_EQ(formatTextLine({"mode 1 singletone", ""}), "mode 1 singletone:");
  EXPECT_EQ(formatTextLine({"modes", "2"}), "modes: 2");
}

}  // namespace
}  // namespace qtr
