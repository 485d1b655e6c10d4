#pragma once
// Reading a help file held in memory: where a section lies, where its pages
// start, and its text in the pieces the help viewer shows and prints. No
// terminal and no printer: bytes in, positions and text out.
//
// Help file format: a line ".H" starts a section (numbered from 1; section
// 0 is whatever comes before the first ".H"), a line ".P" starts a page of
// the current section (numbered from 1); every other line is text. Lines
// end with a line feed; a carriage return before it is ignored. Text before
// a section's first ".P" belongs to no page: it is printed, never shown. A
// line longer than 79 characters is read in pieces of 79, and only a line
// that is one whole piece can be a mark. Only the first nine pages of a
// section can be reached: page 9 counts as the last page.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/text_pieces.h"

namespace qtr {

inline constexpr int kHelpMaxPages = 9;

// Where a section lies in the file, as offsets into its bytes.
struct HelpSection {
  size_t begin = 0;  // after the section's ".H" line
  size_t end = 0;    // where the next section's ".H" line starts, or the end of the file
  std::vector<size_t> pageStarts;  // after each of its ".P" lines, the first nine

  // Pages the viewer shows: a section without any ".P" has one, empty.
  int pageCount() const;
};

// Section `number` of the file. A section the file does not have is empty:
// it begins and ends where reading for it stopped.
HelpSection findHelpSection(std::span<const uint8_t> bytes, int number);

// The text of the section before its first page.
std::vector<TextPiece> helpPreamble(std::span<const uint8_t> bytes, const HelpSection& section);

// The text of page `page` (1 to pageCount()) up to the next ".P" or the end
// of the section; nothing for a page the section does not have.
std::vector<TextPiece> helpPageText(std::span<const uint8_t> bytes, const HelpSection& section,
                                    int page);

}  // namespace qtr
