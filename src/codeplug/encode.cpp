#include "codeplug/encode.h"

#include <algorithm>
#include <span>

#include "codeplug/options.h"
#include "codeplug/session.h"

namespace qtr {
namespace {

// Writes into the external buffer; bytes that would fall beyond it are
// dropped and remembered.
struct ExternalWriter {
  CodeplugImage& image;
  bool overflow = false;

  void put(size_t offset, const uint8_t* bytes, size_t len) {
    for (size_t i = 0; i < len; ++i) {
      const size_t at = offset + i;
      if (at < kExternalBufferSize)
        image.external[at] = bytes[i];
      else
        overflow = true;
    }
  }
  void putName(size_t offset, const Name& name) {
    put(offset, reinterpret_cast<const uint8_t*>(name.data()), kNameLength);
  }
  uint8_t get(size_t offset) const {
    return offset < kExternalBufferSize ? image.external[offset] : 0;
  }
  void set(size_t offset, uint8_t value) { put(offset, &value, 1); }
};

Message problem(const char* text) {
  return errorMessage(text);
}

// The mode records as they lie in the mode block.
struct ModeRecords {
  size_t block;
  size_t length;
  size_t at(int m, size_t field) const { return block + (m - 1) * length + field; }
  size_t end(int modes) const { return block + modes * length; }
};

// A table of code pairs or tones as it is written into its block: the
// selectable entries first, then every mode's own entry that no entry
// before it equals. Indexes count from 1.
template <typename Entry>
struct SharedTable {
  ExternalWriter& out;
  size_t block;
  std::array<Entry, kMaxSelectable + kMaxModes> entries{};
  int count = 0;

  void append(const Entry& entry) {
    out.put(block + count * Entry::kLength, entry.bytes.data(), Entry::kLength);
    entries[static_cast<size_t>(count++)] = entry;
  }
  // The index of the entry equal to `entry`, appended when there is none.
  int findOrAppend(const Entry& entry) {
    const auto end = entries.begin() + count;
    const auto found = std::find(entries.begin(), end, entry);
    if (found != end) return static_cast<int>(found - entries.begin()) + 1;
    append(entry);
    return count;
  }
  // Where the names of the selectable entries begin, after the table.
  size_t namesAt() const { return block + count * Entry::kLength; }
};

void writeNames(ExternalWriter& out, size_t at, std::span<const Name> names) {
  for (const Name& name : names) {
    out.putName(at, name);
    at += kNameLength;
  }
}

void writeModeBlock(ExternalWriter& out, const WorkingCodeplug& working, const ModeRecords& modes,
                    int n) {
  for (int m = 1; m <= n; ++m) out.put(modes.at(m, 0), working.mode(m).bytes.data(), modes.length);
}

// The code table and the names of the selectable codes; every mode gets
// the index of its pair (0 for carrier squelch). Returns the table length.
int writeCodeBlock(ExternalWriter& out, const WorkingCodeplug& working, const ModeRecords& modes,
                   int n, int selectable, size_t block) {
  SharedTable<CodePair> table{out, block};
  for (int k = 1; k <= selectable; ++k) table.append(working.selectableCodes[k - 1]);
  for (int m = 1; m <= n; ++m) {
    const CodePair& pair = working.modeCode(m);
    const int index = pair.isNone() ? 0 : table.findOrAppend(pair);
    out.set(modes.at(m, ModeEntry::kCodeIndex), static_cast<uint8_t>(index));
  }
  writeNames(out, table.namesAt(),
             std::span(working.selectableCodeNames).first(static_cast<size_t>(selectable)));
  return table.count;
}

// The tone table and the names of the selectable tones; every mode gets the
// index of its tone (0 for none) beside its operator-selectable bit. A mode
// can refer to the first 127 entries only: a later one gets 0 and sets
// `indexTooLarge`. Returns the table length.
int writeToneBlock(ExternalWriter& out, const WorkingCodeplug& working, const ModeRecords& modes,
                   int n, int selectable, size_t block, bool& indexTooLarge) {
  SharedTable<ToneEntry> table{out, block};
  for (int k = 1; k <= selectable; ++k) table.append(working.selectableTones[k - 1]);
  for (int m = 1; m <= n; ++m) {
    const ToneEntry& tone = working.modeTone(m);
    const size_t indexByte = modes.at(m, ModeEntry::kToneIndex);
    const uint8_t selectableBit = out.get(indexByte) & ModeEntry::kOperatorSelectableTone;
    int index = tone.isEmpty() ? 0 : table.findOrAppend(tone);
    if (index > ModeEntry::kToneIndexMask) {
      indexTooLarge = true;
      index = 0;
    }
    out.set(indexByte, static_cast<uint8_t>(selectableBit | index));
  }
  writeNames(out, table.namesAt(),
             std::span(working.selectableToneNames).first(static_cast<size_t>(selectable)));
  return table.count;
}

// The dual-singletone layout: the dual pair and no names. Returns the table
// length, 2.
int writeDualToneBlock(ExternalWriter& out, const WorkingCodeplug& working, size_t block) {
  SharedTable<ToneEntry> table{out, block};
  for (int k = 1; k <= 2; ++k) table.append(working.modeTone(k));
  return table.count;
}

void writeZoneBlock(ExternalWriter& out, const WorkingCodeplug& working, int zones,
                    size_t recordLength, size_t block) {
  for (int z = 1; z <= zones; ++z)
    out.put(block + (z - 1) * recordLength, working.zone(z).bytes.data(), recordLength);
}

// The working copy's header with the radio addresses of the four blocks.
void writeHeader(CodeplugImage& image, const WorkingCodeplug& working, size_t modeBlock,
                 size_t codeBlock, size_t toneBlock, size_t zoneBlock) {
  std::array<uint8_t, ExternalHeader::kLength> header = working.header;
  auto address = [](size_t offset) { return static_cast<uint16_t>(offset + kExternalBase); };
  writeWord(header.data(), ExternalHeader::kCodeBlock, address(codeBlock));
  writeWord(header.data(), ExternalHeader::kToneBlock, address(toneBlock));
  writeWord(header.data(), ExternalHeader::kZoneBlock, address(zoneBlock));
  writeWord(header.data(), ExternalHeader::kModeBlock, address(modeBlock));
  std::copy(header.begin(), header.end(), image.external.begin());
}

}  // namespace

MaybeMessage encodeImage(CodeplugImage& image, const WorkingCodeplug& working,
                         MemoryClass memoryClass) {
  // The counts must fit the working copy: they come from the internal
  // image, which the screens and the option changes edit in place.
  const CodeplugCounts c = countsOf(image);
  const size_t L = working.modeRecordLength;
  const size_t R = working.zoneRecordLength;
  if (c.modes > kMaxModes || c.selectableCodes > kMaxSelectable ||
      c.selectableTones > kMaxSelectable || c.zones > kMaxZones || R > ZoneEntry::kSize ||
      (L != ModeEntry::kLengthClass0 && L != ModeEntry::kLengthClass1))
    return problem(kInvalidCounts);

  ExternalWriter out{image};
  const ModeRecords modes{ExternalHeader::kLength, L};
  writeModeBlock(out, working, modes, c.modes);

  const size_t codeBlock = modes.end(c.modes);
  const int codes = writeCodeBlock(out, working, modes, c.modes, c.selectableCodes, codeBlock);
  image.internal[InternalMap::kCodeTableCount] = static_cast<uint8_t>(codes);

  const size_t toneBlock = codeBlock + codes * CodePair::kLength + c.selectableCodes * kNameLength;
  bool toneIndexTooLarge = false;
  const int tones = dualToneLayout(image)
                        ? writeDualToneBlock(out, working, toneBlock)
                        : writeToneBlock(out, working, modes, c.modes, c.selectableTones, toneBlock,
                                         toneIndexTooLarge);
  image.internal[InternalMap::kToneTableCount] = static_cast<uint8_t>(tones);

  // In the dual-singletone layout too the zone block follows the length the
  // counts give the tone block (no selectable tones in a codeplug of this
  // program).
  const size_t zoneBlock = toneBlock + tones * ToneEntry::kLength + c.selectableTones * kNameLength;
  writeZoneBlock(out, working, c.zones, R, zoneBlock);
  const size_t end = zoneBlock + c.zones * R;

  writeHeader(image, working, modes.block, codeBlock, toneBlock, zoneBlock);
  image.internal[InternalMap::kModeRecordLength] = static_cast<uint8_t>(L);
  image.internal[InternalMap::kZoneRecordLength] = static_cast<uint8_t>(R);

  if (out.overflow || end > layoutOf(memoryClass).externalSize) return problem(kCodeplugTooLarge);
  if (toneIndexTooLarge) return problem(kTooManyTones);
  return std::nullopt;
}

void zoneFixUp(WorkingCodeplug& working, const CodeplugImage& image) {
  const int zones = zonesInUse(image);
  const int modes = modesInUse(image);
  for (int z = 1; z <= zones; ++z)
    for (int m = 1; m <= modes; ++m)
      if (working.zone(z).hasMode(m)) return;
  working.zone(1).modeByte(1) |= ZoneEntry::kInZone;
}

void finishEditing(CodeplugSession& session) {
  if (session.haveCodeplug) {
    zoneFixUp(session.working, session.image);
    session.image.external.fill(0);
    session.imageProblem = encodeImage(session.image, session.working, session.memoryClass);
  }
  deriveOptions(session);
}

}  // namespace qtr
