// Arbitrary text through build's reader and builder: the text of a codeplug
// (lines, quotes, keys, values) and the table of the modes. The first byte
// chooses a base codeplug (a new one of one of the twelve models) or none
// and where the text ends and the table begins. Whatever builds must be a
// sound archive that GET reads back, and its text must build it again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/identity.h"
#include "codeplug/create_codeplug.h"
#include "codeplug/model_table.h"
#include "codeplug/post_load.h"
#include "codeplug/session.h"
#include "print/codeplug_build.h"
#include "print/codeplug_text.h"
#include "print/codeplug_text_reader.h"
#include "print/mode_csv.h"
#include "transfer/archive_check.h"
#include "transfer/archive_format.h"

namespace {

using namespace qtr;

void newCodeplug(CodeplugSession& s, int model) {
  s = CodeplugSession{};
  resetSession(s, {kSoftwareVersion[0], kSoftwareVersion[1]});
  s.model.model = model;
  s.model.range = findModel(model)->band == Band::vhf ? 2 : 4;
  createOrChange(s, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CodeplugSession s, again;  // large: kept out of the fuzzer's stack
  if (size == 0) return 0;
  const int model = data[0] % 13;  // 0: no base
  const size_t cut = std::min<size_t>(size - 1, size_t{data[0] / 13u} * 64);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  // A cut of 0 leaves the whole input to the text.
  const bool withTable = cut > 0 && cut < text.size();

  if (model)
    newCodeplug(s, model);
  else
    s = CodeplugSession{};
  ReadText read = readCodeplugText(withTable ? text.substr(0, cut) : text);
  if (read.refusal) return 0;
  if (withTable) {
    const ReadText modes = readModesCsv(text.substr(cut));
    if (modes.refusal) return 0;
    read.entries.insert(read.entries.end(), modes.entries.begin(), modes.entries.end());
  }
  const BuildOutcome outcome = buildFromText(read.entries, s);
  if (outcome.refusal) return 0;

  computeChecksums(s.image, s.memoryClass);
  const std::vector<uint8_t> bytes = encodeArchive(s.image, s.memoryClass);
  if (loadArchive(bytes, again)) __builtin_trap();  // built, yet GET refuses it
  // Its text builds it again on itself.
  std::string shown;
  for (const TextLine& line : codeplugText(again)) shown += formatTextLine(line) + "\n";
  const ReadText reread = readCodeplugText(shown);
  if (reread.refusal) __builtin_trap();
  if (buildFromText(reread.entries, again).refusal) __builtin_trap();
  computeChecksums(again.image, again.memoryClass);
  if (encodeArchive(again.image, again.memoryClass) != bytes) __builtin_trap();
  return 0;
}
