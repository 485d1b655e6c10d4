/*
 * Translates single characters between code page 437 and Unicode. One table serves both directions
 * for bytes from 0x80 up: it is indexed going to Unicode and searched coming back.
 */
#include "tui/cp437.h"

namespace qtr {

namespace {

// The position is the byte less 0x80, so the order must not change: entry 1, ü, is byte 0x81.
constexpr char32_t kUpperHalf[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',      U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
    U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',      U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
    U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',      U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
    U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',      U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
    U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

}  // namespace

char32_t cp437ToUnicode(uint8_t ch) {
  if (ch >= 0x80) return kUpperHalf[ch - 0x80];
  if (ch < 0x20) return U' ';
  if (ch == 0x7F) return U'⌂';
  return ch;
}

uint8_t unicodeToCp437(char32_t ch) {
  // Control codes pass through unchanged here, although cp437ToUnicode turns them into blanks.
  if (ch < 0x80) return static_cast<uint8_t>(ch);
  for (int i = 0; i < 128; ++i)
    if (kUpperHalf[i] == ch) return static_cast<uint8_t>(0x80 + i);
  // U+0000 also gives 0, so 0 means "no equivalent" only for other characters.
  return 0;
}

}  // namespace qtr
