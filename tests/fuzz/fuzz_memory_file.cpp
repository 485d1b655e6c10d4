// Arbitrary bytes as the radio simulator's memory file: a file it takes
// fills the radio's two EEPROMs; the memory it keeps is again a file it
// takes, with the same EEPROM contents, and one a GET reads as an archive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "codeplug/image.h"
#include "transfer/archive_format.h"
#include "transfer/radio_sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  const std::vector<uint8_t> file(data, data + size);
  RadioSimulator radio{RadioSimSetup{}};
  std::string why;
  if (!loadArchiveIntoRadio(radio, file, why)) {
    if (why.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (radio.external.size() != 2048 && radio.external.size() != 8192) __builtin_trap();

  const std::vector<uint8_t> kept = radioMemoryFile(radio);
  RadioSimulator again{RadioSimSetup{}};
  if (!loadArchiveIntoRadio(again, kept, why)) __builtin_trap();
  if (again.internal != radio.internal || again.external != radio.external) __builtin_trap();

  static CodeplugImage image;  // large: kept out of the fuzzer's stack
  MemoryClass memoryClass = MemoryClass::class0;
  if (decodeArchive(kept, image, memoryClass)) __builtin_trap();
  return 0;
}
