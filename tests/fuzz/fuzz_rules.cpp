// Every typed field goes through the radio rules, and stored values that
// came from a radio or a file are shown through them: any text, any record
// bytes and any numbers must neither crash nor write outside the records.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "rules/ani_entry.h"
#include "rules/frequency.h"
#include "rules/names.h"
#include "rules/scan_delay.h"
#include "rules/singletone.h"
#include "rules/squelch_code.h"
#include "rules/tune_up.h"
#include "rules/zone_rules.h"

namespace {

// Reads the fuzz bytes once, front to back. pos never passes size, and byte() gives 0 after the
// end, so a short input still runs its whole case, with zeros for the missing bytes.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  uint8_t byte() { return pos < size ? data[pos++] : 0; }
  // Takes eight bytes, the first as the most significant, as the bit pattern of a double: 3F F0
  // and six zeros give 1.0. NaN, infinities and negative numbers come up this way too, so the
  // rules meet them as frequencies.
  double number() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | byte();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  template <size_t N>
  void fill(std::array<uint8_t, N>& bytes) {
    for (uint8_t& b : bytes) b = byte();
  }
  // The text is a view into the fuzz data, with no terminating zero. It uses up the input, so a
  // case reads its records and flags first; a byte() after it gives 0.
  std::string_view rest() {
    std::string_view text(reinterpret_cast<const char*>(data) + pos, size - pos);
    pos = size;
    return text;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  Input in{data, size};
  const uint8_t op = in.byte();
  const auto direction = (in.byte() & 1) ? Direction::transmit : Direction::receive;
  const FrequencyRange range = in.byte() % 6;

  switch (op % 6) {
    case 0: {
      CodePair pair;
      in.fill(pair.bytes);
      parseSquelchCode(in.rest(), pair, direction);
      squelchCodeText(pair, Direction::receive);
      squelchCodeText(pair, Direction::transmit);
      break;
    }
    case 1: {
      ToneEntry tone;
      in.fill(tone.bytes);
      const uint16_t duration = static_cast<uint16_t>(in.byte() << 8 | in.byte());
      parseSingletone(in.rest(), tone, duration);
      singletoneText(tone);
      break;
    }
    case 2: {
      // One to eight modes. Each rx value is decoded from the record with the same index, so the
      // two lists agree before the entry changes one.
      std::vector<ModeEntry> modes(1 + in.byte() % 8);
      std::vector<double> rx(modes.size());
      for (size_t i = 0; i < modes.size(); ++i) {
        in.fill(modes[i].bytes);
        rx[i] = decodeSynthWord(modes[i].rxWord(), Direction::receive);
      }
      const int m = in.byte() % 10;  // also beyond the modes given
      FrequencyEntryContext context{direction, range, (in.byte() & 1) != 0};
      enterFrequency(in.rest(), modes, rx, m, context);
      for (const ModeEntry& mode : modes) {
        frequencyText(mode.rxWord(), Direction::receive, range);
        frequencyText(mode.txWord(), Direction::transmit, range);
      }
      break;
    }
    case 3: {
      // Takes whole groups of eight bytes only, so an input that is too short runs the calls below
      // on an empty list.
      std::vector<double> rx;
      while (in.pos + 8 <= in.size && rx.size() < 128) rx.push_back(in.number());
      TuneUpSet t;
      computeTuneUp(t, rx, range);
      tuneUpLines(t, lastTunedFrom(t));
      // The top bit of op is free for the flag because the case depends on op % 6: 3 and 129
      // (0x81) both come here, the first with false, the second with true.
      checkReceiveSeparation(rx, range, (op & 0x80) != 0);
      for (double f : rx) {
        frequencyDigits(f);
        frequencyText(f, range);
        nearClockHarmonic(f);
      }
      std::vector<ModeEntry> modes(rx.size());
      assignFilterBits(modes, rx, t.split);
      markClockHarmonics(modes, range);
      break;
    }
    case 4: {
      ModeEntry mode;
      CodePair code;
      ZoneEntry zone;
      in.fill(mode.bytes);
      in.fill(code.bytes);
      for (size_t i = 0; i < 20; ++i) zone.bytes[i] = in.byte();
      // Both copies are made before the entry below, so the update at the end works on the zone as
      // it was read, not on the edited one.
      std::vector<ZoneEntry> zones(2, zone);
      OptionSet options;
      const uint8_t flags = in.byte();
      options.OPT09 = flags & 1;
      options.OPT10 = flags & 2;
      options.OPT11 = flags & 4;
      const int m = static_cast<int>(in.byte()) - 1;  // -1 to 254
      const ZoneMode zm{m, mode, code};
      const std::string_view text = in.rest();
      if (flags & 8) {
        setModeInZone(text, zm, zone, options);
      } else {
        enterScanType(text, zm, zone, options);
      }
      scanTypeText(zone, m);
      updateScanTypesForCode(zm, zones);
      break;
    }
    default: {
      const std::string_view text = in.rest();
      ModeEntry mode;
      storeName(text, mode);
      loadName(mode);
      uint16_t units = 0;
      if (readScanDelay(text, units).stored) scanDelayOffered(units);
      // A stored value that owes nothing to the typed text: op 5 with range 2 gives 0x0502, which
      // is 1282.
      scanDelayText(static_cast<uint16_t>(op << 8 | range));
      int ms = 0;
      readAniDelay(text, ms);
      readUnitId(text);
      break;
    }
  }
  return 0;
}
