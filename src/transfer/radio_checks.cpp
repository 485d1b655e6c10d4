/*
 * Compares the model and range byte of the codeplug with the identification byte of a radio and,
 * at the first difference, builds the text that tells the technician what does not fit. The
 * comparison goes from band to range to synthesizer, and the text builders rely on it: each is
 * called only once its own group of bits is known to differ. Names for the radio come from its
 * byte, those for the codeplug from the session's selected range.
 */
#include "transfer/radio_checks.h"

#include "codeplug/image.h"
#include "codeplug/model_table.h"

namespace qtr {

namespace {

constexpr const char* kUnknownName = "UNKNOWN";
// The options of the synthesizer lines stand 15 columns in from the others.
constexpr const char* kOptionIndent = "               ";

// A range of the table by its text, any other as unknown.
std::string rangeNameOf(int range) {
  // A range without a row gives null, so that case must be caught before the row's text is read.
  const FrequencyRangeRow* row = findRange(range);
  return row != nullptr ? std::string(row->text) : std::string(kUnknownName);
}

// The codeplug's selected frequency range; a codeplug whose range the
// table does not know is named as an unknown radio range is.
std::string codeplugRangeName(const CodeplugSession& s) {
  return rangeNameOf(s.model.range);
}

RadioMismatch wrongBand(const CodeplugSession& s, uint8_t radioIdent) {
  return {Mismatch::Band,
          errorMessage("Wrong band."),
          {std::string("Radio is ") + bandName(radioIdent) + " model.",
           "It cannot be programmed with " + codeplugRangeName(s) + " frequencies.", "",
           "Return to the MAIN MENU and get or create new codeplug data."}};
}

RadioMismatch wrongRange(const CodeplugSession& s, uint8_t radioIdent) {
  return {Mismatch::Range,
          errorMessage("Wrong frequency range."),
          {"Radio has " + rangeName(radioIdent) + " frequency range.",
           "It cannot be programmed with " + codeplugRangeName(s) + " frequencies.", "",
           "Go to the CHANGE/ CREATE/ VIEW: MODEL screen and change frequency range,",
           "or return to the MAIN MENU and get or create new codeplug data."}};
}

RadioMismatch wrongSynthesizer(const CodeplugSession& s, uint8_t radioIdent) {
  RadioMismatch m{Mismatch::Synthesizer, errorMessage("Wrong synthesizer."), {}};
  // The fast lock bits are known to differ here, so the radio's bit alone tells both sides: when
  // it is set the codeplug's is clear and an option must be added, when it is clear the codeplug's
  // is set and an option must go.
  if (radioIdent & kFastLockMask) {
    m.details = {"Radio has FAST LOCK synthesizer.",
                 "It requires one of the following options to be added for programming:",
                 "",
                 std::string(kOptionIndent) + "OPT04 - FAST LOCK SYNTHESIZER",
                 std::string(kOptionIndent) + "OPT11 - TWO LEVEL PRIORITY",
                 "",
                 "Go to the CHANGE/ CREATE/ VIEW: OPTIONS screen to add required",
                 "option if this radio is to be programmed with current data,",
                 "or return to the MAIN MENU and get new codeplug data."};
  } else {
    // OPT11 is named whenever it is selected, also with OPT04 beside it; in every other case the
    // text names OPT04.
    m.details = {"Radio has STANDARD LOCK synthesizer.",
                 std::string("It cannot be programmed with ") +
                     (s.options.OPT11 ? "OPT11 - TWO LEVEL PRIORITY option."
                                      : "OPT04 - FAST LOCK SYNTHESIZER option."),
                 "",
                 "Go to the CHANGE/ CREATE/ VIEW: OPTIONS screen to delete",
                 "this option if this radio is to be programmed with current data,",
                 "or return to the MAIN MENU and get new codeplug data."};
  }
  return m;
}

}  // namespace

const char* bandName(uint8_t modelRangeByte) {
  // Bit 7 is masked off and the low four bits play no part: 0x11 gives 1 and VHF, 0x91 also VHF,
  // 0x21 gives 2 and UHF, 0x31 gives 3 and UNKNOWN.
  switch ((modelRangeByte >> 4) & 0x07) {
    case 1:
      return "VHF";
    case 2:
      return "UHF";
    default:
      return kUnknownName;
  }
}

std::string rangeName(uint8_t modelRangeByte) {
  return rangeNameOf(rangeOfModelRangeByte(modelRangeByte));
}

std::optional<RadioMismatch> radioMismatch(const CodeplugSession& session, uint8_t radioIdent) {
  // The byte judged is the one in the image, which is what a write would send; the session's model
  // only supplies the range name for the text.
  const uint8_t codeplug = session.image.internal[InternalMap::kModelRange];
  // XOR leaves a one wherever the two bytes disagree, and the mask picks the group: 0x11 against
  // 0x21 gives 0x30, which meets 0x70, so the band is reported.
  if ((codeplug ^ radioIdent) & kBandMask) return wrongBand(session, radioIdent);
  // The band bits are equal by now, so a hit here means that the range differs.
  if ((codeplug ^ radioIdent) & kBandRangeMask) return wrongRange(session, radioIdent);
  if ((codeplug ^ radioIdent) & kFastLockMask) return wrongSynthesizer(session, radioIdent);
  return std::nullopt;
}

}  // namespace qtr
