// Arbitrary bytes as a 512-byte internal and an 8192-byte external image,
// through the checks, decoding, encoding and decoding again. An image the
// program has written must come back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "codeplug/encode.h"
#include "codeplug/image.h"
#include "codeplug/session.h"
#include "codeplug/working_codeplug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  const auto session = std::make_unique<CodeplugSession>();  // large: kept off the stack
  CodeplugSession& s = *session;
  const size_t internal = size < kInternalSize ? size : kInternalSize;
  std::memcpy(s.image.internal.data(), data, internal);
  const size_t external =
      size - internal < kExternalBufferSize ? size - internal : kExternalBufferSize;
  std::memcpy(s.image.external.data(), data + internal, external);

  MemoryClass memoryClass = MemoryClass::class1;
  (void)checkInternalSize(s.image);
  (void)checkExternalSize(s.image, memoryClass);  // unchanged (class 1) on failure
  (void)verifyChecksums(s.image, memoryClass);
  s.memoryClass = memoryClass;
  s.haveCodeplug = true;
  if (decodeImage(s.image, s.working)) return 0;
  // Stale slots beyond the counts are never used, whatever they hold.
  finishEditing(s);
  computeChecksums(s.image, memoryClass);
  if (s.imageProblem) return 0;

  const CodeplugImage first = s.image;
  if (decodeImage(s.image, s.working)) __builtin_trap();
  finishEditing(s);
  computeChecksums(s.image, memoryClass);
  if (s.imageProblem || verifyChecksums(s.image, memoryClass)) __builtin_trap();
  if (std::memcmp(first.internal.data(), s.image.internal.data(), kInternalSize) != 0 ||
      std::memcmp(first.external.data(), s.image.external.data(), kExternalBufferSize) != 0)
    __builtin_trap();
  return 0;
}
