#pragma once
// A codeplug for the report tests, made through the codeplug's own
// operations: a new 56-mode VHF codeplug with options on every report
// page, all 56 modes, two zones with members and scan types, and every
// list. What each value prints as is written down beside it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "codeplug/options.h"
#include "codeplug/session.h"
#include "rules/names.h"
#include "rules/synth_word.h"
#include "rules/zone_rules.h"
#include "support/new_codeplug.h"

namespace qtr::test {

inline constexpr int kFixtureModes = 56;

// Receive 150.0000 MHz + 12.5 kHz a mode, transmit 155.5000 MHz + 12.5 kHz.
inline double fixtureRx(int m) {
  return 150.0 + 0.0125 * (m - 1);
}
inline double fixtureTx(int m) {
  return 155.5 + 0.0125 * (m - 1);
}
// Mode 50 has no transmit frequency; every third mode has busy lockout.
inline bool fixtureTxBlank(int m) {
  return m == 50;
}
inline bool fixtureBusy(int m) {
  return m % 3 == 0;
}

inline void setWords(CodeplugSession& s, int m, double rx, double tx) {
  constexpr FrequencyRange kRange = 2;
  ModeEntry& mode = s.working.mode(m);
  mode.setRxWord(rx == 0.0 ? kBlankSynthWord
                           : encodeSynthWord(rx, Direction::receive, kRange).word);
  mode.setTxWord(tx == 0.0 ? kBlankSynthWord
                           : encodeSynthWord(tx, Direction::transmit, kRange).word);
  s.working.rxFrequency(m) = rx == 0.0 ? 0.0 : decodeSynthWord(mode.rxWord(), Direction::receive);
}

inline void putZoneMode(CodeplugSession& s, int z, int m, const char* scanType) {
  ZoneEntry& zone = s.working.zone(z);
  const ZoneMode mode{m, s.working.mode(m), s.working.modeCode(m)};
  setModeInZone("Y", mode, zone, s.options);
  if (scanType != nullptr) enterScanType(scanType, mode, zone, s.options);
}

// QTR-DVS056-A00, 146-174 MHz, with OPT02, OPT06 (90 s), OPT09, OPT11,
// OPT13, OPT14, OPT16, OPT19 (245 ms) and OPT20.
inline std::unique_ptr<CodeplugSession> reportFixture() {
  std::unique_ptr<CodeplugSession> s = testing::newCodeplug(1, 2);
  OptionSet& o = s->options;
  takeOptionSnapshot(*s);
  o.OPT02 = o.OPT09 = o.OPT11 = o.OPT13 = o.OPT14 = o.OPT16 = o.OPT20 = true;
  o.timeOutTimer = 90;
  o.singletoneDuration = 245;
  applyOptionChanges(*s);

  CodeplugImage& image = s->image;
  const char description[] = "FLEET 7 - TOW TRUCK, NORTH DEPOT";
  std::memcpy(image.description.data(), description, sizeof description);
  s->archiveName = "A:TOW7";
  std::memcpy(image.internal.data() + InternalMap::kSerialNumber, "4711AB0042", 10);

  WorkingCodeplug& w = s->working;
  for (int m = 2; m <= kFixtureModes; ++m) {
    addMode(w, image, o, m);
    setModeCount(image, m);
  }
  for (int m = 1; m <= kFixtureModes; ++m) {
    setWords(*s, m, fixtureRx(m), fixtureTxBlank(m) ? 0.0 : fixtureTx(m));
    if (fixtureBusy(m)) w.mode(m).bytes[ModeEntry::kTimerBusy] |= ModeEntry::kBusyLockout;
    w.modeCode(m).setRxCode(0x83E8);  // 1Z, not printed: the codes are selectable
  }
  storeName("DISPATCH", w.mode(1));
  storeName("TAC 2", w.mode(2));

  // Zone A has every mode: mode 1 X and priority 1, mode 2 priority 2 (its
  // default type R), mode 3 not scanned, mode 4 T, the others scanned with
  // their default type. Zone C has modes 3, 17, 41 (R) and 56. The other
  // zones have no modes.
  storeName("NORTH", w.zone(1));
  storeName("SOUTH", w.zone(3));
  for (int m = 1; m <= kFixtureModes; ++m) putZoneMode(*s, 1, m, nullptr);
  putZoneMode(*s, 1, 1, "X1");
  putZoneMode(*s, 1, 2, "2");
  putZoneMode(*s, 1, 3, "L");
  putZoneMode(*s, 1, 4, "T");
  for (int m : {3, 17, 56}) putZoneMode(*s, 3, m, nullptr);
  putZoneMode(*s, 3, 41, "R");
  // Zone A: the mode list and the priorities may be programmed from the
  // front panel, the scan list not, and operator selectable scan is off.
  w.zone(1).bytes[ZoneEntry::kFlagsA] = 0x00;
  w.zone(1).bytes[ZoneEntry::kFlagsB] = 0x16;
  // Zone C: nothing may be programmed, operator selectable scan is on.
  w.zone(3).bytes[ZoneEntry::kFlagsA] = 0x01;
  w.zone(3).bytes[ZoneEntry::kFlagsB] = 0x00;

  // Selectable CT/DCS: 1Z/1Z "POLICE", 023 out and carrier squelch in,
  // 112.3 Hz both ways.
  image.internal[InternalMap::kSelectableCodeCount] = 3;
  for (int n = 1; n <= 3; ++n) initSelectableCode(w, n);
  w.selectableCodes[0].setTxCode(0x83E8);
  w.selectableCodes[0].setRxCode(0x83E8);
  storeName("POLICE", w.selectableCodeNames[0]);
  w.selectableCodes[1].setTxCode(0xF864);
  w.selectableCodes[2].setTxCode(0x8000 + 1123);
  w.selectableCodes[2].setRxCode(0x8000 + 1123);

  // Selectable singletone: 1200 Hz "YARD", 2805 Hz with its default name.
  image.internal[InternalMap::kSelectableToneCount] = 2;
  for (int n = 1; n <= 2; ++n) initSelectableTone(w, o, n);
  w.selectableTones[0].setFrequency(1200);
  storeName("YARD", w.selectableToneNames[0]);
  w.selectableTones[1].setFrequency(2805);

  // ANI: unit 102 (hexadecimal), 500 ms system delay; the high half of the
  // delay byte belongs to other data.
  writeWord(image.internal.data(), 0x56, 0x0102);
  image.internal[0x50] = 0xA5;
  // Scan resume after 0.5 s on repeater modes and 2.0 s on the others,
  // proper detect on priority modes, scan without hang-up.
  writeWord(image.internal.data(), InternalMap::kScanResumeRepeater, 125);
  writeWord(image.internal.data(), InternalMap::kScanResumeDelay, 500);
  image.internal[InternalMap::kDetectBits] |= 0x10;
  image.internal[InternalMap::kOptionBits] |= InternalMap::kNoHangUpBit;

  // The input and low filters need tuning, the high one not.
  s->tuneUp = TuneUpSet{150.3, 150.1, 0.0, 150.3};
  return s;
}

}  // namespace qtr::test
