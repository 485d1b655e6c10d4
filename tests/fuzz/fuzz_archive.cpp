// Arbitrary bytes as an archive file, on the road a GET takes: the fields
// read with their size words, the checksums verified, the image decoded and
// the codeplug derived from it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "codeplug/image.h"
#include "codeplug/working_codeplug.h"
#include "transfer/archive_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  static CodeplugImage image;  // large: kept out of the fuzzer's stack
  static WorkingCodeplug working;
  image = CodeplugImage{};
  MemoryClass memoryClass = MemoryClass::class0;
  if (decodeArchive(std::span<const uint8_t>(data, size), image, memoryClass)) return 0;
  const bool checked = !verifyChecksums(image, memoryClass);
  // Decode whatever passed the checks, and with the checks ignored too: a
  // file with zero checksums skips them.
  if (!decodeImage(image, working) && checked) {
    const std::vector<uint8_t> again = encodeArchive(image, memoryClass);
    if (again.size() != kInternalSize + layoutOf(memoryClass).externalSize + 84) __builtin_trap();
  }
  return 0;
}
