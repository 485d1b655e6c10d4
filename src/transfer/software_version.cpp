/*
 * Reads a radio's identification over the serial bus and decides whether the software of a radio
 * or an archive fits this program. Both kinds are first reduced to a SoftwareVersion and then
 * share warningFor and compareVersions, so one rule serves both. Check that
 * readRadioIdentification returned 0 before passing its struct to radioVersionWarning, as a
 * failure leaves it partly filled.
 */
#include "transfer/software_version.h"

#include <algorithm>

namespace qtr {

VersionCase compareVersions(SoftwareVersion other, SoftwareVersion program) {
  if (program.standard()) {
    if (!other.standard()) return VersionCase::NonStandard;
    // Between standard versions only the first number counts: a program at 5 takes 4 and 5, and
    // reports 6 as Later.
    return other.first <= program.first ? VersionCase::Compatible : VersionCase::Later;
  }
  if (other.standard()) return VersionCase::Standard;
  // A non-standard program accepts only its exact equal, all three numbers alike.
  return other == program ? VersionCase::Compatible : VersionCase::DifferentNonStandard;
}

SoftwareVersion archiveVersion(const CodeplugImage& image) {
  return {image.trailerWords[0], image.trailerWords[1], readWord(image.internal.data(), 0xA2)};
}

SoftwareVersion radioVersion(const RadioIdentification& radio) {
  return {radio.version[0], radio.version[1], radio.version[2]};
}

namespace {

MaybeVersionWarning warningFor(SoftwareVersion found, const char* line1) {
  const VersionCase versionCase = compareVersions(found);
  if (versionCase == VersionCase::Compatible) return std::nullopt;
  return VersionWarning{versionCase, found, kProgramVersion,
                        errorMessage(line1, kIncompatibleLine2)};
}

}  // namespace

MaybeVersionWarning radioVersionWarning(const RadioIdentification& radio) {
  return warningFor(radioVersion(radio), kRadioIncompatible);
}

MaybeVersionWarning archiveVersionWarning(const CodeplugImage& image) {
  return warningFor(archiveVersion(image), kArchiveIncompatible);
}

uint8_t readRadioIdentification(SerialBus& bus, Clock& clock, uint16_t adapterPort,
                                RadioIdentification& radio) {
  std::array<uint8_t, 256> buffer{};
  uint8_t result = 0;
  auto read = [&](uint16_t address, uint16_t length) {
    buffer.fill(0);
    result = 0;
    // The bus is given the length less one: 0 for the single ident byte, 1 for a version word.
    bus.transact(clock, adapterPort, bus::readBytes, length - 1, address, buffer.data(), result);
    return result == 0;
  };

  radio.identByte = 0;
  if (!read(kRadioIdentAddress, 1)) return result;
  radio.identByte = buffer[0];

  radio.softwareText.fill('\0');
  if (!read(kRadioSoftwareTextAddress, kRadioSoftwareTextLength)) return result;
  std::copy_n(buffer.begin(), kRadioSoftwareTextLength, radio.softwareText.begin());
  radio.softwareText[kRadioSoftwareTextLength] = '\0';

  const uint16_t wordAddresses[3] = {kRadioFirstVersionAddress, kRadioSecondVersionAddress,
                                     internalAddress(InternalMap::kRevisionWord)};
  for (int i = 0; i < 3; ++i) {
    // A failure at i = 1 leaves the first number as read, the second 0 and the third as the caller
    // had it.
    radio.version[i] = 0;
    if (!read(wordAddresses[i], 2)) return result;
    radio.version[i] = readWord(buffer.data(), 0);
  }
  return 0;
}

}  // namespace qtr
