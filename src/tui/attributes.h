#pragma once
// The text attribute of every role on the screen, for a colour or a
// monochrome display.
#include <cstdint>

namespace qtr {

struct ScreenAttributes {
  uint8_t background;     // border colour and background of cleared windows
  uint8_t barBackground;  // background of the cleared function-key bar
  uint8_t normal;
  uint8_t frame;
  uint8_t ident;
  uint8_t highlight;
  uint8_t prompt;
  uint8_t value;
  uint8_t reverse;
};

inline constexpr uint8_t kBlink = 0x80;
inline constexpr uint8_t kPlainAttribute = 0x07;  // light grey on black

inline constexpr ScreenAttributes kColorAttributes{1, 7, 0x1E, 0x1C, 0x1B, 0x1F, 0x1F, 0x1F, 0x70};
inline constexpr ScreenAttributes kMonochromeAttributes{0,    7,    0x07, 0x07, 0x07,
                                                        0x0F, 0x0F, 0x0F, 0x70};

// displayType 1 is COLOR, 0 MONOCHROME.
constexpr ScreenAttributes screenAttributesFor(uint8_t displayType) {
  return displayType == 1 ? kColorAttributes : kMonochromeAttributes;
}

// Error lines: highlight with blink.
constexpr uint8_t errorAttribute(const ScreenAttributes& a) {
  return a.highlight | kBlink;
}
// Cleared work areas: background colour x 16 OR normal.
constexpr uint8_t windowAttribute(const ScreenAttributes& a) {
  return static_cast<uint8_t>((a.background << 4) | a.normal);
}
// The cleared function-key bar: bar background x 16 OR normal.
constexpr uint8_t keyBarAttribute(const ScreenAttributes& a) {
  return static_cast<uint8_t>((a.barBackground << 4) | a.normal);
}

}  // namespace qtr
