#include "print/signalling_data.h"

#include <cmath>

#include "print/page_header.h"
#include "print/text_format.h"

namespace qtr {

namespace {

// Internal EEPROM bytes of the ANI and scan values.
constexpr size_t kSystemDelay = 0x50;        // low 4 bits, in 100 ms
constexpr size_t kUnitId = 0x56;             // word
constexpr uint8_t kProperDetectBits = 0x18;  // of InternalMap::kDetectBits
constexpr uint8_t kSystemDelayMask = 0x0F;

// A scan resume delay is held in units of 4 ms and shown to 0.1 s.
double delaySeconds(uint16_t units) {
  return std::floor(units / 25.0 + 0.5001) / 10;
}

std::string delayText(const CodeplugImage& image, size_t offset) {
  return formatText("%5.1f seconds", delaySeconds(readWord(image.internal.data(), offset)));
}

}  // namespace

std::vector<std::string> aniPage(const CodeplugImage& image) {
  std::vector<std::string> lines = sectionTitle("ANI SIGNALLING DATA:");
  const unsigned unitId = readWord(image.internal.data(), kUnitId);
  const int delayMs = (image.internal[kSystemDelay] & kSystemDelayMask) * 100;
  lines.push_back(formatText("     Unit ID number: %-4X", unitId));
  lines.push_back(formatText("     System delay time: %d msec", delayMs));
  return lines;
}

std::vector<std::string> otherDataPage(const CodeplugImage& image, const OptionSet& options) {
  std::vector<std::string> lines = sectionTitle("OTHER DATA:");
  lines.push_back("     Scan resume delay time on repeater (R) modes: " +
                  delayText(image, InternalMap::kScanResumeRepeater));
  lines.emplace_back("     Scan resume delay time on");
  lines.push_back("        non-repeater and priority (X,T,1,2) modes: " +
                  delayText(image, InternalMap::kScanResumeDelay));
  if (options.OPT11 && (image.internal[InternalMap::kDetectBits] & kProperDetectBits) != 0)
    lines.emplace_back("     Proper CT/DCS detect on priority modes.");
  if ((image.internal[InternalMap::kOptionBits] & InternalMap::kNoHangUpBit) != 0)
    lines.emplace_back("     Scan operation without hang-up function.");
  return lines;
}

}  // namespace qtr
