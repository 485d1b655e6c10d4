#include "codeplug/post_load.h"

#include <algorithm>
#include <span>

#include "codeplug/model_table.h"
#include "codeplug/options.h"
#include "rules/tune_up.h"

namespace qtr {

void resetSession(CodeplugSession& s, std::array<uint16_t, 2> programVersion) {
  s.image.internal.fill(0);
  s.image.external.fill(0);
  s.image.description.fill('\0');
  std::fill_n(s.image.description.begin(), 78, ' ');
  s.image.trailerWords = programVersion;
  s.archiveName.clear();
  s.radio.identByte = 0;
  s.radio.version[0] = 0;
  s.radio.version[1] = 0;
  resetModelSelection(s.model);
  resetOptions(s.options);
  s.lastTuned = LastTunedSet{};
  s.imageProblem.reset();
}

MaybeMessage acceptImage(CodeplugSession& s) {
  if (MaybeMessage m = verifyChecksums(s.image, s.memoryClass)) return m;
  // An image whose counts the editing state cannot hold is refused like a
  // bad checksum: it is not made the current codeplug.
  if (MaybeMessage m = decodeImage(s.image, s.working)) return m;
  // Set before deriving, because deriveOptions repairs the image only when this flag is on.
  s.haveCodeplug = true;
  derivePostLoad(s);
  return std::nullopt;
}

void deriveFromImage(CodeplugSession& s) {
  s.model = identifyModel(s.image, s.memoryClass);
  deriveOptions(s);
  const int modes = modesInUse(s.image);
  computeTuneUp(s.tuneUp, std::span<const double>(s.working.rxFrequencies.data(), modes),
                static_cast<FrequencyRange>(s.model.range));
}

void derivePostLoad(CodeplugSession& s) {
  deriveFromImage(s);
  s.lastTuned = lastTunedFrom(s.tuneUp);
}

}  // namespace qtr
