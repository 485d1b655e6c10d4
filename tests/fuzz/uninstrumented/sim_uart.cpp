// transfer/sim_uart.cpp for the radio-transfer fuzzer, compiled without coverage
// instrumentation (see the fuzzers in CMakeLists.txt).
#include "transfer/sim_uart.cpp"
