#pragma once
// The screens of the checks made before a radio is programmed (the rules
// are in transfer/radio_checks.h): the failure screen of a codeplug that
// is not for the radio's band, range or synthesizer, and the entry of the
// serial number from the radio's nameplate.
#include <optional>
#include <string>
#include <vector>

#include "base/message.h"
#include "screens/program.h"

namespace qtr {

// The failure screen: `message` on the error line, `details` from row 7
// (an empty line is a blank row, leading blanks indent), then a key.
void showMismatch(Program& p, const Message& message, const std::vector<std::string>& details);

// The radio's number is not valid: the technician types the one on the
// nameplate and confirms it with Y. Nothing after F10, or after Esc, which
// sets returnToMainMenu.
std::optional<std::string> enterSerialNumber(Program& p);

}  // namespace qtr
