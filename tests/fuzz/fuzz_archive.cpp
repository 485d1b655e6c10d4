// Arbitrary bytes as an archive file, on the road a GET takes: the fields
// read with their size words, the checksums verified, the image decoded and
// the codeplug derived from it (model, options, tune-up values).
#include <cstddef>
#include <cstdint>
#include <span>

#include "codeplug/post_load.h"
#include "codeplug/session.h"
#include "transfer/archive_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  static CodeplugSession session;  // large: kept out of the fuzzer's stack
  session = CodeplugSession{};
  if (decodeArchive(std::span<const uint8_t>(data, size), session.image, session.memoryClass))
    return 0;
  // Files with zero checksums skip the check, so every image that decodes
  // goes on, whether its checksums matched or not.
  (void)verifyChecksums(session.image, session.memoryClass);
  if (decodeImage(session.image, session.working)) return 0;
  session.haveCodeplug = true;
  derivePostLoad(session);
  const std::vector<uint8_t> again = encodeArchive(session.image, session.memoryClass);
  if (again.size() != kInternalSize + layoutOf(session.memoryClass).externalSize + 84)
    __builtin_trap();
  return 0;
}
