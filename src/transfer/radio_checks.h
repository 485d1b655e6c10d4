#pragma once
// The checks made with the link to a radio open, before anything is
// written into it: the codeplug must be for the radio's band, frequency
// range and synthesizer, and the radio must carry a valid serial number
// (the technician gives the one on its nameplate when it does not).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/message.h"
#include "codeplug/model_table.h"
#include "codeplug/session.h"

namespace qtr {

// Bit groups of the radio identification byte and of the codeplug's model
// and range byte (internal offset 0x13).
inline constexpr uint8_t kBandMask = 0x70;
inline constexpr uint8_t kFastLockMask = kFastLockIdentBit;

// "VHF", "UHF" or "UNKNOWN" by bits 4-6.
const char* bandName(uint8_t modelRangeByte);
// "136-162 MHz" ... "440-470 MHz" by the band-and-range key, else "UNKNOWN".
std::string rangeName(uint8_t modelRangeByte);

enum class Mismatch : uint8_t { Band, Range, Synthesizer };

// A radio the codeplug cannot go into: the error line and the explanation,
// one line each (an empty line is a blank line; leading blanks indent).
struct RadioMismatch {
  Mismatch kind = Mismatch::Band;
  Message message;
  std::vector<std::string> details;
};

// Band first, then range, then synthesizer; nothing when the codeplug fits.
std::optional<RadioMismatch> radioMismatch(const CodeplugSession& session, uint8_t radioIdent);

inline constexpr const char* kInvalidSerialNumber = "Radio has invalid serial number.";
inline constexpr const char* kIncompleteSerialNumber = "Incomplete serial number entered.";

}  // namespace qtr
