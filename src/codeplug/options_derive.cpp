#include <algorithm>

#include "codeplug/option_bits.h"
#include "codeplug/options.h"
#include "codeplug/session.h"
#include "codeplug/templates.h"

namespace qtr {
namespace {

constexpr int kBusyLockoutFeature = 13;
// Slot 29 holding ControlTemplate row 29 (03 08): the emergency pushbutton
// is fitted on the front panel.
constexpr size_t kEmergencySlot = InternalMap::kControlTable + 28 * InternalMap::kControlSlotSize;

bool bit(uint8_t byte, int n) {
  return ((byte >> n) & 1) != 0;
}

}  // namespace

void deriveOptions(CodeplugSession& session) {
  const CodeplugImage& image = session.image;
  const auto& in = image.internal;
  const WorkingCodeplug& w = session.working;
  OptionSet& o = session.options;
  // The counts come from the image; when no codeplug is present it may hold
  // anything a failed read left, so they never reach beyond the tables.
  const CodeplugCounts c = countsOf(image);
  const int n = modesInUse(image);
  const int Z = zonesInUse(image);
  const int U = c.toneTable;
  const int V = std::min(c.selectableTones, kMaxSelectable);
  const bool repair = session.haveCodeplug;

  // The options of one bit each: OPT03, OPT07, OPT09, OPT18, OPT23, OPT30
  // and OPT31.
  for (const OptionBit& b : kSingleBitOptions) o.*b.option = readOptionBit(image, b);
  // OPT01 and OPT02, each from a byte of its own.
  o.OPT01 = (in[InternalMap::kFrontPanel] & 0xFB) == 0;
  o.OPT02 = in[InternalMap::kAlertTone] == 0;
  // The time-out timer of mode 1 (the standard one when there is no mode).
  o.timeOutTimer = n >= 1 ? secondsFromTimerUnits(w.mode(1).bytes[ModeEntry::kTimerBusy])
                          : kStandardTimeOutTimer;
  // OPT08 from either of two option bits.
  const uint8_t bits93 = in[InternalMap::kOptionBits];
  o.OPT08 = bit(bits93, 2) || bit(bits93, 3);
  // Two-level priority, and fast lock, which shares its bit and gives way to
  // it.
  o.OPT11 = bit(in[InternalMap::kPriorityScheme], 2);
  o.OPT04 = !o.OPT11 && bit(in[InternalMap::kModelRange], 3);
  // From the zones: a priority that follows the mode selector (OPT10) and,
  // under two-level priority, a zone without its second level (OPT12).
  o.OPT10 = false;
  o.OPT12 = false;
  for (int z = 1; z <= Z; ++z) {
    const ZoneEntry& zone = w.zone(z);
    for (size_t at : {ZoneEntry::kPriority1, ZoneEntry::kPriority2, ZoneEntry::kPriority3})
      if (zone.bytes[at] == ZoneEntry::kFollowsModeSelector) o.OPT10 = true;
    if (o.OPT11 && !bit(zone.bytes[ZoneEntry::kFlagsB], 5)) o.OPT12 = true;
  }
  // A selectable code list.
  o.OPT13 = c.selectableCodes > 0;
  // Busy mode lockout is kept only while a mode uses it.
  bool busy = false;
  for (int m = 1; m <= n; ++m) busy = busy || w.mode(m).busyLockout();
  if (busy) {
    o.OPT14 = true;
  } else if (o.OPT14) {
    o.OPT14 = false;
    if (repair) removeFeature(session.image, kBusyLockoutFeature);
  }
  // Dual singletone gives way to the railroad requirement (OPT18).
  o.OPT17 = !o.OPT18 && bit(bits93, 5);
  // Singletone to follow the mode selector needs per-mode tones and no
  // selectable list; in the dual-singletone layout it keeps its value.
  if (!o.OPT17 && !o.OPT18) {
    if (U > 0 && V == 0) {
      o.OPT15 = true;
    } else if (o.OPT15) {
      o.OPT15 = false;
      if (repair) {
        signallingSlotRule(session.image, o);
        singletoneFeatureRule(session.image, o);
      }
    }
  }
  // A selectable tone list.
  o.OPT16 = V > 0;
  // The singletone duration: that of the last tone that has one.
  o.singletoneDuration = kStandardSingletoneDuration;
  if (o.OPT15 || o.OPT17 || o.OPT18) {
    for (int m = 1; m <= n; ++m)
      if (w.modeTone(m).duration() != 0)
        o.singletoneDuration = msFromDurationUnits(w.modeTone(m).duration());
  } else if (o.OPT16) {
    for (int k = 1; k <= V; ++k)
      if (w.selectableTones[k - 1].duration() != 0)
        o.singletoneDuration = msFromDurationUnits(w.selectableTones[k - 1].duration());
  }
  // ANI from its byte; OPT20 comes before OPT21.
  const uint8_t ani = in[InternalMap::kAni + 1];
  o.OPT20 = bit(ani, 0);
  o.OPT21 = !o.OPT20 && bit(ani, 1);
  // The emergency control slot, and the 56-mode layout of a digital model.
  o.OPT22 = in[kEmergencySlot] == 0x03 && in[kEmergencySlot + 1] == 0x08;
  o.OPT24 = session.model.digital && session.memoryClass == MemoryClass::class0;
  // One encryption type; any other value of the five bits is none.
  const uint8_t encryption = in[InternalMap::kDigitalEncryption] & 0x1F;
  o.OPT25 = encryption == 0x10;
  o.OPT28 = encryption == 0x08;
  o.OPT26 = encryption == 0x04;
  o.OPT29 = encryption == 0x02;
  o.OPT27 = encryption == 0x01;
}

}  // namespace qtr
