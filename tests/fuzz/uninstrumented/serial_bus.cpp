// transfer/serial_bus.cpp for the radio-transfer fuzzer, compiled without coverage
// instrumentation (see the fuzzers in CMakeLists.txt).
#include "transfer/serial_bus.cpp"
