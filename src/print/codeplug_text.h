#pragma once
// The codeplug as text: one datum per line, "key: value", in a fixed order,
// with the values in the text forms the screens show ("460.0125", "CSQ",
// "23N", "YES"). Made to be read by people, by diff and by version control,
// and so that it can be read back: keys never hold a colon, names and other
// free text are quoted, and every byte outside printable ASCII is escaped.
// Nothing depends on the terminal or the locale.
//
// Which lines there are follows only the counts and the options of the
// codeplug (the screens it has), never the values themselves.
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/session.h"
#include "rules/synth_word.h"

namespace qtr {

struct TextLine {
  std::string key;
  std::string value;  // may be empty (a mode without singletone)
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

// The lines of the session's codeplug (decoded, with the post-load step run).
std::vector<TextLine> codeplugText(const CodeplugSession& session);

// A stored frequency with as many decimals as it needs, at least four
// ("460.0125", "460.00625"), so that typing it again stores the same word;
// "BLANK" and "INVALID" as the screens show them.
std::string exactFrequencyText(const SynthWord& word, Direction direction, FrequencyRange range);

// "key: value", or "key:" for an empty value.
std::string formatTextLine(const TextLine& line);

// The text between double quotes; a quote and a backslash get a backslash,
// a byte outside 0x20 to 0x7E is written \xHH.
std::string quotedText(std::string_view bytes);

}  // namespace qtr
