#pragma once
// The operations on the one current codeplug that reading a radio, getting
// an archive and creating a new codeplug share: the discard question, the
// reset of the codeplug data, the post-load step and the identification
// fields (Model, File, S/N) in the identification box.
#include <string>

#include "codeplug/image.h"
#include "screens/program.h"

namespace qtr {

enum class DiscardAnswer {
  NoCodeplug,  // nothing to discard; the question was not asked
  Discarded,   // Y: haveCodeplug is now clear
  Kept,        // any other key (F1 to F9 with the error beep)
  Escaped,     // Esc: returnToMainMenu is set, the data is kept
};

// Asked before anything replaces the codeplug data.
DiscardAnswer askDiscard(Program& p);

// Empties the codeplug data and blanks the identification fields on the
// screen. haveCodeplug is left to the caller.
void resetCodeplugData(Program& p);

// After an image has been filled by a radio read, a GET or a creation:
// derivePostLoad (codeplug/post_load.h), then the identification fields.
void runPostLoad(Program& p);

void drawIdentificationFields(Program& p);

}  // namespace qtr
