// Help files are outside text: the reader alone, on any bytes and any
// section number, keeps every position inside the file and in order, and
// every piece within its 79 characters and its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tui/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  if (size < 1) return 0;
  const int number = static_cast<int>(data[0] % 12) - 1;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  const HelpSection section = findHelpSection(bytes, number);
  if (section.begin > section.end || section.end > bytes.size()) abort();
  if (section.pageStarts.size() > static_cast<size_t>(kHelpMaxPages)) abort();
  size_t previous = section.begin;
  for (const size_t start : section.pageStarts) {
    if (start <= previous) abort();  // each follows its own ".P" line
    if (start > section.end) abort();
    previous = start;
  }
  auto check = [&](const std::vector<TextPiece>& pieces) {
    for (const TextPiece& piece : pieces)
      if (piece.text.size() > kTextPieceLength || piece.text.find('\n') != std::string::npos)
        abort();
  };
  check(helpPreamble(bytes, section));
  for (int page = 0; page <= section.pageCount() + 1; ++page)
    check(helpPageText(bytes, section, page));
  return 0;
}
