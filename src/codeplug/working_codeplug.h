#pragma once
// The decoded editing state of the codeplug. Every mode, zone and list
// entry has its own slot, and every mode holds its code pair and tone in
// full instead of an index into a shared table. The counts that go with the
// tables are the bytes of the internal image (InternalMap). Slots beyond
// the counts hold no meaning.
//
// The arrays are indexed from 0; the accessors take the 1-based numbers the
// technician sees (mode 1, zone A = 1, entry 1).
#include <array>
#include <cstdint>

#include "base/message.h"
#include "codeplug/image.h"
#include "codeplug/option_set.h"
#include "codeplug/records.h"

namespace qtr {

struct WorkingCodeplug {
  std::array<uint8_t, ExternalHeader::kLength> header{};
  // Offsets of the blocks in the external image (radio address - 0x4000).
  uint16_t modeBlock = 0;
  uint16_t codeBlock = 0;
  uint16_t toneBlock = 0;
  uint16_t zoneBlock = 0;
  uint8_t modeRecordLength = 0;  // 19 or 23
  uint8_t zoneRecordLength = 0;  // base length plus number of modes

  std::array<ModeEntry, kMaxModes> modes{};
  std::array<CodePair, kMaxModes> modeCodes{};  // 00 00 00 00 = none
  // In the dual-singletone layout tones 1 and 2 hold the dual pair.
  std::array<ToneEntry, kMaxModes> modeTones{};
  std::array<CodePair, kMaxSelectable> selectableCodes{};
  std::array<Name, kMaxSelectable> selectableCodeNames{};
  std::array<ToneEntry, kMaxSelectable> selectableTones{};
  std::array<Name, kMaxSelectable> selectableToneNames{};
  std::array<ZoneEntry, kMaxZones> zones{};
  std::array<double, kMaxModes> rxFrequencies{};  // MHz, 0.0 = blank

  ModeEntry& mode(int m) { return modes[m - 1]; }
  const ModeEntry& mode(int m) const { return modes[m - 1]; }
  CodePair& modeCode(int m) { return modeCodes[m - 1]; }
  const CodePair& modeCode(int m) const { return modeCodes[m - 1]; }
  ToneEntry& modeTone(int m) { return modeTones[m - 1]; }
  const ToneEntry& modeTone(int m) const { return modeTones[m - 1]; }
  ZoneEntry& zone(int z) { return zones[z - 1]; }
  const ZoneEntry& zone(int z) const { return zones[z - 1]; }
  double& rxFrequency(int m) { return rxFrequencies[m - 1]; }
  double rxFrequency(int m) const { return rxFrequencies[m - 1]; }
};

// The counts held in the internal image.
struct CodeplugCounts {
  int modes = 0;             // InternalMap::kModeCount
  int zones = 0;             // kZoneCount
  int codeTable = 0;         // kCodeTableCount
  int selectableCodes = 0;   // kSelectableCodeCount
  int toneTable = 0;         // kToneTableCount
  int selectableTones = 0;   // kSelectableToneCount
  int modeRecordLength = 0;  // kModeRecordLength
  int zoneRecordLength = 0;  // kZoneRecordLength
};
CodeplugCounts countsOf(const CodeplugImage& image);
// The modes and zones in use: the counts of the image, never beyond what
// the working copy holds (an image that a failed read left may hold
// anything).
int modesInUse(const CodeplugImage& image);
int zonesInUse(const CodeplugImage& image);
// The selectable CT/DCS and singletone lists: the entries in use, never
// beyond the slots of the working copy, and the count written back.
enum class SelectableList { codes, tones };
int selectableInUse(const CodeplugImage& image, SelectableList list);
void setSelectableCount(CodeplugImage& image, SelectableList list, int count);
inline bool dualToneLayout(const CodeplugImage& image) {
  return (image.internal[InternalMap::kOptionBits] & InternalMap::kDualToneLayoutBit) != 0;
}
// Both mode counts (offsets 0x0F and 0x08).
void setModeCount(CodeplugImage& image, int modes);

// An image whose counts the working copy cannot hold: more than 128 modes,
// 24 zones or 32 selectable entries, a zone record longer than 144 bytes,
// a mode record length other than 19 or 23, or more than 128 tones in the
// dual-singletone layout.
inline constexpr const char* kInvalidCounts = "Invalid counts in internal EEPROM.";
MaybeMessage checkImageCounts(const CodeplugImage& image);

// An image whose four blocks, at the addresses of the external header and
// of the lengths the counts give, do not all lie within the external EEPROM
// of the class. Decoding reads such an image all the same (what lies
// beyond reads as zero); checking an archive file refuses it.
inline constexpr const char* kBlocksBeyondEeprom =
    "Codeplug blocks lie beyond the external EEPROM.";
MaybeMessage checkBlocksWithinEeprom(const CodeplugImage& image, MemoryClass memoryClass);

// Fills the working copy from the images. Refuses (and changes nothing)
// when checkImageCounts does. Indexes and block addresses are used as they
// stand; whatever would lie beyond the 8192-byte buffer reads as zero.
MaybeMessage decodeImage(const CodeplugImage& image, WorkingCodeplug& working);

enum class NameKind : uint8_t { mode, zone, code, tone };
// "MODE 1", "ZONE A" ... "ZONE X", "CODE 32", "TONE 5", padded to 8.
Name defaultName(NameKind kind, int n);

// Appends mode m (the current number of modes plus 1, at most 128); the
// caller then sets the mode count to m. False and nothing changed when m is
// out of range.
bool addMode(WorkingCodeplug& working, const CodeplugImage& image, const OptionSet& options, int m);
// Removes mode m, the last mode; the caller then lowers the mode count.
bool removeLastMode(WorkingCodeplug& working, const CodeplugImage& image, int m);
// Zone z (1 to 24) gets its default record.
bool initZone(WorkingCodeplug& working, const CodeplugImage& image, const OptionSet& options,
              int z);
// Selectable entry n (1 to 32) gets its default content.
bool initSelectableCode(WorkingCodeplug& working, int n);
bool initSelectableTone(WorkingCodeplug& working, const OptionSet& options, int n);

}  // namespace qtr
