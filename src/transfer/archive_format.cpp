#include "transfer/archive_format.h"

#include <algorithm>

#include "base/text.h"

namespace qtr {

namespace {

// Sequential reading of a file's fields: a field past the end of the file
// gets what is left of it (maybe nothing) and keeps the rest as it was.
struct FieldReader {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
  // False when the file ended before the field did.
  bool read(uint8_t* into, size_t length) {
    const size_t n = std::min(length, bytes.size() - pos);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), n, into);
    pos += n;
    return n == length;
  }
  // A little-endian word read over the bytes of the one in memory.
  void readLittleEndian(uint16_t& word) {
    uint8_t b[2] = {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
    read(b, 2);
    word = static_cast<uint16_t>(b[0] | (b[1] << 8));
  }
};

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::vector<uint8_t> encodeArchive(const CodeplugImage& image, MemoryClass memoryClass) {
  const size_t externalLength = layoutOf(memoryClass).externalSize;
  std::vector<uint8_t> out;
  out.reserve(archiveSize(memoryClass));
  out.insert(out.end(), image.internal.begin(), image.internal.end());
  out.insert(out.end(), image.external.begin(),
             image.external.begin() + static_cast<std::ptrdiff_t>(externalLength));
  for (const char c : image.description) out.push_back(static_cast<uint8_t>(c));
  for (const uint16_t word : image.trailerWords) {
    out.push_back(static_cast<uint8_t>(word & 0xFF));
    out.push_back(static_cast<uint8_t>(word >> 8));
  }
  return out;
}

MaybeMessage decodeArchive(std::span<const uint8_t> bytes, CodeplugImage& image,
                           MemoryClass& memoryClass) {
  // Zeros in place of a missing piece of an image would be programmed into
  // a radio as data, so a file cut short inside its images is refused and
  // leaves everything as it was.
  const CodeplugImage before = image;
  const MemoryClass classBefore = memoryClass;
  auto incomplete = [&] {
    image = before;
    memoryClass = classBefore;
    return Message{kArchiveIncomplete, "", false};
  };
  FieldReader in{bytes};
  if (!in.read(image.internal.data(), 2)) return incomplete();
  if (MaybeMessage m = checkInternalSize(image)) return m;
  if (!in.read(image.internal.data() + 2, kInternalSize - 2)) return incomplete();

  if (!in.read(image.external.data(), 2)) return incomplete();
  if (MaybeMessage m = checkExternalSize(image, memoryClass)) return m;
  if (!in.read(image.external.data() + 2, layoutOf(memoryClass).externalSize - 2u))
    return incomplete();

  // The description and the trailer words of a short file keep what they held.
  std::array<uint8_t, kDescriptionSize> description{};
  std::transform(image.description.begin(), image.description.end(), description.begin(),
                 [](char c) { return static_cast<uint8_t>(c); });
  in.read(description.data(), description.size());
  std::transform(description.begin(), description.end(), image.description.begin(),
                 [](uint8_t b) { return static_cast<char>(b); });
  in.readLittleEndian(image.trailerWords[0]);
  in.readLittleEndian(image.trailerWords[1]);
  return std::nullopt;
}

std::string archiveFullName(char drive, std::string_view typedName) {
  std::string name(1, drive);
  name += ':';
  name += upperCase(typedName);
  name += '.';
  name += kArchiveExtension;
  return name;
}

std::string archiveNameOf(std::string_view fullName) {
  return std::string(fullName.substr(0, fullName.find('.')));
}

std::string archiveTempName(std::string_view fileName) {
  return archiveNameOf(fileName) + ".$$$";
}

bool isArchiveFileName(std::string_view fileName) {
  const size_t dot = fileName.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > kArchiveNameMax) return false;
  if (!std::all_of(fileName.begin(), fileName.begin() + static_cast<std::ptrdiff_t>(dot),
                   isNameChar))
    return false;
  return upperCase(fileName.substr(dot + 1)) == upperCase(kArchiveExtension);
}

}  // namespace qtr
