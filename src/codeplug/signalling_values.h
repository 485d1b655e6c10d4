#pragma once
// The values of the ANI SIGNALLING and OTHER DATA screens, bytes of the
// internal EEPROM: the ANI unit ID and system delay, the scan resume delays
// (16-bit, in units of 4 ms), proper CT/DCS detect on priority modes and
// scan operation without hang-up. Their readers and their writers.
#include <cstdint>

#include "codeplug/image.h"
#include "rules/ani_entry.h"

namespace qtr {

// Where they are.
inline constexpr size_t kAniSystemDelay = InternalMap::kAni;  // low 4 bits, in 100 ms
inline constexpr uint8_t kAniSystemDelayMask = 0x0F;          // the high 4 bits are other ANI data
inline constexpr size_t kAniUnitId = InternalMap::kAni + 6;   // word, 0x56-0x57
// Proper CT/DCS detect: bits 2 to 4 of InternalMap::kDetectBits; bit 3 or 4
// means YES, written as bit 4 alone; NO is written as bit 2 alone.
inline constexpr uint8_t kProperDetectMask = 0x1C;
inline constexpr uint8_t kProperDetectYes = 0x10;
inline constexpr uint8_t kProperDetectNo = 0x04;

struct SignallingValues {
  uint16_t unitId = 0;         // bytes 0x56-0x57
  int systemDelayMs = 0;       // low 4 bits of byte 0x50, in 100 ms
  uint16_t repeaterDelay = 0;  // bytes 0x8F-0x90
  uint16_t otherDelay = 0;     // bytes 0x8D-0x8E: non-repeater and priority modes
  bool properDetect = false;   // bit 3 or 4 of byte 0x11
  bool noHangUp = false;       // bit 6 of byte 0x93
};

SignallingValues signallingValues(const CodeplugImage& image);

struct CodeplugSession;

void setUnitId(CodeplugImage& image, uint16_t id);
// ms from 0 to 1500 in steps of 100 (as readAniDelay lets through); the
// other ANI bits of its byte are kept.
void setSystemDelay(CodeplugImage& image, int ms);
// The scan resume delay on repeater modes, and that on non-repeater and
// priority modes (held twice, with the scan timing word).
void setRepeaterDelay(CodeplugImage& image, uint16_t units);
void setOtherDelay(CodeplugImage& image, uint16_t units);
void setProperDetect(CodeplugImage& image, bool yes);
// Bit 6 of byte 0x93, and the same bit in zone flags A of every zone in use.
void setNoHangUp(CodeplugSession& session, bool yes);

}  // namespace qtr
