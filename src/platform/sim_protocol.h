#pragma once
// The few frames between the program and the stand-alone radio simulator
// over a Unix socket. Every frame is 10 bytes: an operation, its argument
// and a time on the machine's monotonic clock in nanoseconds (little-endian).
//
// The simulated wire keeps its own time, as a UART buffer would. A request
// carries the moment the program did it (a stamp that never repeats and
// never goes back), and the simulator puts it on the wire at that moment,
// however late the frame reaches it. A received byte carries the moment it
// arrives on the wire, and the program holds it back until then. After the
// requests it has taken in, the simulator says so (Heard, with the stamp of
// the last one): every byte those requests bring has been sent before it.
// Until then a missing byte is only late, never missing, so a simulator
// that the machine holds up slows a transfer down and cannot fail it.
#include <cstdint>

namespace qtr::simwire {

inline constexpr int kRequestSize = 10;
inline constexpr int kAnswerSize = 10;

// To the simulator; the time is the request's stamp.
inline constexpr uint8_t Hello = 'H';    // argument: 0 = 9600 baud, 1 = 1200 baud
inline constexpr uint8_t Send = 'S';     // argument: the byte
inline constexpr uint8_t Dtr = 'D';      // argument: 1 assert, 0 release the busy line
inline constexpr uint8_t AskRi = 'R';    // answered by Ri
inline constexpr uint8_t Discard = 'F';  // drop bytes for the program that have arrived

// From the simulator.
inline constexpr uint8_t InUse = 'U';  // another program has the port
inline constexpr uint8_t Byte = 'B';   // argument: a received byte; time: when it arrives
// The port is ours. Argument kTellsQuietTime: the time is the least time
// from a request to a byte it brings (a byte's time on the wire), so that
// nothing the program does not know of yet arrives sooner than that after
// the oldest request not yet heard; argument 0 tells nothing.
inline constexpr uint8_t Welcome = 'W';
inline constexpr uint8_t kTellsQuietTime = 1;
// Argument: 1 while the busy line is asserted at the request's stamp; time:
// until when the line stays so unless the program does something (kForever:
// until then).
inline constexpr uint8_t Ri = 'I';
// Time: the stamp of the last request taken in; everything it brings has been sent.
inline constexpr uint8_t Heard = 'Q';

inline constexpr int64_t kForever = INT64_MAX;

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
