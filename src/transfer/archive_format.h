#pragma once
// Archive files: a codeplug kept on disk. No header and no magic number:
// the internal image (512 bytes), the external image (2048 or 8192 bytes,
// as its size word says), the 80-byte description and the two trailer
// words (little-endian; the images keep the radio's big-endian order).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/message.h"
#include "codeplug/image.h"

namespace qtr {

// Both images, the description and the two trailer words.
constexpr size_t archiveSize(MemoryClass memoryClass) {
  return kInternalSize + externalSize(memoryClass) + kDescriptionSize + 4;
}
inline constexpr size_t kArchiveSizeSmall = archiveSize(MemoryClass::class0);  // 2644
inline constexpr size_t kArchiveSizeLarge = archiveSize(MemoryClass::class1);  // 8788
// Bytes after the last field are ignored, so a reader never needs more.
inline constexpr size_t kArchiveReadLimit = kArchiveSizeLarge;

inline constexpr std::string_view kArchiveExtension = "qtr";
inline constexpr size_t kArchiveNameMax = 8;

// The bytes of an archive file; the class gives the external length.
std::vector<uint8_t> encodeArchive(const CodeplugImage& image, MemoryClass memoryClass);

inline constexpr const char* kArchiveIncomplete = "Archive file is incomplete.";

// Fills the image from the bytes of an archive file, field by field, each
// size word checked before the part that it sizes. A file that ends before
// the end of the external image (as its size word gives it) is refused
// with kArchiveIncomplete and leaves the image and `memoryClass` as they
// were; one that ends in the description or the trailer words leaves the
// rest of those as it was. The external size word sets `memoryClass`; a
// size word that is refused leaves it unchanged.
MaybeMessage decodeArchive(std::span<const uint8_t> bytes, CodeplugImage& image,
                           MemoryClass& memoryClass);

// "A:FLEET_07.qtr" from the drive letter and the typed name.
std::string archiveFullName(char drive, std::string_view typedName);
// The current archive name of a full name: up to its first dot ("A:FLEET_07").
std::string archiveNameOf(std::string_view fullName);
// The temporary file a write goes to before it is renamed over the file:
// "FLEET_07.$$$" for "FLEET_07.qtr".
std::string archiveTempName(std::string_view fileName);
// A full name shorter than this is a cancelled name entry.
inline constexpr size_t kShortestFullName = 7;

// A file name that the listing shows: 1 to 8 of A-Z, 0-9, _ in any case, a
// dot and "qtr" in any case.
bool isArchiveFileName(std::string_view fileName);

}  // namespace qtr
