#pragma once
// A new codeplug for a chosen model and frequency range, and the changes of
// model and range that an existing codeplug allows.
#include <cstdint>

#include "base/identity.h"
#include "base/message.h"

namespace qtr {

struct CodeplugSession;

// The codeplug revision word of a new codeplug: the third number of the
// program's version.
inline constexpr uint16_t kNewCodeplugRevision = kSoftwareVersion[2];

inline constexpr const char* kModelNotEntered = "Model number not entered-can't create";
inline constexpr const char* kRangeNotEntered = "Freq. range not entered - can't create";
inline constexpr const char* kModelChangeRefused = "Model number change not allowed.";
inline constexpr const char* kRangeChangeRefused = "Frequency range change not allowed.";

struct CreateOutcome {
  bool retry = false;    // a change was refused: back to the model screen
  bool created = false;  // a new codeplug was made
  MaybeMessage message;  // for the error line
};

// Applies the model and range of session.model, chosen on the model
// screen, when the screen is left: creates a codeplug when there is none,
// otherwise refuses a model change and lets a VHF codeplug move between
// its two ranges (every synthesizer word is re-coded for the new range).
// entryModel and entryRange are the selections the screen was entered
// with; a refused change restores them. Then the model, the options and
// the tune-up values are derived from the codeplug again.
CreateOutcome createOrChange(CodeplugSession& session, int entryModel, int entryRange);

}  // namespace qtr
