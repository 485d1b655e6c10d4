#pragma once
// What makes a filled image the current codeplug, after a radio read or an
// archive file: the checksums verified, the image decoded into the working
// copy, and the post-load step (model, options, tune-up values and the
// last-tuned copy). One road for READ RADIO, GET, the creation of a
// codeplug and the command-line tool; a change of model or range derives
// the same values again.
#include <array>
#include <cstdint>

#include "base/message.h"
#include "codeplug/session.h"

namespace qtr {

// Empties the codeplug data before a read, a GET or a creation: both images
// zeroed, the description 78 blanks, the trailer words the first two
// version numbers of this program, no archive name, no model, the options
// at their defaults. haveCodeplug is left to the caller.
void resetSession(CodeplugSession& session, std::array<uint16_t, 2> programVersion);

// Verifies the checksums and decodes the image; on success haveCodeplug is
// set and the post-load step has run. A refusal (a bad checksum, counts the
// working copy cannot hold) leaves haveCodeplug as it was.
MaybeMessage acceptImage(CodeplugSession& session);

// The model and range, the options and the tune-up values, from the image
// and the working copy.
void deriveFromImage(CodeplugSession& session);

// The derivations of the post-load step alone: deriveFromImage, then the
// last-tuned copy, which later tune-up values are compared with.
void derivePostLoad(CodeplugSession& session);

}  // namespace qtr
