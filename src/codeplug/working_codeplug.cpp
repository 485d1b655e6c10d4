/*
 * Turns the raw images into the working copy and keeps that copy consistent while modes, zones and
 * list entries are added or removed. decodeImage checks the counts, takes the block addresses from
 * the external header, then resolves each mode's code and tone index into a full value of its own.
 * The counts stay in the internal image, so the editing functions read the zone and mode counts
 * from there and leave the mode count to their caller. A zone record carries one byte per mode,
 * which is why adding or removing a mode touches every zone in use.
 */
#include "codeplug/working_codeplug.h"

#include <algorithm>
#include <string>

#include "rules/scan_type.h"
#include "rules/synth_word.h"

namespace qtr {
namespace {

// Copies len bytes of the external buffer from offset; whatever lies beyond
// the buffer reads as zero.
void readExternal(const CodeplugImage& image, size_t offset, uint8_t* out, size_t len) {
  for (size_t i = 0; i < len; ++i) {
    const size_t at = offset + i;
    out[i] = at < kExternalBufferSize ? image.external[at] : 0;
  }
}

template <size_t N>
void readExternal(const CodeplugImage& image, size_t offset, std::array<uint8_t, N>& out) {
  readExternal(image, offset, out.data(), N);
}

void readName(const CodeplugImage& image, size_t offset, Name& name) {
  readExternal(image, offset, reinterpret_cast<uint8_t*>(name.data()), kNameLength);
}

// Turns a radio address from the header into a buffer offset: 0x4100 gives 0x0100. An address
// below 0x4000 wraps to 0xC000 or more, which is past the buffer, so readExternal returns zeros
// for it instead of reading before its start.
uint16_t blockOffset(const WorkingCodeplug& working, size_t headerOffset) {
  return static_cast<uint16_t>(readWord(working.header.data(), headerOffset) - kExternalBase);
}

}  // namespace

// Takes the count bytes as they stand, without the limits that modesInUse and zonesInUse apply.
// checkImageCounts depends on this, since a capped count would hide an excess.
CodeplugCounts countsOf(const CodeplugImage& image) {
  const auto& in = image.internal;
  CodeplugCounts c;
  c.modes = in[InternalMap::kModeCount];
  c.zones = in[InternalMap::kZoneCount];
  c.codeTable = in[InternalMap::kCodeTableCount];
  c.selectableCodes = in[InternalMap::kSelectableCodeCount];
  c.toneTable = in[InternalMap::kToneTableCount];
  c.selectableTones = in[InternalMap::kSelectableToneCount];
  c.modeRecordLength = in[InternalMap::kModeRecordLength];
  c.zoneRecordLength = in[InternalMap::kZoneRecordLength];
  return c;
}

int modesInUse(const CodeplugImage& image) {
  return std::min<int>(image.internal[InternalMap::kModeCount], kMaxModes);
}

int zonesInUse(const CodeplugImage& image) {
  return std::min<int>(image.internal[InternalMap::kZoneCount], kMaxZones);
}

namespace {
size_t selectableCountAt(SelectableList list) {
  return list == SelectableList::codes ? InternalMap::kSelectableCodeCount
                                       : InternalMap::kSelectableToneCount;
}
}  // namespace

int selectableInUse(const CodeplugImage& image, SelectableList list) {
  return std::min<int>(image.internal[selectableCountAt(list)], kMaxSelectable);
}

void setSelectableCount(CodeplugImage& image, SelectableList list, int count) {
  image.internal[selectableCountAt(list)] = static_cast<uint8_t>(count);
}

void setModeCount(CodeplugImage& image, int modes) {
  image.internal[InternalMap::kModeCount] = static_cast<uint8_t>(modes);
  image.internal[InternalMap::kModeCountCopy] = static_cast<uint8_t>(modes);
}

MaybeMessage checkImageCounts(const CodeplugImage& image) {
  const CodeplugCounts c = countsOf(image);
  const bool recordLengthKnown = c.modeRecordLength == static_cast<int>(ModeEntry::kLengthClass0) ||
                                 c.modeRecordLength == static_cast<int>(ModeEntry::kLengthClass1);
  // Each limit is the size of an array that decodeImage fills. The tone table is limited only in
  // the dual layout, where its entries go straight into the mode tone slots; otherwise it is
  // reached through an index or by the selectable count. The code table is reached in the same way
  // and needs no limit here.
  const bool fits = c.modes <= kMaxModes && c.zones <= kMaxZones &&
                    c.selectableCodes <= kMaxSelectable && c.selectableTones <= kMaxSelectable &&
                    c.zoneRecordLength <= kMaxZoneRecordLength && recordLengthKnown &&
                    !(dualToneLayout(image) && c.toneTable > kMaxModes);
  if (!fits) return errorMessage(kInvalidCounts);
  return std::nullopt;
}

MaybeMessage checkBlocksWithinEeprom(const CodeplugImage& image, MemoryClass memoryClass) {
  const CodeplugCounts c = countsOf(image);
  const bool dual = dualToneLayout(image);
  struct Block {
    size_t headerOffset;
    long length;
  };
  // Each length covers what decodeImage reads in sequence from that block. Names follow the code
  // and tone tables, but the dual layout has no tone names, so they add nothing there. With 16
  // modes of 19 bytes the mode block is 304 bytes long.
  const Block blocks[] = {
      {ExternalHeader::kModeBlock, long{c.modes} * c.modeRecordLength},
      {ExternalHeader::kCodeBlock, long{c.codeTable} * static_cast<long>(CodePair::kLength) +
                                       long{c.selectableCodes} * kNameLength},
      {ExternalHeader::kToneBlock, long{c.toneTable} * static_cast<long>(ToneEntry::kLength) +
                                       (dual ? 0 : long{c.selectableTones} * kNameLength)},
      {ExternalHeader::kZoneBlock, long{c.zones} * c.zoneRecordLength},
  };
  const long size = layoutOf(memoryClass).externalSize;
  for (const Block& b : blocks) {
    // An empty block is never read, so its address may hold anything.
    if (b.length == 0) continue;
    // Worked out in a signed long, unlike blockOffset, so that an address below the base shows up
    // as negative instead of wrapping.
    const long start = long{readWord(image.external.data(), b.headerOffset)} - kExternalBase;
    if (start < 0 || start + b.length > size) return Message{kBlocksBeyondEeprom, "", false};
  }
  return std::nullopt;
}

// The counts are checked before the first write, so a refusal leaves the previous working copy
// whole. After that, slots beyond the new counts may keep old content, except for the mode tones
// of the dual layout.
MaybeMessage decodeImage(const CodeplugImage& image, WorkingCodeplug& working) {
  if (MaybeMessage refused = checkImageCounts(image)) return refused;
  const CodeplugCounts c = countsOf(image);

  // The header has to be copied first, because blockOffset reads the addresses from the working
  // copy.
  std::copy_n(image.external.begin(), ExternalHeader::kLength, working.header.begin());
  working.codeBlock = blockOffset(working, ExternalHeader::kCodeBlock);
  working.toneBlock = blockOffset(working, ExternalHeader::kToneBlock);
  working.zoneBlock = blockOffset(working, ExternalHeader::kZoneBlock);
  working.modeBlock = blockOffset(working, ExternalHeader::kModeBlock);
  working.modeRecordLength = static_cast<uint8_t>(c.modeRecordLength);
  working.zoneRecordLength = static_cast<uint8_t>(c.zoneRecordLength);

  const size_t modeLength = working.modeRecordLength;
  for (int m = 1; m <= c.modes; ++m) {
    ModeEntry& mode = working.mode(m);
    // A record may be shorter than its slot, so the bytes past the record length are cleared of an
    // earlier codeplug.
    mode.bytes.fill(0);
    readExternal(image, working.modeBlock + (m - 1) * modeLength, mode.bytes.data(), modeLength);
    // The frequency is held beside the record, so whoever changes the receive word must update
    // both, as addMode does.
    working.rxFrequency(m) = decodeSynthWord(mode.rxWord(), Direction::receive);
  }

  const size_t codeBlock = working.codeBlock;
  // The selectable codes are the first entries of the same table that the modes index.
  for (int n = 1; n <= c.selectableCodes; ++n)
    readExternal(image, codeBlock + (n - 1) * CodePair::kLength,
                 working.selectableCodes[n - 1].bytes);
  for (int m = 1; m <= c.modes; ++m) {
    // The index counts from 1 and 0 means no code, so the pair is emptied before the test. Index 3
    // reads the pair 8 bytes into the block.
    const int i = working.mode(m).codeIndex();
    CodePair& pair = working.modeCode(m);
    pair = CodePair{};
    if (i != 0) readExternal(image, codeBlock + (i - 1) * CodePair::kLength, pair.bytes);
  }
  // Names start after the whole code table, not after its selectable part: with 10 pairs of 4
  // bytes, name 2 lies 40 + 8 = 48 bytes into the block.
  for (int n = 1; n <= c.selectableCodes; ++n)
    readName(image, codeBlock + c.codeTable * CodePair::kLength + (n - 1) * kNameLength,
             working.selectableCodeNames[n - 1]);

  const size_t toneBlock = working.toneBlock;
  // In this layout the tone table is not indexed by the modes: entry k goes to tone slot k as it
  // stands, and there is no selectable list to read.
  if (dualToneLayout(image)) {
    for (int k = 1; k <= c.toneTable; ++k)
      readExternal(image, toneBlock + (k - 1) * ToneEntry::kLength, working.modeTone(k).bytes);
    // The other tone slots hold nothing of this codeplug; cleared, so that
    // no tone of an earlier codeplug can reach a mode or the option set.
    for (int k = c.toneTable + 1; k <= kMaxModes; ++k) working.modeTone(k) = ToneEntry{};
  } else {
    for (int n = 1; n <= c.selectableTones; ++n)
      readExternal(image, toneBlock + (n - 1) * ToneEntry::kLength,
                   working.selectableTones[n - 1].bytes);
    for (int m = 1; m <= c.modes; ++m) {
      const int i = working.mode(m).toneIndex();
      ToneEntry& tone = working.modeTone(m);
      tone = ToneEntry{};
      if (i != 0) readExternal(image, toneBlock + (i - 1) * ToneEntry::kLength, tone.bytes);
    }
    for (int n = 1; n <= c.selectableTones; ++n)
      readName(image, toneBlock + c.toneTable * ToneEntry::kLength + (n - 1) * kNameLength,
               working.selectableToneNames[n - 1]);
  }

  const size_t zoneLength = working.zoneRecordLength;
  for (int z = 1; z <= c.zones; ++z) {
    ZoneEntry& zone = working.zone(z);
    zone.bytes.fill(0);
    readExternal(image, working.zoneBlock + (z - 1) * zoneLength, zone.bytes.data(), zoneLength);
  }
  return std::nullopt;
}

// The word is picked by the value of kind, so kWords must keep the order of NameKind. Zone 3 gives
// "ZONE C" and a zone number outside 1 to 26 gives "ZONE ?".
Name defaultName(NameKind kind, int n) {
  static constexpr const char* kWords[] = {"MODE", "ZONE", "CODE", "TONE"};
  std::string text = kWords[static_cast<int>(kind)];
  text += ' ';
  if (kind == NameKind::zone)
    text += (n >= 1 && n <= 26) ? static_cast<char>('A' + n - 1) : '?';
  else
    text += std::to_string(n);
  Name name;
  name.fill(' ');
  // "MODE 128" just fills the 8 characters; longer text would be cut.
  std::copy_n(text.begin(), std::min<size_t>(text.size(), kNameLength), name.begin());
  return name;
}

bool addMode(WorkingCodeplug& working, const CodeplugImage& image, const OptionSet& options,
             int m) {
  if (m < 1 || m > kMaxModes) return false;
  ModeEntry& mode = working.mode(m);
  mode.bytes.fill(0);
  mode.setRxWord(kBlankSynthWord);
  mode.setTxWord(kBlankSynthWord);
  working.rxFrequency(m) = 0.0;
  if (options.OPT16) mode.bytes[ModeEntry::kToneIndex] = ModeEntry::kOperatorSelectableTone;
  mode.bytes[ModeEntry::kTimerBusy] = timerUnitsFromSeconds(options.timeOutTimer);
  mode.bytes[ModeEntry::kFlags] = ModeEntry::kNewModeFlags;
  if (options.OPT13) mode.bytes[ModeEntry::kFlags] |= ModeEntry::kOperatorSelectableCode;
  mode.setName(defaultName(NameKind::mode, m));
  working.modeCode(m) = CodePair{};
  // With OPT17 or OPT18 the tone slot is left alone, because slots 1 and 2 may hold the dual pair
  // instead of tones of modes 1 and 2.
  if (!options.OPT17 && !options.OPT18) working.modeTone(m) = ToneEntry{};
  // Every zone record grows by the new mode's byte, so the shared length grows once, not once per
  // zone.
  working.zoneRecordLength = static_cast<uint8_t>(working.zoneRecordLength + 1);

  const int zones = zonesInUse(image);
  const uint8_t scanByte = !options.OPT09 ? 0 : (options.OPT13 ? 3 : 1);
  for (int z = 1; z <= zones; ++z) {
    ZoneEntry& zone = working.zone(z);
    // The old byte has to move before it is overwritten. Going from 4 to 5 modes, the byte at
    // place 5 goes to 6 and place 5 takes the scan byte.
    zone.modeByte(m + 1) = zone.modeByte(m);  // the class-1 trailing byte moves up
    zone.modeByte(m) = scanByte;
  }
  return true;
}

// Undoes what addMode did to the zones; the slot of the mode itself keeps its content, which has
// no meaning once the count is lowered.
bool removeLastMode(WorkingCodeplug& working, const CodeplugImage& image, int m) {
  if (m < 1 || m > kMaxModes) return false;
  if (working.zoneRecordLength > 0)
    working.zoneRecordLength = static_cast<uint8_t>(working.zoneRecordLength - 1);
  const int zones = zonesInUse(image);
  for (int z = 1; z <= zones; ++z) {
    ZoneEntry& zone = working.zone(z);
    zone.modeByte(m) = zone.modeByte(m + 1);  // the class-1 trailing byte moves down
    // A user priority byte names a mode only when its flag bit is set, so the flag is tested
    // before the number in the low 7 bits is compared.
    for (size_t at : {ZoneEntry::kUserPriority1, ZoneEntry::kUserPriority2})
      if ((zone.bytes[at] & ZoneEntry::kUserPriorityMode) != 0 && (zone.bytes[at] & 0x7F) == m)
        zone.bytes[at] = 0;
    // These bytes hold the plain mode number. A priority left on the removed mode would point at a
    // mode that no longer exists.
    for (size_t at : {ZoneEntry::kPriority1, ZoneEntry::kPriority2, ZoneEntry::kPriority3})
      if (zone.bytes[at] == m) zone.bytes[at] = 0;
  }
  return true;
}

bool initZone(WorkingCodeplug& working, const CodeplugImage& image, const OptionSet& options,
              int z) {
  if (z < 1 || z > kMaxZones) return false;
  ZoneEntry& zone = working.zone(z);
  zone.bytes.fill(0);
  uint8_t& a = zone.bytes[ZoneEntry::kFlagsA];
  uint8_t& b = zone.bytes[ZoneEntry::kFlagsB];
  // The order counts, since the later masks take away bits set before them. OPT09 and OPT11 make
  // 0x10 into 0x37, then OPT12 clears bit 5 and leaves 0x17; OPT01 clears the low five bits.
  b = 0x10;
  if (options.OPT09) {
    a |= 0x01;
    b |= 0x01;
  }
  if (options.OPT11) b |= 0x26;
  if (options.OPT10) zone.bytes[ZoneEntry::kPriority1] = ZoneEntry::kFollowsModeSelector;
  if (options.OPT12) b &= 0xDF;
  if (options.OPT01) b &= 0xE0;
  if (options.OPT31) a |= 0x08;
  // The no-hang-up bit is one setting for all zones, so a later zone takes it over from zone 1.
  a |= working.zone(1).bytes[ZoneEntry::kFlagsA] & 0x40;
  zone.setName(defaultName(NameKind::zone, z));
  const int modes = modesInUse(image);
  // Scan types come from each mode's record and code, so the modes must be filled in before the
  // zone is initialised.
  for (int m = 1; m <= modes; ++m)
    zone.modeByte(m) =
        options.OPT09 ? scanTypeCode(defaultScanType(working.mode(m), working.modeCode(m))) : 0;
  return true;
}

bool initSelectableCode(WorkingCodeplug& working, int n) {
  if (n < 1 || n > kMaxSelectable) return false;
  working.selectableCodes[n - 1] = CodePair{};
  working.selectableCodeNames[n - 1] = defaultName(NameKind::code, n);
  return true;
}

bool initSelectableTone(WorkingCodeplug& working, const OptionSet& options, int n) {
  if (n < 1 || n > kMaxSelectable) return false;
  ToneEntry& tone = working.selectableTones[n - 1];
  tone.bytes[0] = 0;
  tone.bytes[1] = 0;
  // The duration comes from the options, so a later change of that option does not reach an entry
  // made here.
  tone.setDuration(durationUnitsFromMs(options.singletoneDuration));
  working.selectableToneNames[n - 1] = defaultName(NameKind::tone, n);
  return true;
}

}  // namespace qtr
