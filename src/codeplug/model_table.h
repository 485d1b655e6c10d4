#pragma once
// The twelve radio models of the family and the four frequency ranges, and
// how the model and range of a codeplug are recognised from its image.
#include <array>
#include <cstdint>
#include <string_view>

#include "codeplug/image.h"
#include "rules/frequency.h"

namespace qtr {

enum class Band : uint8_t { vhf, uhf };
enum class Mount : uint8_t { dash, trunk };

struct RadioModel {
  std::string_view modelNumber;  // shown exactly so
  std::string_view description;  // leading and doubled spaces kept
  Band band;
  Mount mount;
  bool digital;
  MemoryClass memoryClass;
  uint8_t modelCode;  // high nibble of the model and range byte
};

// Row n of the table is model number n (1 to 12).
inline constexpr std::array<RadioModel, 12> ModelTable{{
    {"QTR-DVS056-A00", " 56 MODE,  8 ZONE VHF DASH MOUNT", Band::vhf, Mount::dash, false,
     MemoryClass::class0, 0x10},
    {"QTR-DVS128-A00", "128 MODE, 24 ZONE VHF DASH MOUNT", Band::vhf, Mount::dash, false,
     MemoryClass::class1, 0x10},
    {"QTR-DUS056-A00", " 56 MODE,  8 ZONE UHF DASH MOUNT", Band::uhf, Mount::dash, false,
     MemoryClass::class0, 0x20},
    {"QTR-DUS128-A00", "128 MODE, 24 ZONE UHF DASH MOUNT", Band::uhf, Mount::dash, false,
     MemoryClass::class1, 0x20},
    {"QTR-DVX128-A00", "128 MODE, 24 ZONE VHF DASH MOUNT DIGITAL", Band::vhf, Mount::dash, true,
     MemoryClass::class1, 0x10},
    {"QTR-DUX128-A00", "128 MODE, 24 ZONE UHF DASH MOUNT DIGITAL", Band::uhf, Mount::dash, true,
     MemoryClass::class1, 0x20},
    {"QTR-TVS056-A00", " 56 MODE,  8 ZONE VHF TRUNK MOUNT", Band::vhf, Mount::trunk, false,
     MemoryClass::class0, 0x90},
    {"QTR-TVS128-A00", "128 MODE, 24 ZONE VHF TRUNK MOUNT", Band::vhf, Mount::trunk, false,
     MemoryClass::class1, 0x90},
    {"QTR-TUS056-A00", " 56 MODE,  8 ZONE UHF TRUNK MOUNT", Band::uhf, Mount::trunk, false,
     MemoryClass::class0, 0xA0},
    {"QTR-TUS128-A00", "128 MODE, 24 ZONE UHF TRUNK MOUNT", Band::uhf, Mount::trunk, false,
     MemoryClass::class1, 0xA0},
    {"QTR-TVX128-A00", "128 MODE, 24 ZONE VHF TRUNK MOUNT DIGITAL", Band::vhf, Mount::trunk, true,
     MemoryClass::class1, 0x90},
    {"QTR-TUX128-A00", "128 MODE, 24 ZONE UHF TRUNK MOUNT DIGITAL", Band::uhf, Mount::trunk, true,
     MemoryClass::class1, 0xA0},
}};

// Band bits 5-4 and range bits 2-0 of the model and range byte and of the
// radio identification byte: the bits that must agree between the two.
inline constexpr uint8_t kBandRangeMask = 0x77;
// Bit 3 of the radio identification byte: the radio has the fast lock
// synthesizer (its codeplug needs OPT04 or OPT11), clear for standard lock.
inline constexpr uint8_t kFastLockIdentBit = 0x08;

struct FrequencyRangeRow {
  std::string_view text;  // shown exactly so
  Band band;
  uint8_t rangeCode;  // bits 2-0 of the model and range byte
  uint8_t rangeKey;   // the model and range byte masked with 0x77
};

// Row n is frequency range n (1 to 4), named as the frequency rules name it.
inline constexpr std::array<FrequencyRangeRow, 4> RangeTable{{
    {kFrequencyRanges[0].text, Band::vhf, 1, 0x11},
    {kFrequencyRanges[1].text, Band::vhf, 2, 0x12},
    {kFrequencyRanges[2].text, Band::uhf, 1, 0x21},
    {kFrequencyRanges[3].text, Band::uhf, 3, 0x23},
}};

// The model selection and range value meaning "the image holds one the
// table does not know".
inline constexpr int kInvalidSelection = 99;
inline constexpr std::string_view kInvalidModelText = "INVALID       ";  // 14 wide
inline constexpr std::string_view kInvalidRangeText = "INVALID    ";     // 11 wide

// Which model and range the current codeplug is: 0 = not chosen, 1 to 12
// (1 to 4) = a row of the tables, 99 = unknown. Digital is the model's
// digital flag as the codeplug holds it.
struct ModelSelection {
  int model = 0;
  int range = 0;
  bool digital = false;
};

// The row of a model or range number; nothing for 0, 99 or anything else.
const RadioModel* findModel(int model);
const FrequencyRangeRow* findRange(int range);

// "" for no model, "INVALID       " for an unknown one, else the model
// number text of the table; likewise for the range.
std::string_view modelNumberText(int model);
std::string_view rangeText(int range);

// The range (1 to 4) of a model and range byte, or of a radio
// identification byte, which holds the band and range bits alike;
// kInvalidSelection when the table has none for it.
int rangeOfModelRangeByte(uint8_t modelRangeByte);

// True when range r (1 to 4) belongs to the band of model m (1 to 12).
bool rangeFitsModel(int model, int range);

// Model number, range and digital flag from the image and the memory class.
ModelSelection identifyModel(const CodeplugImage& image, MemoryClass memoryClass);

// Model and range back to "not chosen".
void resetModelSelection(ModelSelection& selection);

}  // namespace qtr
