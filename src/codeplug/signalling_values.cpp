#include "codeplug/signalling_values.h"

namespace qtr {

namespace {

constexpr size_t kSystemDelay = InternalMap::kAni;  // low 4 bits, in 100 ms
constexpr size_t kUnitId = InternalMap::kAni + 6;   // word
constexpr uint8_t kSystemDelayMask = 0x0F;
constexpr uint8_t kProperDetectBits = 0x18;  // of InternalMap::kDetectBits

}  // namespace

SignallingValues signallingValues(const CodeplugImage& image) {
  const auto& in = image.internal;
  SignallingValues v;
  v.unitId = readWord(in.data(), kUnitId);
  v.systemDelayMs = (in[kSystemDelay] & kSystemDelayMask) * 100;
  v.repeaterDelay = readWord(in.data(), InternalMap::kScanResumeRepeater);
  v.otherDelay = readWord(in.data(), InternalMap::kScanResumeDelay);
  v.properDetect = (in[InternalMap::kDetectBits] & kProperDetectBits) != 0;
  v.noHangUp = (in[InternalMap::kOptionBits] & InternalMap::kNoHangUpBit) != 0;
  return v;
}

}  // namespace qtr
