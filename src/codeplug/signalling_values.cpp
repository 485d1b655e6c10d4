/*
 * Reads the signalling fields straight from the internal image and writes them back there, with no
 * copy kept in between. Setters whose byte also holds other data change only their own bits. The
 * no-hang-up bit also stands in the decoded zones, so its setter needs the whole session.
 */
#include "codeplug/signalling_values.h"

#include "codeplug/session.h"

namespace qtr {

SignallingValues signallingValues(const CodeplugImage& image) {
  const auto& in = image.internal;
  SignallingValues v;
  v.unitId = readWord(in.data(), kAniUnitId);
  v.systemDelayMs = (in[kAniSystemDelay] & kAniSystemDelayMask) * kAniDelayStepMs;
  v.repeaterDelay = readWord(in.data(), InternalMap::kScanResumeRepeater);
  v.otherDelay = readWord(in.data(), InternalMap::kScanResumeDelay);
  // Taking the NO bit out of the mask leaves 0x18, so bit 3 or 4 counts as YES and 0x04 alone as
  // NO.
  v.properDetect = (in[InternalMap::kDetectBits] & (kProperDetectMask & ~kProperDetectNo)) != 0;
  v.noHangUp = (in[InternalMap::kOptionBits] & InternalMap::kNoHangUpBit) != 0;
  return v;
}

void setUnitId(CodeplugImage& image, uint16_t id) {
  writeWord(image.internal.data(), kAniUnitId, id);
}

void setSystemDelay(CodeplugImage& image, int ms) {
  uint8_t& byte = image.internal[kAniSystemDelay];
  const int units = ms / kAniDelayStepMs;
  // Four bits are kept: 700 ms gives 7 and turns 0xA3 into 0xA7, while 1600 ms would come out as
  // 0.
  byte = static_cast<uint8_t>((byte & ~kAniSystemDelayMask) | (units & kAniSystemDelayMask));
}

void setRepeaterDelay(CodeplugImage& image, uint16_t units) {
  writeWord(image.internal.data(), InternalMap::kScanResumeRepeater, units);
}

void setOtherDelay(CodeplugImage& image, uint16_t units) {
  writeWord(image.internal.data(), InternalMap::kScanResumeDelay, units);
  writeWord(image.internal.data(), InternalMap::kScanTimingWord, units);
}

void setProperDetect(CodeplugImage& image, bool yes) {
  uint8_t& byte = image.internal[InternalMap::kDetectBits];
  byte = static_cast<uint8_t>((byte & ~kProperDetectMask) |
                              (yes ? kProperDetectYes : kProperDetectNo));
}

void setNoHangUp(CodeplugSession& session, bool yes) {
  auto setBit = [yes](uint8_t& byte) {
    byte = static_cast<uint8_t>(yes ? byte | InternalMap::kNoHangUpBit
                                    : byte & ~InternalMap::kNoHangUpBit);
  };
  setBit(session.image.internal[InternalMap::kOptionBits]);
  // The decoded zones are written directly, so no new decoding is needed to see the change.
  for (int z = 1; z <= zonesInUse(session.image); ++z)
    setBit(session.working.zone(z).bytes[ZoneEntry::kFlagsA]);
}

}  // namespace qtr
