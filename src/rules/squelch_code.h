#pragma once
// Squelch codes: carrier squelch, CT tones and DCS codes, as typed by the
// technician and as shown, and the two fixed tables of the radio.
//
// A SquelchCode is 16 bits, kept high byte first: 0x0000 is carrier squelch
// ("CSQ"), 0x8000 plus tenths of a hertz (bits 15,14 = 1,0) a CT tone, any
// other value a DCS code.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/entry_result.h"
#include "codeplug/records.h"
#include "rules/synth_word.h"

namespace qtr {

using SquelchCode = uint16_t;

inline constexpr SquelchCode kCarrierSquelch = 0x0000;

struct CtTone {
  const char* code;  // two characters
  double hertz;
  SquelchCode value;  // 0x8000 + tenths of a hertz
};

struct DcsCode {
  const char* code;  // three octal digits
  SquelchCode value;
};

// The CT tones the radio knows, in the order the code letters are tried.
// clang-format off
inline constexpr std::array<CtTone, 41> CtToneTable{{
    {"XZ", 67.0, 0x829E},
    {"WZ", 69.3, 0x82B5},
    {"XA", 71.9, 0x82CF},
    {"WA", 74.4, 0x82E8},
    {"XB", 77.0, 0x8302},
    {"WB", 79.7, 0x831D},
    {"YZ", 82.5, 0x8339},
    {"YA", 85.4, 0x8356},
    {"YB", 88.5, 0x8375},
    {"ZZ", 91.5, 0x8393},
    {"ZA", 94.8, 0x83B4},
    {"ZB", 97.4, 0x83CE},
    {"1Z", 100.0, 0x83E8},
    {"1A", 103.5, 0x840B},
    {"1B", 107.2, 0x8430},
    {"2Z", 110.9, 0x8455},
    {"2A", 114.8, 0x847C},
    {"2B", 118.8, 0x84A4},
    {"3Z", 123.0, 0x84CE},
    {"3A", 127.3, 0x84F9},
    {"3B", 131.8, 0x8526},
    {"4Z", 136.5, 0x8555},
    {"4A", 141.3, 0x8585},
    {"4B", 146.2, 0x85B6},
    {"5Z", 151.4, 0x85EA},
    {"5A", 156.7, 0x861F},
    {"5B", 162.2, 0x8656},
    {"6Z", 167.9, 0x868F},
    {"6A", 173.8, 0x86CA},
    {"6B", 179.9, 0x8707},
    {"7Z", 186.2, 0x8746},
    {"7A", 192.8, 0x8788},
    {"M1", 203.5, 0x87F3},
    {"8Z", 206.5, 0x8811},
    {"M2", 210.7, 0x883B},
    {"M3", 218.1, 0x8885},
    {"M4", 225.7, 0x88D1},
    {"9Z", 229.1, 0x88F3},
    {"M5", 233.6, 0x8920},
    {"M6", 241.8, 0x8972},
    {"M7", 250.3, 0x89C7},}};

// The DCS codes the radio knows, with the value stored for each. The values
// follow the Golay (23,12) structure of DCS, but the table is what the
// radio uses: where the two differ (code 306, for one) the table wins.
inline constexpr std::array<DcsCode, 83> DcsCodeTable{{
    {"023", 0xF864},
    {"025", 0xFC54},
    {"026", 0xF434},
    {"031", 0xFC4C},
    {"032", 0xF42C},
    {"043", 0xEC62},
    {"047", 0xF472},
    {"051", 0xE84A},
    {"054", 0xE41A},
    {"065", 0xF056},
    {"071", 0xF04E},
    {"072", 0xF82E},
    {"073", 0xEC6E},
    {"074", 0xFC1E},
    {"114", 0xEC19},
    {"115", 0xF859},
    {"116", 0xF039},
    {"125", 0xF855},
    {"131", 0xF84D},
    {"132", 0xF02D},
    {"134", 0xF41D},
    {"143", 0xE863},
    {"152", 0xE42B},
    {"155", 0xF45B},
    {"156", 0xFC3B},
    {"162", 0xE427},
    {"165", 0xF457},
    {"172", 0xFC2F},
    {"174", 0xF81F},
    {"205", 0xF150},
    {"223", 0xED64},
    {"226", 0xE134},
    {"243", 0xF962},
    {"244", 0xE912},
    {"245", 0xFD52},
    {"251", 0xFD4A},
    {"261", 0xFD46},
    {"263", 0xE166},
    {"265", 0xE556},
    {"271", 0xE54E},
    {"306", 0xED31},
    {"311", 0xF549},
    {"315", 0xED59},
    {"331", 0xED4D},
    {"343", 0xFD63},
    {"346", 0xF133},
    {"351", 0xF94B},
    {"364", 0xF517},
    {"365", 0xE157},
    {"371", 0xE14F},
    {"411", 0xECC8},
    {"412", 0xE4A8},
    {"413", 0xF0E8},
    {"423", 0xF0E4},
    {"431", 0xF4CC},
    {"432", 0xFCAC},
    {"445", 0xE0D2},
    {"464", 0xEC96},
    {"465", 0xF8D6},
    {"466", 0xF0B6},
    {"503", 0xECE1},
    {"506", 0xE0B1},
    {"516", 0xF8B9},
    {"532", 0xF8AD},
    {"546", 0xECB3},
    {"565", 0xFCD7},
    {"606", 0xF1B0},
    {"612", 0xF1A8},
    {"624", 0xF594},
    {"627", 0xFDF4},
    {"631", 0xE1CC},
    {"632", 0xE9AC},
    {"654", 0xF99A},
    {"662", 0xFDA6},
    {"664", 0xF996},
    {"703", 0xF9E1},
    {"712", 0xF5A9},
    {"723", 0xE1E5},
    {"731", 0xE5CD},
    {"732", 0xEDAD},
    {"734", 0xE99D},
    {"743", 0xF5E3},
    {"754", 0xFD9B},}};

// clang-format on
inline constexpr bool isCtTone(SquelchCode v) {
  return (v & 0xC000) == 0x8000;
}

// What a typed code field asks for: a value to store, or "leave as it was".
struct SquelchEntry {
  bool error = false;
  bool unchanged = false;  // "?": the stored value stays and nothing is said
  SquelchCode value = kCarrierSquelch;
  MaybeMessage message;
};

// Reads a typed code field. `otherDirection` is the code of the other
// direction of the same entry, which S copies without any check.
SquelchEntry readSquelchCode(std::string_view text, SquelchCode otherDirection);

// The text shown for a stored code, at most 5 characters: "CSQ", a CT code,
// a tone such as "112.0", a DCS code, or "?" for a value entry cannot give.
std::string squelchCodeText(SquelchCode value);

// A code typed into the receive or transmit code field of an entry (a mode's
// code pair or a selectable one). S copies the other direction of the same
// entry; "?" leaves the stored code as it is.
EntryResult parseSquelchCode(std::string_view text, CodePair& pair, Direction direction);

// The text of the receive or transmit code of an entry.
std::string squelchCodeText(const CodePair& pair, Direction direction);

// The 9-bit value of a DCS code's three octal digits, nothing when the text
// is not three octal digits.
std::optional<unsigned> dcsOctal(std::string_view code);

// The 16-bit value the DCS rule gives for a 9-bit code: bits 15-13 set,
// bit 9 clear, the code bits in 0-8 and three Golay parity bits in 10-12.
SquelchCode dcsValueByRule(unsigned code);

}  // namespace qtr
