#pragma once
// The one current codeplug of the run and everything kept beside it.
#include <array>
#include <cstdint>
#include <string>

#include "base/message.h"
#include "codeplug/image.h"
#include "codeplug/model_table.h"
#include "codeplug/option_set.h"
#include "codeplug/working_codeplug.h"
#include "rules/tune_up.h"

namespace qtr {

// What the radio on the bus says it is, read at the start of every read or
// program of a radio.
struct RadioIdentification {
  uint8_t identByte = 0;  // band, synthesizer and frequency range
  std::array<char, kRadioSoftwareTextLength + 1> softwareText{};  // and a terminator
  std::array<uint16_t, 3> version{};  // first, second, third (codeplug revision word)
};

struct CodeplugSession {
  bool haveCodeplug = false;
  std::string archiveName;  // current archive file name, "" when none
  CodeplugImage image;
  MemoryClass memoryClass = MemoryClass::class0;
  WorkingCodeplug working;
  OptionSet options;
  TuneUpSet tuneUp;          // recomputed from the receive frequencies (computeTuneUp)
  LastTunedSet lastTuned;    // as computed after the last read, get or creation
  OptionSet optionSnapshot;  // taken when the OPTIONS screen is entered
  ModelSelection model;
  // Set by finishEditing when the encoded image cannot be saved or
  // programmed as it stands (too large for the EEPROM, a tone index beyond
  // 127); empty otherwise. Saving and programming refuse with it.
  MaybeMessage imageProblem;
  RadioIdentification radio;
};

}  // namespace qtr
