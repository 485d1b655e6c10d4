/*
 * Fills a session with a codeplug of a requested shape, repeatable from a seed. The header bytes
 * and counts come first, then blank zones, modes and selectable entries, and last the values drawn
 * from the generator. The later steps rely on that order: mode codes and tones may be copied from
 * selectable entries, and zone membership and priorities refer to modes that exist by then. One
 * random sequence feeds all of it, so adding, removing or moving a draw changes whatever is drawn
 * after it for the same seed.
 */
#pragma once
// Builds codeplugs for tests, fuzz seeds and benchmarks the way the program
// does: zones and modes through initZone and addMode, then values filled in
// from a small seeded generator.
#include <cstdint>

#include "codeplug/session.h"
#include "codeplug/working_codeplug.h"
#include "rules/synth_word.h"

namespace qtr::testing {

// The counts are stored in single bytes of the image without a range check, so the caller has to
// keep them within what the memory class holds.
struct CodeplugShape {
  MemoryClass memoryClass = MemoryClass::class1;
  int modes = 4;
  int zones = 24;
  int selectableCodes = 0;
  int selectableTones = 0;
  bool dualTones = false;
  uint32_t seed = 1;
  // true: every mode its own code pair and tone; false: a few shared ones,
  // some equal to selectable entries, some carrier squelch and no tone.
  bool allDistinct = false;
};

// A small deterministic generator (no global state).
struct Lcg {
  uint32_t state;
  // Unsigned overflow gives the arithmetic modulo 2^32. The low eight bits are dropped because
  // they repeat after short periods in such a generator; the lowest one merely alternates.
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  // Gives 0 to n - 1. n must be above zero, since the remainder by zero is undefined; callers with
  // a count that may be zero test it first.
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

inline void buildCodeplug(CodeplugSession& s, const CodeplugShape& shape) {
  // Starts from an empty session, so nothing of an earlier codeplug survives when the same object
  // is used again.
  s = CodeplugSession{};
  s.haveCodeplug = true;
  s.memoryClass = shape.memoryClass;
  const LayoutConstants& layout = layoutOf(shape.memoryClass);
  auto& in = s.image.internal;
  writeWord(in.data(), InternalMap::kSizeWord, kInternalSizeValue);
  in[InternalMap::kModeRecordLength] = layout.modeRecordLength;
  in[InternalMap::kZoneCount] = static_cast<uint8_t>(shape.zones);
  in[InternalMap::kSelectableCodeCount] = static_cast<uint8_t>(shape.selectableCodes);
  in[InternalMap::kSelectableToneCount] = static_cast<uint8_t>(shape.selectableTones);
  if (shape.dualTones) in[InternalMap::kOptionBits] |= InternalMap::kDualToneLayoutBit;
  in[0x1F6] = 'S';  // a byte the program never interprets

  WorkingCodeplug& w = s.working;
  writeWord(w.header.data(), ExternalHeader::kSizeWord, layout.externalSizeWord);
  writeWord(w.header.data(), ExternalHeader::kFeatureListAddress,
            ExternalHeader::kFeatureListRadioAddress);
  writeWord(w.header.data(), ExternalHeader::kControlTableAddress,
            ExternalHeader::kControlTableRadioAddress);
  w.header[0x0C] = 0x5A;  // not interpreted, kept
  w.modeRecordLength = layout.modeRecordLength;
  w.zoneRecordLength = layout.zoneBaseLength;

  Lcg rng{shape.seed};
  OptionSet options;
  options.OPT09 = rng.below(2) == 0;
  for (int z = 1; z <= shape.zones; ++z) initZone(w, s.image, options, z);
  if (shape.memoryClass == MemoryClass::class1)
    for (int z = 1; z <= shape.zones; ++z) w.zone(z).modeByte(1) = static_cast<uint8_t>(0xE0 + z);
  for (int m = 1; m <= shape.modes; ++m) {
    addMode(w, s.image, options, m);
    setModeCount(s.image, m);
  }
  for (int n = 1; n <= shape.selectableCodes; ++n) {
    initSelectableCode(w, n);
    // Entry 1 gets 0x8000 + 680, which is 68.0 Hz in tenths, and each further entry lies 1 Hz
    // higher. Both directions get the same code.
    w.selectableCodes[n - 1].setRxCode(static_cast<uint16_t>(0x8000 + 670 + 10 * n));
    w.selectableCodes[n - 1].setTxCode(static_cast<uint16_t>(0x8000 + 670 + 10 * n));
  }
  for (int n = 1; n <= shape.selectableTones; ++n) {
    initSelectableTone(w, options, n);
    w.selectableTones[n - 1].setFrequency(static_cast<uint16_t>(1000 + 25 * n));
  }

  const FrequencyRange range = 4;
  for (int m = 1; m <= shape.modes; ++m) {
    ModeEntry& mode = w.mode(m);
    // Of the eight rolls, 0 leaves the frequencies blank, 1 gives a receive-only mode, and 2 to 7
    // set both directions.
    const int roll = rng.below(8);
    if (roll != 0) {  // one mode in eight stays blank
      // The largest draws stay inside the range: 440 + 0.00625 * 4799 = 469.99375 and 440 + 0.005
      // * 5999 = 469.995 MHz.
      const double rx = 440.0 + 0.00625 * rng.below(4800);
      const double tx = 440.0 + 0.005 * rng.below(6000);
      mode.setRxWord(encodeSynthWord(rx, Direction::receive, range).word);
      if (roll != 1) mode.setTxWord(encodeSynthWord(tx, Direction::transmit, range).word);
      // Taken from the encoded word and not from rx, so the working frequency agrees with the
      // stored word even where encoding rounds.
      w.rxFrequency(m) = decodeSynthWord(mode.rxWord(), Direction::receive);
    }
    mode.bytes[ModeEntry::kTimerBusy] |= static_cast<uint8_t>(rng.below(2) << 6);
    mode.bytes[ModeEntry::kSpare] = static_cast<uint8_t>(rng.below(256));
    if (shape.memoryClass == MemoryClass::class1) mode.bytes[21] = static_cast<uint8_t>(m);
    if (rng.below(3) == 0) mode.bytes[ModeEntry::kToneIndex] |= ModeEntry::kOperatorSelectableTone;

    CodePair& pair = w.modeCode(m);
    ToneEntry& tone = w.modeTone(m);
    if (shape.allDistinct) {
      // Mode 1 gets 0x0101 and 0x0201, mode 2 gets 0x0102 and 0x0202, so no two modes share a
      // pair.
      pair.setRxCode(static_cast<uint16_t>(0x0100 + m));
      pair.setTxCode(static_cast<uint16_t>(0x0200 + m));
      tone.setFrequency(static_cast<uint16_t>(2000 + m));
      tone.setDuration(29);
    } else {
      // Rolls 4 and 5 copy a selectable pair, or fall through to a shared code when there are
      // none. Rolls 1 to 3 take one of three shared codes, and 0 keeps what addMode left.
      const int code = rng.below(6);
      if (code >= 4 && shape.selectableCodes > 0)
        pair = w.selectableCodes[rng.below(shape.selectableCodes)];
      else if (code >= 1)
        pair.setRxCode(static_cast<uint16_t>(0x8000 + 1000 + code)), pair.setTxCode(0x0023);
      const int t = rng.below(6);
      if (t >= 4 && shape.selectableTones > 0)
        tone = w.selectableTones[rng.below(shape.selectableTones)];
      else if (t >= 1)
        tone.setFrequency(static_cast<uint16_t>(1500 + t)), tone.setDuration(29);
      else
        tone.setDuration(static_cast<uint8_t>(rng.below(2) * 29));  // no tone, maybe a duration
    }
  }
  // Has to follow the loop, which would overwrite these two tones: 0x03E8 is 1000 Hz and 0x05DC is
  // 1500 Hz, each with duration 29.
  if (shape.dualTones) {
    w.modeTone(1) = ToneEntry{{0x03, 0xE8, 29}};
    w.modeTone(2) = ToneEntry{{0x05, 0xDC, 29}};
  }
  for (int z = 1; z <= shape.zones; ++z) {
    ZoneEntry& zone = w.zone(z);
    zone.bytes[ZoneEntry::kFlagsB] |= static_cast<uint8_t>(rng.below(2) << 7);
    for (int m = 1; m <= shape.modes; ++m)
      if (rng.below(3) == 0) zone.modeByte(m) |= ZoneEntry::kInZone;
    // Without modes, below would divide by zero. Modes count from 1, hence the 1 added to each
    // draw.
    if (shape.modes > 0) {
      zone.bytes[ZoneEntry::kPriority1] = static_cast<uint8_t>(1 + rng.below(shape.modes));
      zone.bytes[ZoneEntry::kUserPriority2] =
          static_cast<uint8_t>(ZoneEntry::kUserPriorityMode | (1 + rng.below(shape.modes)));
    }
  }
}

}  // namespace qtr::testing
