#pragma once
// An archive file's bytes made the codeplug of a session, without a screen:
// for the command-line tool, which reads files the way GET does and checks
// them further.
#include <cstdint>
#include <span>

#include "base/message.h"
#include "codeplug/session.h"

namespace qtr {

// What GET does with a file's bytes: the fields read with their size words,
// the checksums verified, the image decoded and the post-load step run.
// The session is reset first. On a refusal haveCodeplug stays clear.
MaybeMessage loadArchive(std::span<const uint8_t> bytes, CodeplugSession& session);

// loadArchive, and what a sound file must be beyond what GET asks of it:
// every byte present, the description and the trailer words too (GET takes
// a file that ends in them, keeping what they held; here it is incomplete),
// the blocks within the external EEPROM, and a version this program can
// use without the warning of GET.
MaybeMessage checkArchive(std::span<const uint8_t> bytes, CodeplugSession& session);

// How many bytes of the file follow the archive that checkArchive found in
// it (GET reads no further and ignores them); 0 when none do.
size_t bytesAfterArchive(std::span<const uint8_t> bytes, const CodeplugSession& session);

}  // namespace qtr
