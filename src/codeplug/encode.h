#pragma once
// Rebuilding the external image from the working copy.
#include "base/message.h"
#include "codeplug/image.h"
#include "codeplug/working_codeplug.h"

namespace qtr {

struct CodeplugSession;

// Messages for a codeplug that encodes but cannot go into a radio or a file
// as it stands; saving and programming refuse it with the message.
inline constexpr const char* kCodeplugTooLarge = "Codeplug too large for radio EEPROM.";
inline constexpr const char* kTooManyTones = "Too many singletone tones (max 127).";

// Lays the blocks out after the header (modes, codes, tones, zones), merges
// equal code pairs and tones into shared tables, writes the header and the
// counts. Returns a message when the blocks do not fit the external EEPROM
// of the class or a mode's tone index would exceed 127 (such a mode gets
// tone index 0), or when the counts cannot be held (nothing is written).
MaybeMessage encodeImage(CodeplugImage& image, const WorkingCodeplug& working,
                         MemoryClass memoryClass);

// Puts mode 1 into zone A when no mode is in any zone.
void zoneFixUp(WorkingCodeplug& working, const CodeplugImage& image);

// Leaving the CHANGE/CREATE/VIEW menu: with a codeplug, the zone fix-up, a
// cleared external image and encodeImage (its message is kept in
// session.imageProblem); then, in every case, the option set is derived
// from the image again.
void finishEditing(CodeplugSession& session);

}  // namespace qtr
