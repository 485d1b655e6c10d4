#include "codeplug/create_codeplug.h"

#include <algorithm>

#include "codeplug/model_table.h"
#include "codeplug/options.h"
#include "codeplug/post_load.h"
#include "codeplug/session.h"
#include "codeplug/templates.h"
#include "rules/synth_word.h"

namespace qtr {
namespace {

Message errorLine(const char* text) {
  return errorMessage(text);
}

// The fixed non-zero bytes of a new internal image; the size word, model,
// range, counts, record lengths and revision word are written beside them.
struct InternalDefault {
  uint8_t offset;
  uint8_t value;
};
constexpr InternalDefault kInternalDefaults[] = {
    {0x05, 0xA0}, {0x06, 0x0C}, {0x07, 0x01}, {0x0A, 0x19}, {0x0B, 0x04}, {0x0C, 0x1F},
    {0x0D, 0x14}, {0x0E, 0x01}, {0x10, 0x80}, {0x11, 0x07}, {0x14, 0xC0}, {0x15, 0xA0},
    {0x1F, 0x02}, {0x28, 0xC0}, {0x2B, 0x0C}, {0x2C, 0x59}, {0x2D, 0x0A}, {0x80, 0x28},
    {0x81, 0x32}, {0x82, 0x3D}, {0x83, 0x96}, {0x84, 0x28}, {0x85, 0x1B}, {0x86, 0x03},
    {0x87, 0x01}, {0x88, 0xC2}, {0x8A, 0x3F}, {0x8B, 0x03}, {0x8C, 0xD0}, {0x8D, 0x01},
    {0x8E, 0xF4}, {0x8F, 0x00}, {0x90, 0x7D}, {0x91, 0x01}, {0x92, 0xF4}, {0x9C, 0x40},
    {0x9E, 0x07}, {0xA1, 0x31},
};

// ControlAssignmentTable of a new codeplug: the template row of slots 1 to 29.
constexpr int kNewControlRows[InternalMap::kControlSlots] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,               // slots 1-9
    0,                                               // slot 10
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,  // slots 11-22
    0,  0,  0,  0,  0,                               // slots 23-27
    22,                                              // slot 28
    0,                                               // slot 29
};

void createCodeplug(CodeplugSession& s, const RadioModel& model) {
  const LayoutConstants& layout = layoutOf(model.memoryClass);
  // A new codeplug starts from empty images, whatever was there before.
  s.image.internal.fill(0);
  s.image.external.fill(0);
  s.memoryClass = model.memoryClass;

  auto& in = s.image.internal;
  writeWord(in.data(), InternalMap::kSizeWord, kInternalSizeValue);
  for (const InternalDefault& d : kInternalDefaults) in[d.offset] = d.value;
  in[InternalMap::kModeRecordLength] = layout.modeRecordLength;
  in[InternalMap::kZoneRecordLength] = static_cast<uint8_t>(layout.zoneBaseLength + 1);
  writeWord(in.data(), InternalMap::kRevisionWord, kNewCodeplugRevision);

  for (int slot = 1; slot <= InternalMap::kControlSlots; ++slot)
    assignControlSlot(s.image, kNewControlRows[slot - 1], slot);
  for (int row : {1, 2, 3}) addFeature(s.image, row);

  WorkingCodeplug& w = s.working;
  w.header.fill(0);
  writeWord(w.header.data(), ExternalHeader::kSizeWord, layout.externalSizeWord);
  writeWord(w.header.data(), ExternalHeader::kFeatureListAddress,
            ExternalHeader::kFeatureListRadioAddress);
  writeWord(w.header.data(), ExternalHeader::kControlTableAddress,
            ExternalHeader::kControlTableRadioAddress);
  w.modeRecordLength = layout.modeRecordLength;
  w.zoneRecordLength = layout.zoneBaseLength;
  s.haveCodeplug = true;

  for (int z = 1; z <= layout.maxZones; ++z) initZone(w, s.image, s.options, z);
  in[InternalMap::kZoneCount] = layout.maxZones;
  addMode(w, s.image, s.options, 1);
  setModeCount(s.image, 1);
}

// The VCO range bits of both synthesizer words of every mode for the new
// range; blank words stay blank.
void recodeVcoBits(CodeplugSession& s, FrequencyRange range) {
  constexpr uint8_t kKept = 0x3B;  // all of byte 0 but bits 7, 6 and 2
  const int n = modesInUse(s.image);
  for (int m = 1; m <= n; ++m) {
    ModeEntry& mode = s.working.mode(m);
    uint8_t& rx0 = mode.bytes[ModeEntry::kRxWord];
    uint8_t& tx0 = mode.bytes[ModeEntry::kTxWord];
    const double rx = decodeSynthWord(mode.rxWord(), Direction::receive);
    if (rx != 0.0)
      rx0 = static_cast<uint8_t>(
          (rx0 & kKept) | vcoRangeCode(rx - kIntermediateFrequency, Direction::receive, range));
    const double tx = decodeSynthWord(mode.txWord(), Direction::transmit);
    if (tx != 0.0)
      tx0 = static_cast<uint8_t>((tx0 & kKept) | vcoRangeCode(tx, Direction::transmit, range));
  }
}

}  // namespace

CreateOutcome createOrChange(CodeplugSession& s, int entryModel, int entryRange) {
  CreateOutcome outcome;
  ModelSelection& sel = s.model;
  auto refuse = [&](const char* text, bool retry) {
    outcome.message = errorLine(text);
    outcome.retry = retry;
    return outcome;
  };

  if (!s.haveCodeplug) {
    if (sel.model == 0) return refuse(kModelNotEntered, false);
    if (sel.range == 0) return refuse(kRangeNotEntered, false);
    const RadioModel* model = findModel(sel.model);
    // Only a model of the table, with a range of its band, can be made.
    if (model == nullptr) return refuse(kModelNotEntered, false);
    if (!rangeFitsModel(sel.model, sel.range)) return refuse(kRangeNotEntered, false);
    createCodeplug(s, *model);
    outcome.created = true;
    // A codeplug that did not exist had no model or range to keep.
    entryModel = 0;
    entryRange = 0;
  } else {
    // An existing codeplug keeps its model: choosing another one is refused
    // whether or not a range was chosen with it (choosing a model clears
    // the range). Without a range the selection goes back to the
    // codeplug's, so that it keeps describing the codeplug.
    if (sel.model != entryModel && entryModel != 0) {
      sel.model = entryModel;
      sel.range = entryRange;
      return refuse(kModelChangeRefused, true);
    }
    if (sel.model == 0 || sel.range == 0) {
      const char* text = sel.model == 0 ? kModelNotEntered : kRangeNotEntered;
      sel.model = entryModel;
      sel.range = entryRange;
      return refuse(text, false);
    }
  }

  auto& in = s.image.internal;
  if (sel.model != entryModel) {
    const RadioModel* model = findModel(sel.model);
    if (model == nullptr) {  // nothing to write for a model the table does not know
      sel.model = entryModel;
      sel.range = entryRange;
      return refuse(kModelChangeRefused, true);
    }
    uint8_t& modelRange = in[InternalMap::kModelRange];
    modelRange = static_cast<uint8_t>(model->modelCode | (modelRange & 0x0F));
    sel.digital = model->digital;
    uint8_t& digital = in[InternalMap::kDigitalEncryption];
    digital = static_cast<uint8_t>(model->digital ? (digital | 0x80) : (digital & 0x7F));
  }

  if (sel.range != entryRange) {
    const FrequencyRangeRow* range = findRange(sel.range);
    const bool otherBand = findModel(sel.model) != nullptr && !rangeFitsModel(sel.model, sel.range);
    if (entryRange > 2 || range == nullptr || otherBand) {
      sel.range = entryRange;
      return refuse(kRangeChangeRefused, true);
    }
    recodeVcoBits(s, static_cast<FrequencyRange>(sel.range));
    uint8_t& modelRange = in[InternalMap::kModelRange];
    modelRange = static_cast<uint8_t>((modelRange & 0xF8) | range->rangeCode);
  }

  if (outcome.created)
    derivePostLoad(s);
  else
    deriveFromImage(s);
  return outcome;
}

}  // namespace qtr
