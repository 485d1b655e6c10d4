// Arbitrary bytes through the command-line tool's commands: check, show,
// diff and report. The input is cut in two: the first part is file A, the rest
// file B (the cut is given by the first byte).
#include <cstddef>
#include <cstdint>
#include <span>

#include "codeplug/session.h"
#include "print/codeplug_diff.h"
#include "print/codeplug_text.h"
#include "print/report.h"
#include "transfer/archive_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  static CodeplugSession a, b;  // large: kept out of the fuzzer's stack
  if (size == 0) return 0;
  const size_t cut = std::min<size_t>(size - 1, size_t{data[0]} * 64);
  const std::span<const uint8_t> fileA(data + 1, cut);
  const std::span<const uint8_t> fileB(data + 1 + cut, size - 1 - cut);

  (void)checkArchive(fileA, a);
  (void)checkArchive(fileB, b);
  const bool showA = !loadArchive(fileA, a);
  const bool showB = !loadArchive(fileB, b);
  std::vector<TextLine> textA, textB;
  if (showA) {
    textA = codeplugText(a);
    (void)reportText(a);
  }
  if (showB) textB = codeplugText(b);
  for (const TextLine& line : textA)
    if (line.key.find(':') != std::string::npos ||
        formatTextLine(line).find('\n') != std::string::npos)
      __builtin_trap();  // a line that could not be read back
  if (showA && showB) {
    // A codeplug differs from itself in nothing.
    if (!codeplugDiff(textA, textA).empty()) __builtin_trap();
    (void)codeplugDiff(textA, textB);
  }
  return 0;
}
