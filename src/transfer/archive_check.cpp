/*
 * Decodes archive bytes into a freshly reset session, then hands it to acceptImage; the stricter
 * path also checks length before that step, and block bounds and version after it.
 */
#include "transfer/archive_check.h"

#include "codeplug/post_load.h"
#include "codeplug/working_codeplug.h"
#include "transfer/archive_format.h"
#include "transfer/software_version.h"

namespace qtr {

namespace {

// The file's fields into a fresh session: the reset of the codeplug data
// that GET makes before it reads.
MaybeMessage readFields(std::span<const uint8_t> bytes, CodeplugSession& session) {
  session.haveCodeplug = false;
  resetSession(session, {kProgramVersion.first, kProgramVersion.second});
  // A file cut short in its images gets back the reset state here, not the codeplug held earlier.
  return decodeArchive(bytes, session.image, session.memoryClass);
}

}  // namespace

MaybeMessage loadArchive(std::span<const uint8_t> bytes, CodeplugSession& session) {
  if (MaybeMessage m = readFields(bytes, session)) return m;
  return acceptImage(session);
}

MaybeMessage checkArchive(std::span<const uint8_t> bytes, CodeplugSession& session) {
  if (MaybeMessage m = readFields(bytes, session)) return m;
  // Decoding tolerates a short tail: 2600 bytes of the small class pass it (images end at 2560)
  // but fall short of 2644 here.
  const size_t whole = encodeArchive(session.image, session.memoryClass).size();
  if (bytes.size() < whole) return Message{kArchiveIncomplete, "", false};
  if (MaybeMessage m = acceptImage(session)) return m;
  if (MaybeMessage m = checkBlocksWithinEeprom(session.image, session.memoryClass)) return m;
  if (compareVersions(archiveVersion(session.image)) != VersionCase::Compatible)
    return Message{kArchiveIncompatible, kIncompatibleLine2, false};
  return std::nullopt;
}

size_t bytesAfterArchive(std::span<const uint8_t> bytes, const CodeplugSession& session) {
  const size_t whole = encodeArchive(session.image, session.memoryClass).size();
  // Comparing first keeps the unsigned subtraction from wrapping on a short file; 2650 bytes
  // against 2644 give 6.
  return bytes.size() > whole ? bytes.size() - whole : 0;
}

}  // namespace qtr
