/*
 * Turns the model and range byte, the digital bit and the memory class of a codeplug into model
 * and range numbers, and those numbers into table rows and display text. The numbers start at 1,
 * which leaves 0 for "not chosen", and 99 marks a value the tables do not know. The two find
 * functions give nullptr for both, and the text functions and the band check build on that.
 */
#include "codeplug/model_table.h"

namespace qtr {
namespace {

constexpr uint8_t kDigitalBit = 0x80;     // bit 7 of the digital and encryption byte
constexpr uint8_t kModelCodeMask = 0xF0;  // the model code of the model and range byte

// The model number for a model code, by memory class and digital flag.
int modelFromCode(uint8_t code, MemoryClass memoryClass, bool digital) {
  struct Row {
    uint8_t code;
    int class0, class0Digital, class1, class1Digital;
  };
  // The two digital columns of a row are equal because the digital models exist only with class 1
  // memory: a digital 0x90 is model 11 for either class, a non-digital one is 7 or 8.
  static constexpr Row kRows[] = {
      {0x10, 1, 5, 2, 5}, {0x20, 3, 6, 4, 6}, {0x90, 7, 11, 8, 11}, {0xA0, 9, 12, 10, 12}};
  for (const Row& row : kRows) {
    if (row.code != code) continue;
    if (memoryClass == MemoryClass::class0) return digital ? row.class0Digital : row.class0;
    return digital ? row.class1Digital : row.class1;
  }
  return kInvalidSelection;
}

}  // namespace

const RadioModel* findModel(int model) {
  if (model < 1 || model > static_cast<int>(ModelTable.size())) return nullptr;
  return &ModelTable[static_cast<size_t>(model - 1)];
}

const FrequencyRangeRow* findRange(int range) {
  if (range < 1 || range > static_cast<int>(RangeTable.size())) return nullptr;
  return &RangeTable[static_cast<size_t>(range - 1)];
}

std::string_view modelNumberText(int model) {
  if (const RadioModel* row = findModel(model)) return row->modelNumber;
  return model == 0 ? std::string_view{} : kInvalidModelText;
}

std::string_view rangeText(int range) {
  if (const FrequencyRangeRow* row = findRange(range)) return row->text;
  return range == 0 ? std::string_view{} : kInvalidRangeText;
}

int rangeOfModelRangeByte(uint8_t modelRangeByte) {
  // The mask drops bit 7, which separates trunk from dash codes, and bit 3, so 0x91 and 0x11 both
  // give key 0x11 and range 1.
  const uint8_t key = modelRangeByte & kBandRangeMask;
  for (size_t i = 0; i < RangeTable.size(); ++i)
    if (RangeTable[i].rangeKey == key) return static_cast<int>(i + 1);
  return kInvalidSelection;
}

bool rangeFitsModel(int model, int range) {
  const RadioModel* m = findModel(model);
  const FrequencyRangeRow* r = findRange(range);
  return m != nullptr && r != nullptr && m->band == r->band;
}

ModelSelection identifyModel(const CodeplugImage& image, MemoryClass memoryClass) {
  ModelSelection selection;
  selection.digital = (image.internal[InternalMap::kDigitalEncryption] & kDigitalBit) != 0;
  const uint8_t modelRange = image.internal[InternalMap::kModelRange];
  selection.model = modelFromCode(modelRange & kModelCodeMask, memoryClass, selection.digital);
  selection.range = rangeOfModelRangeByte(modelRange);
  return selection;
}

void resetModelSelection(ModelSelection& selection) {
  selection.model = 0;
  selection.range = 0;
  selection.digital = false;
}

}  // namespace qtr
