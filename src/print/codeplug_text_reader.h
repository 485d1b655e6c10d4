#pragma once
// Reading the codeplug as text (print/codeplug_text.h) back: "key: value"
// lines in any order, "#" comments and blank lines between them. The reader
// only splits the lines; what a key means and whether its value is sound
// is for the builder (print/codeplug_build.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qtr {

struct TextEntry {
  std::string key;
  std::string value;  // without the blanks around it; may be empty
  int line = 0;       // from 1
};

// Why a text cannot be built, and where: line 0 is the text as a whole.
struct TextRefusal {
  int line = 0;
  std::string message;
};

struct ReadText {
  std::vector<TextEntry> entries;  // in the order of the text
  std::optional<TextRefusal> refusal;
};

// Splits the text into its lines. A line that is neither blank, nor a
// comment, nor "key: value" with a key, and a key given a second time, are
// refused with their line number. A line may end in CR LF; a UTF-8
// byte-order mark before the first line is left out.
ReadText readCodeplugText(std::string_view text);

// The bytes of a quoted value as quotedText writes it (in double quotes, a
// backslash before a quote and a backslash, \xHH for other bytes); nothing
// when the value is not quoted so.
std::optional<std::string> unquotedText(std::string_view value);

}  // namespace qtr
