#pragma once
// Upper-casing and blank-skipping of typed text and file names, the same in
// every layer. ASCII only: the program's texts and the radio's names are.
#include <string>
#include <string_view>

namespace qtr {

// A letter a to z as A to Z; every other character unchanged.
constexpr char upperCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text in upper case (ASCII letters only).
std::string upperCase(std::string_view text);

// The text with leading blanks (spaces and tabs) removed.
std::string_view skipBlanks(std::string_view text);

// The first character after the leading blanks, upper-cased; '\0' when
// nothing is left.
char firstNonBlank(std::string_view text);

// A field of a CSV table: quoted, its quotes doubled, when it holds a comma,
// a quote or a line break; otherwise as it is.
std::string csvField(std::string_view text);

}  // namespace qtr
