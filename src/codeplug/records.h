#pragma once
// The records of the external blocks: ModeEntry, CodePair, ToneEntry and
// ZoneEntry. Offsets are from the start of a record; words are big-endian.
// Names are exactly 8 characters, padded with spaces, no terminator.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/image.h"

namespace qtr {

using Name = std::array<char, kNameLength>;

// Three bytes b0 b1 b2 of a synthesizer divider word; FF FF FF = blank.
using SynthWord = std::array<uint8_t, 3>;
inline constexpr SynthWord kBlankSynthWord{0xFF, 0xFF, 0xFF};

inline Name nameAt(const uint8_t* bytes) {
  Name name;
  std::copy_n(bytes, kNameLength, reinterpret_cast<uint8_t*>(name.data()));
  return name;
}
inline void putName(uint8_t* bytes, const Name& name) {
  std::copy_n(reinterpret_cast<const uint8_t*>(name.data()), kNameLength, bytes);
}

// One mode (channel). Held at the class-1 length of 23 bytes; class 0 uses
// the first 19.
// clang-format off
struct ModeEntry {
  static constexpr size_t kRxWord = 0;        // SynthWord; bit 3 of byte 0 = front-end filter
  static constexpr size_t kTxWord = 3;        // SynthWord
  static constexpr size_t kCodeIndex = 6;     // 0 = carrier squelch, n = n-th CodePair
  static constexpr size_t kToneIndex = 7;     // bits 0-6 tone index, bit 7 operator selectable
  static constexpr size_t kTimerBusy = 8;     // bits 0-4 time-out timer / 15 s, bit 6 busy lockout
  static constexpr size_t kFlags = 9;         // bits 0-2 = 7, bit 3 clock harmonic, 6-7 op. sel. CT/DCS
  static constexpr size_t kSpare = 10;        // not interpreted
  static constexpr size_t kName = 11;         // 8 characters
  static constexpr size_t kClass1Extra = 19;  // 4 bytes, class 1 only, not interpreted
  static constexpr size_t kLengthClass0 = 19;
  static constexpr size_t kLengthClass1 = 23;
  static constexpr uint8_t kToneIndexMask = 0x7F;
  static constexpr uint8_t kOperatorSelectableTone = 0x80;
  static constexpr uint8_t kTimerMask = 0x1F;
  static constexpr uint8_t kBusyLockout = 0x40;
  static constexpr uint8_t kOperatorSelectableCode = 0xC0;  // both bits 6 and 7
  static constexpr uint8_t kNewModeFlags = 0x07;

  std::array<uint8_t, kLengthClass1> bytes{};

  SynthWord rxWord() const { return {bytes[kRxWord], bytes[kRxWord + 1], bytes[kRxWord + 2]}; }
  SynthWord txWord() const { return {bytes[kTxWord], bytes[kTxWord + 1], bytes[kTxWord + 2]}; }
  void setRxWord(const SynthWord& w) { std::copy(w.begin(), w.end(), bytes.begin() + kRxWord); }
  void setTxWord(const SynthWord& w) { std::copy(w.begin(), w.end(), bytes.begin() + kTxWord); }
  bool isBlank() const { return rxWord() == kBlankSynthWord && txWord() == kBlankSynthWord; }
  uint8_t codeIndex() const { return bytes[kCodeIndex]; }
  uint8_t toneIndex() const { return bytes[kToneIndex] & kToneIndexMask; }
  uint8_t timerUnits() const { return bytes[kTimerBusy] & kTimerMask; }
  bool busyLockout() const { return (bytes[kTimerBusy] & kBusyLockout) != 0; }
  void setBusyLockout(bool on) {
    uint8_t& b = bytes[kTimerBusy];
    b = static_cast<uint8_t>(on ? b | kBusyLockout : b & ~kBusyLockout);
  }
  uint8_t flags() const { return bytes[kFlags]; }
  Name name() const { return nameAt(bytes.data() + kName); }
  void setName(const Name& n) { putName(bytes.data() + kName, n); }
};
// clang-format on

// A receive and a transmit SquelchCode; 00 00 = carrier squelch.
// clang-format off
struct CodePair {
  static constexpr size_t kRxCode = 0;
  static constexpr size_t kTxCode = 2;
  static constexpr size_t kLength = 4;

  std::array<uint8_t, kLength> bytes{};

  uint16_t rxCode() const { return readWord(bytes.data(), kRxCode); }
  uint16_t txCode() const { return readWord(bytes.data(), kTxCode); }
  void setRxCode(uint16_t code) { writeWord(bytes.data(), kRxCode, code); }
  void setTxCode(uint16_t code) { writeWord(bytes.data(), kTxCode, code); }
  bool isNone() const { return rxCode() == 0 && txCode() == 0; }
  friend bool operator==(const CodePair&, const CodePair&) = default;
};
// clang-format on

// A singletone: frequency in hertz and duration in 35 ms units. Empty when
// the frequency bytes are zero, whatever the duration byte holds.
// clang-format off
struct ToneEntry {
  static constexpr size_t kFrequency = 0;
  static constexpr size_t kDuration = 2;
  static constexpr size_t kLength = 3;

  std::array<uint8_t, kLength> bytes{};

  uint16_t frequency() const { return readWord(bytes.data(), kFrequency); }
  void setFrequency(uint16_t hz) { writeWord(bytes.data(), kFrequency, hz); }
  uint8_t duration() const { return bytes[kDuration]; }
  void setDuration(uint8_t units) { bytes[kDuration] = units; }
  bool isEmpty() const { return bytes[0] == 0 && bytes[1] == 0; }
  friend bool operator==(const ToneEntry&, const ToneEntry&) = default;
};
// clang-format on

// One zone. Held at the largest length, 16 + 128 = 144 bytes; the record in
// the image is the base length (15 or 16) plus one byte per mode.
// clang-format off
struct ZoneEntry {
  static constexpr size_t kFlagsA = 0;         // bit 0 op. sel. scan, bit 3 code detect, bit 6 no hang-up
  static constexpr size_t kFlagsB = 1;         // bit 0 scan list, 1-2 priorities, 4 mode list, 5 spont. prio.
  static constexpr size_t kUserPriority1 = 2;  // bit 7 set: bits 0-6 a mode number
  static constexpr size_t kUserPriority2 = 3;
  static constexpr size_t kName = 4;           // 8 characters
  static constexpr size_t kPriority1 = 12;     // mode number, 0 none, 0xFF follows the mode selector
  static constexpr size_t kPriority2 = 13;
  static constexpr size_t kPriority3 = 14;
  static constexpr size_t kModeBytes = 15;     // mode m at kModeBytes + m - 1
  static constexpr size_t kBaseLengthClass0 = 15;
  static constexpr size_t kBaseLengthClass1 = 16;  // one trailing byte after the mode bytes
  static constexpr size_t kSize = kMaxZoneRecordLength;
  static constexpr uint8_t kFollowsModeSelector = 0xFF;
  static constexpr uint8_t kUserPriorityMode = 0x80;

  // Bits of the flags bytes: A bit 0 lets the operator switch scan on in
  // this zone; B bits 0, 1-2 and 4 let the front panel program the scan
  // list, the priorities and the mode list.
  static constexpr uint8_t kOperatorScan = 0x01;
  static constexpr uint8_t kScanListProgrammable = 0x01;
  static constexpr uint8_t kPrioritiesProgrammable = 0x06;
  static constexpr uint8_t kModeListProgrammable = 0x10;
  // Locking the priorities out clears bit 3 with bits 1 and 2, as the zone
  // page always has; letting them in sets bits 1 and 2 only.
  static constexpr uint8_t kPrioritiesLockedOut = 0x0E;

  // Bits of a mode byte.
  static constexpr uint8_t kInZone = 0x80;
  static constexpr uint8_t kExplicitScanType = 0x40;
  static constexpr uint8_t kKeptBit = 0x20;
  static constexpr uint8_t kScanTypeMask = 0x1F;

  std::array<uint8_t, kSize> bytes{};

  // m from 1 to 128 (the trailing byte of a class-1 record with n modes is
  // modeByte(n + 1)).
  uint8_t modeByte(int m) const { return bytes[kModeBytes + m - 1]; }
  uint8_t& modeByte(int m) { return bytes[kModeBytes + m - 1]; }
  bool hasMode(int m) const { return (modeByte(m) & kInZone) != 0; }
  uint8_t scanTypeCode(int m) const { return modeByte(m) & kScanTypeMask; }
  Name name() const { return nameAt(bytes.data() + kName); }
  void setName(const Name& n) { putName(bytes.data() + kName, n); }

  // What the front panel may program in this zone, and whether the operator
  // may switch scan on here. The priorities count as programmable while
  // either of their bits is set.
  bool modeListProgrammable() const { return (bytes[kFlagsB] & kModeListProgrammable) != 0; }
  bool scanListProgrammable() const { return (bytes[kFlagsB] & kScanListProgrammable) != 0; }
  bool prioritiesProgrammable() const { return (bytes[kFlagsB] & kPrioritiesProgrammable) != 0; }
  bool operatorScan() const { return (bytes[kFlagsA] & kOperatorScan) != 0; }
  void setModeListProgrammable(bool on) { setFlags(kFlagsB, kModeListProgrammable, on); }
  void setScanListProgrammable(bool on) { setFlags(kFlagsB, kScanListProgrammable, on); }
  void setPrioritiesProgrammable(bool on) {
    if (on)
      setFlags(kFlagsB, kPrioritiesProgrammable, true);
    else
      setFlags(kFlagsB, kPrioritiesLockedOut, false);
  }
  void setOperatorScan(bool on) { setFlags(kFlagsA, kOperatorScan, on); }

 private:
  void setFlags(size_t at, uint8_t mask, bool on) {
    bytes[at] = static_cast<uint8_t>(on ? bytes[at] | mask : bytes[at] & ~mask);
  }
};
// clang-format on

}  // namespace qtr
