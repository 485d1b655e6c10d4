#pragma once
// The checks made with the link to a radio open, before anything is
// written into it: the codeplug must be for the radio's band, frequency
// range and synthesizer, and the radio must carry a valid serial number
// (the technician types it from the nameplate when it does not).
#include <cstdint>
#include <string>

#include "codeplug/model_table.h"
#include "screens/program.h"

namespace qtr {

// Bit groups of the radio identification byte and of the codeplug's model
// and range byte (internal offset 0x13).
inline constexpr uint8_t kBandMask = 0x70;
inline constexpr uint8_t kFastLockMask = kFastLockIdentBit;

// "VHF", "UHF" or "UNKNOWN" by bits 4-6.
const char* bandName(uint8_t modelRangeByte);
// "136-162 MHz" ... "440-470 MHz" by the band-and-range key, else "UNKNOWN".
std::string rangeName(uint8_t modelRangeByte);

// Runs the checks in order; the first failure shows its screen, waits for
// a key and gives false. On success the radio's serial number (or the one
// typed) is in the internal image. Esc in the serial-number entry sets
// returnToMainMenu.
bool checkBeforeProgramming(Program& p, uint8_t radioIdent);

}  // namespace qtr
