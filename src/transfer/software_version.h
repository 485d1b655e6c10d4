#pragma once
// Software versions of radios and archive files, and whether they fit this
// program. A version is three numbers; one whose second and third are both
// 0 is a standard version.
#include <array>
#include <cstdint>
#include <optional>

#include "base/identity.h"
#include "base/message.h"
#include "codeplug/image.h"
#include "codeplug/memory_map.h"
#include "codeplug/session.h"
#include "platform/clock.h"
#include "transfer/serial_bus.h"

namespace qtr {

struct SoftwareVersion {
  uint16_t first = 0;
  uint16_t second = 0;
  uint16_t third = 0;
  bool standard() const { return second == 0 && third == 0; }
  bool operator==(const SoftwareVersion&) const = default;
};

// This program's own version, as its identity gives it.
inline constexpr SoftwareVersion kProgramVersion{kSoftwareVersion[0], kSoftwareVersion[1],
                                                 kSoftwareVersion[2]};

enum class VersionCase : uint8_t { Compatible, Later, NonStandard, Standard, DifferentNonStandard };

// The compatibility rule, the same for radios and archive files.
VersionCase compareVersions(SoftwareVersion other, SoftwareVersion program = kProgramVersion);

// An archive's version: its two trailer words and the codeplug revision word.
SoftwareVersion archiveVersion(const CodeplugImage& image);
SoftwareVersion radioVersion(const RadioIdentification& radio);

// The error lines of the version warnings.
inline constexpr const char* kRadioIncompatible = "Radio is INCOMPATIBLE with this";
inline constexpr const char* kArchiveIncompatible = "Archive file is INCOMPATIBLE with this";
inline constexpr const char* kIncompatibleLine2 = "Field Programming Tool version.";

// A radio or archive whose software does not fit this program: what the
// warning says, with both versions.
struct VersionWarning {
  VersionCase versionCase = VersionCase::Compatible;
  SoftwareVersion found;                      // the radio's or the archive's
  SoftwareVersion program = kProgramVersion;  // this program's
  Message message;                            // the error lines
};
using MaybeVersionWarning = std::optional<VersionWarning>;

// The version rule for a radio and for an archive file: nothing when it
// fits, else the warning.
MaybeVersionWarning radioVersionWarning(const RadioIdentification& radio);
MaybeVersionWarning archiveVersionWarning(const CodeplugImage& image);

// The five identification reads inside an open link, each value cleared
// before its read; the first failure stops the sequence. Returns the bus
// result code of the failed read, or 0.
uint8_t readRadioIdentification(SerialBus& bus, Clock& clock, uint16_t adapterPort,
                                RadioIdentification& radio);

}  // namespace qtr
