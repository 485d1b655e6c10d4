#include "codeplug/encode.h"

#include <algorithm>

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
  uint8_t get(size_t offset) const { return offset < kExternalBufferSize ? image.external[offset] : 0; }
  void set(size_t offset, uint8_t value) { put(offset, &value, 1); }
};

Message problem(const char* text) { return errorMessage(text); }

}  // namespace

MaybeMessage encodeImage(CodeplugImage& image, const WorkingCodeplug& working,
                         MemoryClass memoryClass) {
  // The counts must fit the working copy: they come from the internal
  // image, which the screens and the option changes edit in place.
  const CodeplugCounts c = countsOf(image);
  const int n = c.modes;
  const size_t L = working.modeRecordLength;
  const int S = c.selectableCodes;
  const int V = c.selectableTones;
  const int Z = c.zones;
  const size_t R = working.zoneRecordLength;
  if (n > kMaxModes || S > kMaxSelectable || V > kMaxSelectable || Z > kMaxZones ||
      R > ZoneEntry::kSize || (L != ModeEntry::kLengthClass0 && L != ModeEntry::kLengthClass1))
    return problem(kInvalidCounts);

  ExternalWriter out{image};
  bool toneIndexTooLarge = false;

  const size_t modeBlock = ExternalHeader::kLength;
  for (int m = 1; m <= n; ++m) out.put(modeBlock + (m - 1) * L, working.mode(m).bytes.data(), L);
  auto modeByte = [&](int m, size_t field) { return modeBlock + (m - 1) * L + field; };

  const size_t codeBlock = modeBlock + n * L;
  for (int k = 1; k <= S; ++k)
    out.put(codeBlock + (k - 1) * CodePair::kLength, working.selectableCodes[k - 1].bytes.data(),
            CodePair::kLength);
  // The code table as written so far, to search for equal pairs.
  std::array<CodePair, kMaxSelectable + kMaxModes> codes{};
  std::copy_n(working.selectableCodes.begin(), S, codes.begin());
  int T = S;
  for (int m = 1; m <= n; ++m) {
    const CodePair& pair = working.modeCode(m);
    uint8_t index = 0;
    if (!pair.isNone()) {
      const auto found = std::find(codes.begin(), codes.begin() + T, pair);
      if (found != codes.begin() + T) {
        index = static_cast<uint8_t>(found - codes.begin() + 1);
      } else {
        codes[T] = pair;
        ++T;
        out.put(codeBlock + (T - 1) * CodePair::kLength, pair.bytes.data(), CodePair::kLength);
        index = static_cast<uint8_t>(T);
      }
    }
    out.set(modeByte(m, ModeEntry::kCodeIndex), index);
  }
  image.internal[InternalMap::kCodeTableCount] = static_cast<uint8_t>(T);
  for (int k = 1; k <= S; ++k)
    out.putName(codeBlock + T * CodePair::kLength + (k - 1) * kNameLength,
                working.selectableCodeNames[k - 1]);

  const size_t toneBlock = codeBlock + T * CodePair::kLength + S * kNameLength;
  int U = 0;
  if (dualToneLayout(image)) {
    // The layout holds no names; the zone block still follows the length
    // the counts give the tone block (V is 0 in a codeplug of this program).
    U = 2;
    for (int k = 1; k <= 2; ++k)
      out.put(toneBlock + (k - 1) * ToneEntry::kLength, working.modeTone(k).bytes.data(),
              ToneEntry::kLength);
  } else {
    for (int k = 1; k <= V; ++k)
      out.put(toneBlock + (k - 1) * ToneEntry::kLength,
              working.selectableTones[k - 1].bytes.data(), ToneEntry::kLength);
    std::array<ToneEntry, kMaxSelectable + kMaxModes> tones{};
    std::copy_n(working.selectableTones.begin(), V, tones.begin());
    U = V;
    for (int m = 1; m <= n; ++m) {
      const ToneEntry& tone = working.modeTone(m);
      const uint8_t selectableBit =
          out.get(modeByte(m, ModeEntry::kToneIndex)) & ModeEntry::kOperatorSelectableTone;
      int index = 0;
      if (!tone.isEmpty()) {
        const auto found = std::find(tones.begin(), tones.begin() + U, tone);
        if (found != tones.begin() + U) {
          index = static_cast<int>(found - tones.begin() + 1);
        } else {
          tones[U] = tone;
          ++U;
          out.put(toneBlock + (U - 1) * ToneEntry::kLength, tone.bytes.data(), ToneEntry::kLength);
          index = U;
        }
      }
      // A mode can refer to the first 127 entries only.
      if (index > ModeEntry::kToneIndexMask) {
        toneIndexTooLarge = true;
        index = 0;
      }
      out.set(modeByte(m, ModeEntry::kToneIndex), static_cast<uint8_t>(selectableBit | index));
    }
    for (int k = 1; k <= V; ++k)
      out.putName(toneBlock + U * ToneEntry::kLength + (k - 1) * kNameLength,
                  working.selectableToneNames[k - 1]);
  }
  image.internal[InternalMap::kToneTableCount] = static_cast<uint8_t>(U);

  const size_t zoneBlock = toneBlock + U * ToneEntry::kLength + V * kNameLength;
  for (int z = 1; z <= Z; ++z) out.put(zoneBlock + (z - 1) * R, working.zone(z).bytes.data(), R);
  const size_t end = zoneBlock + Z * R;

  std::array<uint8_t, ExternalHeader::kLength> header = working.header;
  writeWord(header.data(), ExternalHeader::kCodeBlock, static_cast<uint16_t>(codeBlock + kExternalBase));
  writeWord(header.data(), ExternalHeader::kToneBlock, static_cast<uint16_t>(toneBlock + kExternalBase));
  writeWord(header.data(), ExternalHeader::kZoneBlock, static_cast<uint16_t>(zoneBlock + kExternalBase));
  writeWord(header.data(), ExternalHeader::kModeBlock, static_cast<uint16_t>(modeBlock + kExternalBase));
  std::copy(header.begin(), header.end(), image.external.begin());

  image.internal[InternalMap::kModeRecordLength] = static_cast<uint8_t>(L);
  image.internal[InternalMap::kZoneRecordLength] = static_cast<uint8_t>(R);

  if (out.overflow || end > layoutOf(memoryClass).externalSize) return problem(kCodeplugTooLarge);
  if (toneIndexTooLarge) return problem(kTooManyTones);
  return std::nullopt;
}

void zoneFixUp(WorkingCodeplug& working, const CodeplugImage& image) {
  const CodeplugCounts c = countsOf(image);
  const int zones = std::min(c.zones, kMaxZones);
  const int modes = std::min(c.modes, kMaxModes);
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
