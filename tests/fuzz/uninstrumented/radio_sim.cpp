// transfer/radio_sim.cpp for the radio-transfer fuzzer, compiled without coverage
// instrumentation (see the fuzzers in CMakeLists.txt).
#include "transfer/radio_sim.cpp"
