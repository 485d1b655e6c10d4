#include <algorithm>
#include <span>

#include "codeplug/option_bits.h"
#include "codeplug/options.h"
#include "codeplug/session.h"
#include "codeplug/signalling_values.h"
#include "codeplug/templates.h"
#include "rules/scan_type.h"
#include "rules/zone_rules.h"

namespace qtr {
namespace {

void setBits(uint8_t& byte, uint8_t mask, bool on) {
  byte = static_cast<uint8_t>(on ? (byte | mask) : (byte & ~mask));
}
void setLowNibble(uint8_t& byte, uint8_t value) {
  byte = static_cast<uint8_t>((byte & 0xF0) | value);
}

// Feature list rows and control slots written here.
constexpr int kScanFeature = 4;
constexpr int kDualToneFeature = 7;
constexpr int kEmergencyFeature = 9;
constexpr int kEncryptionFeatureA = 10;
constexpr int kEncryptionFeatureB = 11;
constexpr int kDualCodeFeature = 12;
constexpr int kBusyLockoutFeature = 13;
constexpr int kScanSlot = 23;
constexpr int kPrioritySlot = 24;

// The priority scheme of int 0x9D after OPT10 or OPT11 was switched off:
// two-level priority, priority follows the mode selector, operator
// selectable scan only, or none at all.
void setPriorityScheme(uint8_t& scheme, const OptionSet& o, uint8_t withOpt10) {
  if (o.OPT11)
    setLowNibble(scheme, 4);
  else if (o.OPT10)
    setLowNibble(scheme, withOpt10);
  else if (o.OPT09)
    setLowNibble(scheme, 1);
  else
    scheme = 0;
}

struct Apply {
  CodeplugSession& session;
  const OptionSet& was;
  const OptionSet& o;
  CodeplugImage& image;
  std::array<uint8_t, kInternalSize>& in;
  WorkingCodeplug& w;

  Apply(CodeplugSession& s)
      : session(s),
        was(s.optionSnapshot),
        o(s.options),
        image(s.image),
        in(s.image.internal),
        w(s.working) {}

  int modes() const { return modesInUse(image); }
  int zones() const { return zonesInUse(image); }
  std::span<ZoneEntry> zoneSpan() { return {w.zones.data(), static_cast<size_t>(zones())}; }
  uint8_t duration() const { return durationUnitsFromMs(o.singletoneDuration); }

  template <typename F>
  void eachZone(F f) {
    for (ZoneEntry& zone : zoneSpan()) f(zone);
  }
  template <typename F>
  void eachMode(F f) {
    for (int m = 1; m <= modes(); ++m) f(m, w.mode(m));
  }

  uint8_t scanCode(int m) const { return scanTypeCode(defaultScanType(w.mode(m), w.modeCode(m))); }
  void updateScanTypes(int m) {
    updateScanTypesForCode(ZoneMode{m, w.mode(m), w.modeCode(m)}, zoneSpan());
  }
  void setAllModeTones(uint8_t d) {
    eachMode([&](int m, ModeEntry&) { w.modeTone(m) = ToneEntry{{0, 0, d}}; });
  }

  // OPT01: the front-panel byte, the front-panel bits of every zone and the
  // front-panel programming feature.
  void frontPanel() {
    frontPanelProgrammingRule(image, o);
    uint8_t& fp = in[InternalMap::kFrontPanel];
    if (o.OPT01) {
      fp &= 0x04;
      eachZone([](ZoneEntry& z) { z.bytes[ZoneEntry::kFlagsB] &= 0xE0; });
    } else {
      fp |= 0x40;
      if (o.OPT09) fp |= 0x20;
      const uint8_t add = static_cast<uint8_t>(0x10 | (o.OPT09 ? 0x01 : 0) | (o.OPT11 ? 0x06 : 0));
      eachZone([&](ZoneEntry& z) { z.bytes[ZoneEntry::kFlagsB] |= add; });
    }
  }

  // OPT04, fast lock synthesizer; two-level priority holds the same bits and
  // keeps them while it is on.
  void fastLock() {
    if (o.OPT04) {
      setBits(in[InternalMap::kDetectBits], 0x01, false);
      setBits(in[InternalMap::kModelRange], 0x08, true);
    } else if (!o.OPT11) {
      setBits(in[InternalMap::kDetectBits], 0x01, true);
      setBits(in[InternalMap::kModelRange], 0x08, false);
    }
  }

  // OPT09, operator selectable scan: its feature and control slot, the scan
  // bits and scan types of every zone.
  void operatorSelectableScan() {
    removeFeature(image, kScanFeature);
    if (o.OPT09) {
      if (!o.OPT01) setBits(in[InternalMap::kFrontPanel], 0x20, true);
      setLowNibble(in[InternalMap::kPriorityScheme], o.OPT11 ? 4 : (o.OPT10 ? 2 : 1));
      const int n = modes();
      for (ZoneEntry& z : zoneSpan()) {
        z.bytes[ZoneEntry::kFlagsA] |= static_cast<uint8_t>(0x01 | (o.OPT31 ? 0x08 : 0));
        if (!o.OPT01)
          z.bytes[ZoneEntry::kFlagsB] |= static_cast<uint8_t>(0x01 | (o.OPT11 ? 0x06 : 0));
        if (o.OPT10) z.bytes[ZoneEntry::kPriority1] = ZoneEntry::kFollowsModeSelector;
        for (int m = 1; m <= n; ++m)
          z.modeByte(m) = static_cast<uint8_t>((z.modeByte(m) & 0xA0) | scanCode(m));
      }
      assignControlSlot(image, 23, kScanSlot);
      addFeature(image, kScanFeature);
    } else {
      // the scan timing words go back to their defaults
      writeWord(in.data(), InternalMap::kScanResumeDelay, 0x01F4);
      writeWord(in.data(), InternalMap::kScanResumeRepeater, 0x007D);
      writeWord(in.data(), InternalMap::kScanTimingWord, 0x01F4);
      // scan without the hang-up function goes with operator scan
      setNoHangUp(session, false);
      in[InternalMap::kFrontPanel] &= 0xCF;
      in[InternalMap::kPriorityScheme] = 0;
      const int n = modes();
      for (ZoneEntry& z : zoneSpan()) {
        auto& b = z.bytes;
        b[ZoneEntry::kFlagsA] = 0;
        b[ZoneEntry::kFlagsB] &= 0x90;
        if ((b[ZoneEntry::kFlagsB] & 0x80) == 0) b[ZoneEntry::kUserPriority1] = 0;
        b[ZoneEntry::kUserPriority2] = 0;
        b[ZoneEntry::kPriority1] = b[ZoneEntry::kPriority2] = b[ZoneEntry::kPriority3] = 0;
        for (int m = 1; m <= n; ++m) z.modeByte(m) &= 0xA0;
      }
      assignControlSlot(image, 0, kScanSlot);
    }
  }

  // OPT10, priority follows the mode selector: the priority scheme and the
  // priority modes of every zone.
  void priorityFollowsModeSelector() {
    priorityFeatureRule(image, o);
    if (o.OPT10) {
      setLowNibble(in[InternalMap::kPriorityScheme], o.OPT11 ? 4 : 2);
      eachZone(
          [](ZoneEntry& z) { z.bytes[ZoneEntry::kPriority1] = ZoneEntry::kFollowsModeSelector; });
    } else {
      setPriorityScheme(in[InternalMap::kPriorityScheme], o, 4);
      eachZone([](ZoneEntry& z) {
        z.bytes[ZoneEntry::kPriority1] = z.bytes[ZoneEntry::kPriority2] =
            z.bytes[ZoneEntry::kPriority3] = 0;
      });
    }
  }

  // OPT11, two-level priority: the synthesizer bits it shares with fast lock,
  // the priority scheme and control slot, the priority bits of every zone.
  void twoLevelPriority() {
    priorityFeatureRule(image, o);
    if (o.OPT11) {
      setBits(in[InternalMap::kDetectBits], 0x01, false);
      setBits(in[InternalMap::kModelRange], 0x08, true);
      setLowNibble(in[InternalMap::kPriorityScheme], 4);
      eachZone([&](ZoneEntry& z) {
        uint8_t& b = z.bytes[ZoneEntry::kFlagsB];
        if (!o.OPT01 && (b & 0x01) != 0) b |= 0x06;
        if (!o.OPT12) b |= 0x20;
      });
      assignControlSlot(image, 24, kPrioritySlot);
    } else {
      uint8_t& detect = in[InternalMap::kDetectBits];
      detect = static_cast<uint8_t>((detect & 0xE3) | 0x04);
      if (!o.OPT04) {
        setBits(detect, 0x01, true);
        setBits(in[InternalMap::kModelRange], 0x08, false);
      }
      setPriorityScheme(in[InternalMap::kPriorityScheme], o, 2);
      eachZone([](ZoneEntry& z) {
        auto& b = z.bytes;
        b[ZoneEntry::kFlagsB] &= 0xD1;
        if (b[ZoneEntry::kPriority1] != ZoneEntry::kFollowsModeSelector)
          b[ZoneEntry::kPriority1] = 0;
        b[ZoneEntry::kPriority2] = b[ZoneEntry::kPriority3] = 0;
      });
      assignControlSlot(image, 0, kPrioritySlot);
    }
  }

  // OPT13, operator selectable CT/DCS: the modes give their own code pairs
  // up for the selectable list, or take their flags back.
  void operatorSelectableCode() {
    signallingSlotRule(image, o);
    if (o.OPT13) {
      eachMode([&](int m, ModeEntry& mode) {
        w.modeCode(m) = CodePair{};
        mode.bytes[ModeEntry::kFlags] |= ModeEntry::kOperatorSelectableCode;
        if (o.OPT09) updateScanTypes(m);
      });
      initSelectableCode(w, 1);
      in[InternalMap::kSelectableCodeCount] = 1;
    } else {
      eachMode([&](int m, ModeEntry& mode) {
        mode.bytes[ModeEntry::kFlags] &= 0x3F;
        if (o.OPT09) updateScanTypes(m);
      });
      in[InternalMap::kSelectableCodeCount] = 0;
    }
  }

  // OPT17 and OPT18: dual singletone and the railroad requirement share the
  // layout.
  void dualSingletone() {
    signallingSlotRule(image, o);
    singletoneFeatureRule(image, o);
    removeFeature(image, kDualToneFeature);
    const uint8_t d = duration();
    w.modeTone(1) = ToneEntry{{0, 0, d}};
    w.modeTone(2) = ToneEntry{{0, 0, d}};
    if (o.OPT17 || o.OPT18) {
      setBits(in[InternalMap::kOptionBits], InternalMap::kDualToneLayoutBit, true);
      addFeature(image, kDualToneFeature);
      // The layout holds only the pair: the other tone slots are emptied so
      // that no per-mode tone of before lingers in them.
      for (int k = 3; k <= kMaxModes; ++k) w.modeTone(k) = ToneEntry{};
    } else {
      setBits(in[InternalMap::kOptionBits], InternalMap::kDualToneLayoutBit, false);
    }
  }

  // OPT20 and OPT21: the ANI bytes, cleared first, and the ANI control bits.
  void ani() {
    std::fill(in.begin() + InternalMap::kAni, in.begin() + InternalMap::kAni + 16, 0);
    uint8_t& b50 = in[InternalMap::kAni];
    uint8_t& b51 = in[InternalMap::kAni + 1];
    if (o.OPT20) b51 |= 0x01;
    if (o.OPT21) b51 |= 0x02;
    uint8_t& a4 = in[InternalMap::kAniControl];
    if (o.OPT20 || o.OPT21) {
      b50 |= 0x05;
      b51 |= 0x08;
      in[InternalMap::kAniSecond] = 0x20;
      a4 = static_cast<uint8_t>((a4 & 0xE0) | 0x14);
    } else {
      a4 &= 0xE0;
    }
  }

  // OPT24: between the 128-mode, 24-zone and the 56-mode, 8-zone layouts.
  void fiftySixModes() {
    if (o.OPT24) {
      session.memoryClass = MemoryClass::class0;
      writeWord(w.header.data(), ExternalHeader::kSizeWord,
                layoutOf(MemoryClass::class0).externalSizeWord);
      in[InternalMap::kZoneCount] = static_cast<uint8_t>(std::min(zones(), 8));
      if (w.zoneRecordLength > 0) --w.zoneRecordLength;  // the class-1 trailing byte goes
      w.modeRecordLength = ModeEntry::kLengthClass0;
      const int n = modes();
      if (n > 56) {
        for (int m = n; m > 56; --m) removeLastMode(w, image, m);
        setModeCount(image, 56);
      }
      in[InternalMap::kSelectableCodeCount] =
          static_cast<uint8_t>(std::min<int>(in[InternalMap::kSelectableCodeCount], 16));
      in[InternalMap::kSelectableToneCount] =
          static_cast<uint8_t>(std::min<int>(in[InternalMap::kSelectableToneCount], 10));
    } else {
      session.memoryClass = MemoryClass::class1;
      writeWord(w.header.data(), ExternalHeader::kSizeWord,
                layoutOf(MemoryClass::class1).externalSizeWord);
      for (int z = zones() + 1; z <= kMaxZones; ++z) {
        initZone(w, image, o, z);
        in[InternalMap::kZoneCount] = static_cast<uint8_t>(z);
      }
      ++w.zoneRecordLength;  // the class-1 trailing byte comes back
      w.modeRecordLength = ModeEntry::kLengthClass1;
    }
  }

  // OPT25 to OPT29, one encryption type: the encryption bytes, its two
  // features and the type bits.
  void encryption() {
    signallingSlotRule(image, o);
    std::fill(in.begin() + InternalMap::kEncryption, in.begin() + InternalMap::kEncryption + 8, 0);
    removeFeature(image, kEncryptionFeatureA);
    removeFeature(image, kEncryptionFeatureB);
    uint8_t& b48 = in[InternalMap::kEncryption];
    if (encryptionOn(o)) {
      b48 = 0xC5;
      addFeature(image, kEncryptionFeatureA);
      addFeature(image, kEncryptionFeatureB);
    }
    if (o.OPT26 || o.OPT27 || o.OPT29) {
      in[InternalMap::kEncryption + 3] |= 0x08;
      in[InternalMap::kEncryption + 5] |= 0x0C;
    }
    if (o.OPT28 || o.OPT29) b48 |= 0x08;
    const uint8_t type = o.OPT25   ? 0x10
                         : o.OPT26 ? 0x04
                         : o.OPT27 ? 0x01
                         : o.OPT28 ? 0x08
                         : o.OPT29 ? 0x02
                                   : 0x00;
    uint8_t& b9F = in[InternalMap::kDigitalEncryption];
    b9F = static_cast<uint8_t>((b9F & 0xE0) | type);
  }

  // OPT30, dual code select: its bits and its feature.
  void dualCodeSelect() {
    signallingSlotRule(image, o);
    removeFeature(image, kDualCodeFeature);
    uint8_t& b49 = in[InternalMap::kEncryption + 1];
    writeOptionBit(image, optionBit(&OptionSet::OPT30), o.OPT30);
    b49 = static_cast<uint8_t>((b49 & 0xF8) | (o.OPT30 ? 0x01 : 0x00));
    if (o.OPT30) addFeature(image, kDualCodeFeature);
  }

  // OPT31, proper code detect: its bit, and that of every zone under
  // operator selectable scan.
  void properCodeDetect() {
    writeOptionBit(image, optionBit(&OptionSet::OPT31), o.OPT31);
    if (o.OPT09)
      eachZone([&](ZoneEntry& z) { setBits(z.bytes[ZoneEntry::kFlagsA], 0x08, o.OPT31); });
  }

  void run() {
    const bool singletoneDurationChanged = o.singletoneDuration != was.singletoneDuration;
    // The bit of every single-bit option that changed; the steps below do
    // the rest of what such an option brings.
    for (const OptionBit& b : kSingleBitOptions)
      if (o.*b.option != was.*b.option) writeOptionBit(image, b, o.*b.option);
    if (o.OPT01 != was.OPT01) frontPanel();
    if (o.OPT02 != was.OPT02) in[InternalMap::kAlertTone] = o.OPT02 ? 0x00 : 0x1F;
    if (o.OPT04 != was.OPT04) fastLock();
    if (o.timeOutTimer != was.timeOutTimer) {
      const uint8_t units = timerUnitsFromSeconds(o.timeOutTimer);
      eachMode([&](int, ModeEntry& mode) {
        uint8_t& b8 = mode.bytes[ModeEntry::kTimerBusy];
        b8 = static_cast<uint8_t>((b8 & 0xE0) | (units & 0x1F));
      });
    }
    if (o.OPT08 != was.OPT08) {
      if (o.OPT08)
        in[InternalMap::kOptionBits] |= 0x04;
      else
        in[InternalMap::kOptionBits] &= 0xF3;
    }
    if (o.OPT09 != was.OPT09) operatorSelectableScan();
    if (o.OPT10 != was.OPT10) priorityFollowsModeSelector();
    if (o.OPT11 != was.OPT11) twoLevelPriority();
    if (o.OPT12 != was.OPT12) {
      if (o.OPT12)
        eachZone([](ZoneEntry& z) { z.bytes[ZoneEntry::kFlagsB] &= 0xDF; });
      else if (o.OPT11)
        eachZone([](ZoneEntry& z) { z.bytes[ZoneEntry::kFlagsB] |= 0x20; });
    }
    if (o.OPT13 != was.OPT13) operatorSelectableCode();
    if (o.OPT14 != was.OPT14) {
      removeFeature(image, kBusyLockoutFeature);
      if (o.OPT14)
        addFeature(image, kBusyLockoutFeature);
      else
        eachMode([](int, ModeEntry& mode) { mode.bytes[ModeEntry::kTimerBusy] &= 0xBF; });
    }
    if (o.OPT15 != was.OPT15) {
      signallingSlotRule(image, o);
      singletoneFeatureRule(image, o);
      setAllModeTones(duration());
    }
    if (o.OPT16 != was.OPT16) {
      signallingSlotRule(image, o);
      singletoneFeatureRule(image, o);
      frontPanelProgrammingRule(image, o);
      if (o.OPT16) {
        setAllModeTones(duration());
        eachMode([](int, ModeEntry& mode) {
          mode.bytes[ModeEntry::kToneIndex] |= ModeEntry::kOperatorSelectableTone;
        });
        setBits(in[InternalMap::kFrontPanel], 0x04, true);
        initSelectableTone(w, o, 1);
        in[InternalMap::kSelectableToneCount] = 1;
      } else {
        eachMode([](int, ModeEntry& mode) {
          mode.bytes[ModeEntry::kToneIndex] &= ModeEntry::kToneIndexMask;
        });
        setBits(in[InternalMap::kFrontPanel], 0x04, false);
        in[InternalMap::kSelectableToneCount] = 0;
      }
    }
    if (o.OPT17 != was.OPT17 || o.OPT18 != was.OPT18) dualSingletone();
    if (singletoneDurationChanged) {
      const uint8_t d = duration();
      for (ToneEntry& tone : w.modeTones) tone.setDuration(d);
      for (ToneEntry& tone : w.selectableTones) tone.setDuration(d);
    }
    if (o.OPT20 != was.OPT20 || o.OPT21 != was.OPT21) ani();
    if (o.OPT22 != was.OPT22) {
      signallingSlotRule(image, o);
      removeFeature(image, kEmergencyFeature);
      if (o.OPT22) addFeature(image, kEmergencyFeature);
    }
    if (o.OPT24 != was.OPT24) fiftySixModes();
    const bool encryptionChanged = o.OPT25 != was.OPT25 || o.OPT26 != was.OPT26 ||
                                   o.OPT27 != was.OPT27 || o.OPT28 != was.OPT28 ||
                                   o.OPT29 != was.OPT29;
    if (encryptionChanged) encryption();
    // A new encryption type clears the encryption parameters, and with them
    // the bits of dual code select and proper code detect: an option that
    // stayed on through the change is written again, so that it stays on.
    if (o.OPT30 != was.OPT30 || encryptionChanged) dualCodeSelect();
    if (o.OPT31 != was.OPT31 || encryptionChanged) properCodeDetect();
  }
};

}  // namespace

void applyOptionChanges(CodeplugSession& session) {
  // Without a codeplug there is nothing the options could be written into.
  if (session.haveCodeplug) Apply{session}.run();
}

}  // namespace qtr
