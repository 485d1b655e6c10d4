#include "tui/help_viewer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/identity.h"
#include "platform/data_files.h"
#include "platform/disk_error.h"
#include "platform/printer.h"
#include "tui/frame.h"
#include "tui/keys.h"

namespace qtr {

namespace {

// A help file is read whole; anything past this is ignored (a real help
// file is a few kilobytes).
constexpr size_t kHelpFileLimit = 1u << 20;

constexpr std::string_view kHelpKeyBar2 =
    "                        KEYBOARD          PRINT                  OTHER     EXIT ";
constexpr std::string_view kHelpKeyBar3 =
    "                          HELP                                    HELP     HELP ";
constexpr std::string_view kSubHelpKeyBar2 =
    "                PREVIOUS                  PRINT                            EXIT ";
constexpr std::string_view kSubHelpKeyBar3 =
    "                  HELP                                                     HELP ";

// Reads a help file that is held in memory, line by line, in pieces of at
// most 79 characters. Positions are offsets into the bytes read; `end` is
// moved back to the start of the next section once that has been found, so
// nothing beyond the wanted section is ever read twice.
struct HelpReader {
  std::vector<uint8_t> bytes;
  size_t pos = 0;
  size_t end = 0;
  bool atLineStart = true;

  bool crBeforeLineEnd(size_t at) const {
    return bytes[at] == '\r' && (at + 1 >= end || bytes[at + 1] == '\n');
  }

  // The next piece of text; false at the end. `wholeLine` is true when the
  // piece is a complete line (only such a line can be a ".H" or ".P" mark),
  // `endsLine` when the line ends with this piece.
  bool next(std::string& text, bool& wholeLine, bool& endsLine) {
    if (pos >= end) return false;
    const bool startedLine = atLineStart;
    text.clear();
    while (pos < end && text.size() < kHelpPieceLength && bytes[pos] != '\n') {
      if (!crBeforeLineEnd(pos)) text.push_back(static_cast<char>(bytes[pos]));
      ++pos;
    }
    if (pos < end && crBeforeLineEnd(pos)) ++pos;
    endsLine = pos >= end || bytes[pos] == '\n';
    if (pos < end && bytes[pos] == '\n') ++pos;
    atLineStart = endsLine;
    wholeLine = startedLine && endsLine;
    return true;
  }

  void seek(size_t to) {
    pos = to;
    atLineStart = true;  // every recorded position follows a mark line
  }
};

// Writes one help line at column 1 of a work-area row. The text never runs
// into the next row and rows below the work area are not written.
void writeHelpLine(Ui& p, int row, std::string_view text) {
  if (row < kWorkTop || row > kWorkBottom) return;
  int col = 1;
  for (const char c : text) {
    if (c == '\t') {
      if (col % 8 != 0) col = (col / 8 + 1) * 8;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    if (col > 79) break;
    p.term.setCursor(row, col);
    p.term.putChar(static_cast<uint8_t>(c), p.attrs.normal);
    ++col;
  }
}

// A value of the OTHER HELP page, cut at the right edge of the work area.
void writeOverlayValue(Ui& p, int row, int col, std::string_view text) {
  const size_t room = static_cast<size_t>(79 - col);
  p.term.putTextAt(row, col, p.attrs.normal, text.substr(0, room));
}

void drawOtherHelpOverlay(Ui& p, const OtherHelpValues& values) {
  writeOverlayValue(p, 9, 28, kSoftwareIdentification.substr(kSoftwareIdentification.size() - 5));
  writeOverlayValue(p, 10, 28, kVersionString);
  writeOverlayValue(p, 11, 28, kReleaseDate);
  if (!values.haveCodeplug) return;
  writeOverlayValue(p, 7, 64, values.modelNumber);
  writeOverlayValue(p, 8, 64, values.serialNumber);
  writeOverlayValue(p, 9, 64, values.radioSoftware);
  writeOverlayValue(p, 12, 64, values.rangeText);
  writeOverlayValue(p, 15, 64, values.archiveName);
}

void showPageHeading(Ui& p, HelpReader& reader, std::array<size_t, kHelpMaxPages>& starts,
                     int page) {
  clearWorkArea(p);
  clearPromptLines(p);
  p.term.setCursor(3, 1);
  p.term.printText(p.attrs.highlight, "PAGE %d", page);
  starts[static_cast<size_t>(page - 1)] = reader.pos;
}

// The disk error reporter's message for a help file that cannot be read.
void reportOpenFailure(Ui& p, int error) {
  if (const MaybeMessage message = diskErrorMessage(error)) showMessage(p, *message);
}

// F6 on a help screen: the printer must be ready; the heading goes out at
// once and the next helpPage call prints the section.
void startPrinting(Ui& p, std::string_view heading, bool& printing) {
  p.printer.beginJob();
  if (!printerReady(p.printer.status())) {
    p.printer.endJob();
    showError(p, "Printer is not ready.");
    return;
  }
  printing = true;
  printerPutText(p.printer, "\n");
  printerPutText(p.printer, heading);
  printerPutText(p.printer, "\n");
}

void drawHelpScreen(Ui& p, std::string_view keyBar2, std::string_view keyBar3,
                    std::string_view title) {
  beginScreen(p, title, keyBar2, keyBar3);
}

// KEYBOARD HELP and OTHER HELP: returns the key that ended it (F3 is
// PREVIOUS HELP; a file that cannot be read also ends with F3).
int runSubHelp(Ui& p, std::string_view title, std::string_view fileName,
               const OtherHelpValues* overlay) {
  drawHelpScreen(p, kSubHelpKeyBar2, kSubHelpKeyBar3, title);
  bool printing = false;
  for (;;) {
    int k = 0;
    bool failed = false;
    helpPage(p, fileName, 1, k, failed, printing, overlay);
    if (failed) return key::F3;
    switch (k) {
      case key::F3:
      case key::F10:
      case key::Esc:
        return k;
      case key::F6:
        startPrinting(p, title, printing);
        break;
      default:
        errorBeep(p);
        break;
    }
  }
}

}  // namespace

void helpPage(Ui& p, std::string_view fileName, int section, int& key, bool& failed, bool& printing,
              const OtherHelpValues* overlay) {
  key = key::None;
  failed = false;

  HelpReader reader;
  const int error =
      p.files.readFile(dataFilePath(p.files, std::string(fileName)), reader.bytes, kHelpFileLimit);
  if (error != 0) {
    reportOpenFailure(p, error);
    failed = true;
    if (printing) {
      p.printer.endJob();
      printing = false;
    }
    return;
  }
  reader.end = reader.bytes.size();

  std::array<size_t, kHelpMaxPages> starts{};
  bool pageOneRecorded = false;
  int page = 0;
  int sectionCounter = 0;
  bool endOfSection = false;
  int lineCount = 0;

  auto showPage = [&](int n) {
    showPageHeading(p, reader, starts, n);
    if (n == 1) pageOneRecorded = true;
  };

  for (;;) {
    // Read up to the next page boundary: a ".P" of the section, the next
    // section's ".H" or the end of the file.
    for (;;) {
      const size_t lineStart = reader.pos;
      std::string text;
      bool wholeLine = false;
      bool endsLine = false;
      if (!reader.next(text, wholeLine, endsLine)) {
        endOfSection = true;
        break;
      }
      if (wholeLine && text == ".H") {
        ++sectionCounter;
        if (sectionCounter > section) {
          --sectionCounter;
          endOfSection = true;
          reader.end = lineStart;
          reader.seek(lineStart);
          break;
        }
        continue;
      }
      if (sectionCounter != section) continue;
      if (wholeLine && text == ".P") break;
      if (printing) {
        printerPutText(p.printer, text);
        if (endsLine) printerPutChar(p.printer, '\n');
      } else {
        ++lineCount;
        writeHelpLine(p, 5 + lineCount, text);
      }
    }

    if (printing) {
      if (!endOfSection && page < kHelpMaxPages) {
        ++page;
        starts[static_cast<size_t>(page - 1)] = reader.pos;
        if (page == 1) pageOneRecorded = true;
        printerPutChar(p.printer, '\n');
        continue;
      }
      printerFormFeed(p.printer);
      p.printer.endJob();
      printing = false;
      page = 1;
      // A section without a ".P" has no page 1 of its own: it shows empty.
      reader.seek(pageOneRecorded ? starts[0] : reader.end);
      endOfSection = false;
      lineCount = 0;
      showPage(1);
      continue;
    }

    lineCount = 0;
    if (page == 0) {
      page = 1;
      showPage(1);
      continue;
    }
    // Only nine page starts are kept: the ninth page is the last one.
    if (page >= kHelpMaxPages) endOfSection = true;
    if (!endOfSection) {
      p.term.putTextAt(23, 0, p.attrs.reverse, "NEXT   PREVIOUS");
      p.term.putTextAt(24, 0, p.attrs.reverse, "PAGE     PAGE");
    }
    if (overlay != nullptr) drawOtherHelpOverlay(p, *overlay);
    showPrompt(p, "Select function key F1 - F10.", 1);

    bool turned = false;
    while (!turned) {
      const int k = waitKey(p);
      showError(p, " ");
      switch (k) {
        case key::F1:
          if (!endOfSection) {
            ++page;
          } else {
            errorBeep(p);
            page = 1;
            reader.seek(starts[0]);
            endOfSection = false;
          }
          showPage(page);
          turned = true;
          break;
        case key::F2:
          if (page > 1) {
            --page;
            reader.seek(starts[static_cast<size_t>(page - 1)]);
            endOfSection = false;
            showPage(page);
            turned = true;
          } else {
            errorBeep(p);
          }
          break;
        case key::F3:
        case key::F4:
        case key::F5:
        case key::F6:
        case key::F7:
        case key::F8:
        case key::F9:
        case key::F10:
          key = k;
          return;
        case key::Esc:
          p.returnToMainMenu = true;
          key = k;
          return;
        default:
          errorBeep(p);
          break;
      }
    }
  }
}

void showHelp(Ui& p, std::string_view title, std::string_view fileName, int section) {
  const std::string heading = title.empty() ? std::string("HELP") : std::string(title) + " HELP";
  bool printing = false;
  for (;;) {
    drawHelpScreen(p, kHelpKeyBar2, kHelpKeyBar3, heading);
    bool again = false;
    while (!again) {
      int k = 0;
      bool failed = false;
      helpPage(p, fileName, section, k, failed, printing);
      if (failed) return;
      switch (k) {
        case key::F4:
        case key::F9: {
          int end = key::F3;
          if (k == key::F4) {
            end = runSubHelp(p, "KEYBOARD HELP", "keyboard.hlp", nullptr);
          } else {
            const OtherHelpValues values = p.otherHelp ? p.otherHelp() : OtherHelpValues{};
            end = runSubHelp(p, "OTHER HELP", "other.hlp", &values);
          }
          if (end != key::F3) return;
          again = true;
          break;
        }
        case key::F6:
          startPrinting(p, heading, printing);
          break;
        case key::F10:
        case key::Esc:
          return;
        default:
          errorBeep(p);
          break;
      }
    }
  }
}

}  // namespace qtr
