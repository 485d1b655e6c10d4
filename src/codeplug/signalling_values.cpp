/*
 * Picks the screen values out of the internal image by masking and scaling, changing nothing; a
 * delay byte of 0x23, for example, keeps the low 3 and gives 300 ms.
 */
#include "codeplug/signalling_values.h"

namespace qtr {

SignallingValues signallingValues(const CodeplugImage& image) {
  const auto& in = image.internal;
  SignallingValues v;
  v.unitId = readWord(in.data(), kAniUnitId);
  v.systemDelayMs = (in[kAniSystemDelay] & kAniSystemDelayMask) * kAniDelayStepMs;
  v.repeaterDelay = readWord(in.data(), InternalMap::kScanResumeRepeater);
  v.otherDelay = readWord(in.data(), InternalMap::kScanResumeDelay);
  v.properDetect = (in[InternalMap::kDetectBits] & (kProperDetectMask & ~kProperDetectNo)) != 0;
  v.noHangUp = (in[InternalMap::kOptionBits] & InternalMap::kNoHangUpBit) != 0;
  return v;
}

}  // namespace qtr
