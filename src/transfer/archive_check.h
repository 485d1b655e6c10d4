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
// every byte of the codeplug present (GET reads a short file all the same),
// the blocks within the external EEPROM, and a version this program can
// use without the warning of GET.
MaybeMessage checkArchive(std::span<const uint8_t> bytes, CodeplugSession& session);

// A file that ends before the codeplug does: "Archive file is truncated:
// 2000 of 2644 bytes.".
Message truncatedArchive(size_t have, size_t want);

}  // namespace qtr
