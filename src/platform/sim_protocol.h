#pragma once
// The few frames between the program and the stand-alone radio simulator
// over a Unix socket. To the simulator: 10 bytes, an operation, its argument
// and the sender's monotonic clock in nanoseconds (little-endian), so that a
// byte enters the simulated wire when the program sent it. From the
// simulator: the same 10 bytes; a received byte carries the time at which
// it has arrived, and the program holds it back until then.
#include <cstdint>

namespace qtr::simwire {

inline constexpr int kRequestSize = 10;
inline constexpr int kAnswerSize = 10;

// To the simulator.
inline constexpr uint8_t Hello = 'H';    // argument: 0 = 9600 baud, 1 = 1200 baud
inline constexpr uint8_t Send = 'S';     // argument: the byte
inline constexpr uint8_t Dtr = 'D';      // argument: 1 assert, 0 release the busy line
inline constexpr uint8_t AskRi = 'R';    // answered by Ri
inline constexpr uint8_t Discard = 'F';  // drop bytes for the program that have arrived

// From the simulator.
inline constexpr uint8_t Welcome = 'W';  // the port is ours
inline constexpr uint8_t InUse = 'U';    // another program has the port
inline constexpr uint8_t Byte = 'B';     // argument: a received byte
inline constexpr uint8_t Ri = 'I';       // argument: 1 while the busy line is asserted

inline void putTime(uint8_t* frame, int64_t ns) {
  const uint64_t v = static_cast<uint64_t>(ns);
  for (int i = 0; i < 8; ++i) frame[2 + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline int64_t getTime(const uint8_t* frame) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(frame[2 + i]) << (8 * i);
  return static_cast<int64_t>(v);
}

}  // namespace qtr::simwire
