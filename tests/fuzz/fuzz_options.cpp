// Option changes on any codeplug: a created one of any model, or arbitrary
// bytes taken as an image, then two visits of the OPTIONS screen with any
// switches (also ones the screen refuses) and the menu left after each.
// Nothing may crash, and leaving the menu a second time changes nothing:
// what the options write is what the derivation reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "codeplug/create_codeplug.h"
#include "codeplug/encode.h"
#include "codeplug/model_table.h"
#include "codeplug/options.h"
#include "codeplug/session.h"

namespace {

using namespace qtr;

constexpr size_t kHeader = 12;
constexpr std::array<uint16_t, 8> kTimers{60, 0, 30, 90, 120, 150, 180, 210};
constexpr std::array<uint16_t, 10> kDurations{1015, 245,  490,  1505, 1995,
                                              2485, 3010, 3500, 3990, 5005};

void setOptions(OptionSet& o, const uint8_t* bytes) {
  bool* flags[] = {&o.OPT01, &o.OPT02, &o.OPT03, &o.OPT04, &o.OPT07, &o.OPT08, &o.OPT09,
                   &o.OPT10, &o.OPT11, &o.OPT12, &o.OPT13, &o.OPT14, &o.OPT15, &o.OPT16,
                   &o.OPT17, &o.OPT18, &o.OPT20, &o.OPT21, &o.OPT22, &o.OPT23, &o.OPT24,
                   &o.OPT25, &o.OPT26, &o.OPT27, &o.OPT28, &o.OPT29, &o.OPT30, &o.OPT31};
  for (size_t i = 0; i < std::size(flags); ++i) *flags[i] = ((bytes[i / 8] >> (i % 8)) & 1) != 0;
  o.timeOutTimer = kTimers[bytes[4] & 7];
  o.singletoneDuration = kDurations[(bytes[4] >> 4) % kDurations.size()];
}

void leaveMenuTwice(CodeplugSession& s) {
  finishEditing(s);
  if (s.imageProblem) return;
  const CodeplugImage image = s.image;
  const OptionSet options = s.options;
  finishEditing(s);
  if (std::memcmp(image.internal.data(), s.image.internal.data(), kInternalSize) != 0 ||
      std::memcmp(image.external.data(), s.image.external.data(), kExternalBufferSize) != 0 ||
      !(options == s.options))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  const auto session = std::make_unique<CodeplugSession>();  // large: kept off the stack
  CodeplugSession& s = *session;
  const int model = data[0] % 13;
  if (model != 0) {
    const bool vhf = ModelTable[model - 1].band == Band::vhf;
    s.model.model = model;
    s.model.range = (vhf ? 1 : 3) + ((data[0] >> 4) & 1);
    createOrChange(s, 0, 0);
    const int modes = data[11] % 130;  // 129 tries one mode too many
    for (int m = 2; m <= modes; ++m)
      if (addMode(s.working, s.image, s.options, m)) setModeCount(s.image, m);
  } else {
    const uint8_t* image = data + kHeader;
    const size_t rest = size - kHeader;
    const size_t internal = rest < kInternalSize ? rest : kInternalSize;
    std::memcpy(s.image.internal.data(), image, internal);
    const size_t external =
        rest - internal < kExternalBufferSize ? rest - internal : kExternalBufferSize;
    std::memcpy(s.image.external.data(), image + internal, external);
    if (checkExternalSize(s.image, s.memoryClass)) return 0;
    if (decodeImage(s.image, s.working)) return 0;
    s.haveCodeplug = true;
    s.model = identifyModel(s.image, s.memoryClass);
    deriveOptions(s);
  }
  for (const size_t at : {size_t{1}, size_t{6}}) {
    takeOptionSnapshot(s);
    setOptions(s.options, data + at);
    applyOptionChanges(s);
    leaveMenuTwice(s);
  }
  return 0;
}
