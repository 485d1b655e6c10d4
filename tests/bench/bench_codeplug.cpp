// Decoding plus encoding of the largest class-1 codeplug: 128 modes, 24
// zones, 32 selectable codes and tones, every mode with its own code pair
// and tone (the tone indexes above 127 are reported, the work is the same).
#include <benchmark/benchmark.h>

#include <memory>

#include "codeplug/encode.h"
#include "codeplug/session.h"
#include "support/codeplug_builder.h"

namespace {

void decodeAndEncodeLargestCodeplug(benchmark::State& state) {
  using namespace qtr;
  auto session = std::make_unique<CodeplugSession>();
  testing::CodeplugShape shape;
  shape.memoryClass = MemoryClass::class1;
  shape.modes = 128;
  shape.zones = 24;
  shape.selectableCodes = 32;
  shape.selectableTones = 32;
  shape.allDistinct = true;
  testing::buildCodeplug(*session, shape);
  // The generated working copy is encoded (all 160 tones and code pairs
  // searched), then the image decoded into a second working copy.
  const WorkingCodeplug& source = session->working;
  CodeplugImage& image = session->image;
  auto decoded = std::make_unique<WorkingCodeplug>();
  for (auto _ : state) {
    image.external.fill(0);
    MaybeMessage encodeResult = encodeImage(image, source, MemoryClass::class1);
    MaybeMessage decodeResult = decodeImage(image, *decoded);
    benchmark::DoNotOptimize(encodeResult);
    benchmark::DoNotOptimize(decodeResult);
    benchmark::DoNotOptimize(decoded->modes.data());
  }
}
BENCHMARK(decodeAndEncodeLargestCodeplug)->Unit(benchmark::kMicrosecond);

}  // namespace
