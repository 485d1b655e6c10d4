#include "tui/help_viewer.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/identity.h"
#include "platform/data_files.h"
#include "platform/disk_error.h"
#include "platform/printer.h"
#include "tui/frame.h"
#include "tui/help_file.h"
#include "tui/keys.h"
#include "tui/printer_job.h"

namespace qtr {

namespace {

// A help file is read whole; anything past this is ignored (a real help
// file is a few kilobytes).
constexpr size_t kHelpFileLimit = 1u << 20;

constexpr KeyBar kHelpKeys{
    "                        KEYBOARD          PRINT                  OTHER     EXIT ",
    "                          HELP                                    HELP     HELP "};
constexpr KeyBar kSubHelpKeys{
    "                PREVIOUS                  PRINT                            EXIT ",
    "                  HELP                                                     HELP "};

// Writes one help line at column 1 of a work-area row. The text never runs
// into the next row and rows below the work area are not written.
void writeHelpLine(Ui& ui, int row, std::string_view text) {
  if (row < kWorkTop || row > kWorkBottom) return;
  int col = 1;
  for (const char c : text) {
    if (c == '\t') {
      if (col % 8 != 0) col = (col / 8 + 1) * 8;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    if (col > 79) break;
    ui.term.setCursor(row, col);
    ui.term.putChar(static_cast<uint8_t>(c), ui.attrs.normal);
    ++col;
  }
}

// A value of the OTHER HELP page, cut at the right edge of the work area.
void writeOverlayValue(Ui& ui, int row, int col, std::string_view text) {
  const size_t room = static_cast<size_t>(79 - col);
  ui.term.putTextAt(row, col, ui.attrs.normal, text.substr(0, room));
}

void drawOtherHelpOverlay(Ui& ui, const OtherHelpValues& values) {
  writeOverlayValue(ui, 9, 28, kSoftwareIdentification.substr(kSoftwareIdentification.size() - 5));
  writeOverlayValue(ui, 10, 28, kVersionString);
  writeOverlayValue(ui, 11, 28, kReleaseDate);
  if (!values.haveCodeplug) return;
  writeOverlayValue(ui, 7, 64, values.modelNumber);
  writeOverlayValue(ui, 8, 64, values.serialNumber);
  writeOverlayValue(ui, 9, 64, values.radioSoftware);
  writeOverlayValue(ui, 12, 64, values.rangeText);
  writeOverlayValue(ui, 15, 64, values.archiveName);
}

// The disk error reporter's message for a help file that cannot be read.
void reportOpenFailure(Ui& ui, int error) {
  if (const MaybeMessage message = diskErrorMessage(error)) showMessage(ui, *message);
}

// F6 on a help screen: the printer must be ready; the heading goes out at
// once and the next helpPage call prints the section. A printer that does
// not take the section can be given up with F10 or Esc; the help stays.
void startPrinting(Ui& ui, std::string_view heading, bool& printing) {
  if (!beginPrinterJob(ui, EscWhilePrinting::StopsTheJobOnly)) return;
  printing = true;
  printerPutText(ui.printer, "\n");
  printerPutText(ui.printer, heading);
  printerPutText(ui.printer, "\n");
}

void drawHelpScreen(Ui& ui, const KeyBar& keys, std::string_view title) {
  beginScreen(ui, title, keys);
}

// KEYBOARD HELP and OTHER HELP: returns the key that ended it (F3 is
// PREVIOUS HELP; a file that cannot be read also ends with F3).
int runSubHelp(Ui& ui, std::string_view title, std::string_view fileName,
               const OtherHelpValues* overlay) {
  drawHelpScreen(ui, kSubHelpKeys, title);
  bool printing = false;
  for (;;) {
    int k = 0;
    bool failed = false;
    helpPage(ui, fileName, 1, k, failed, printing, overlay);
    if (failed) return key::F3;
    switch (k) {
      case key::F3:
      case key::F10:
      case key::Esc:
        return k;
      case key::F6:
        startPrinting(ui, title, printing);
        break;
      default:
        errorBeep(ui);
        break;
    }
  }
}

// The whole section to the printer: the text before its first page, then
// every page after a blank line, then a form feed. Lines are never cut.
void printSection(Printer& printer, std::span<const uint8_t> bytes, const HelpSection& section) {
  auto print = [&](const std::vector<TextPiece>& pieces) {
    for (const TextPiece& piece : pieces) {
      printerPutText(printer, piece.text);
      if (piece.endsLine) printerPutChar(printer, '\n');
    }
  };
  print(helpPreamble(bytes, section));
  for (int page = 1; page <= static_cast<int>(section.pageStarts.size()); ++page) {
    printerPutChar(printer, '\n');
    print(helpPageText(bytes, section, page));
  }
  printerFormFeed(printer);
}

// One page of the section: its number, at most 15 rows of text, the page
// keys unless it is the last page, the OTHER HELP values when given.
void showHelpPage(Ui& ui, std::span<const uint8_t> bytes, const HelpSection& section, int page,
                  const OtherHelpValues* overlay) {
  clearWorkArea(ui);
  clearPromptLines(ui);
  ui.term.setCursor(3, 1);
  ui.term.printText(ui.attrs.highlight, "PAGE %d", page);
  int row = kWorkTop;
  for (const TextPiece& piece : helpPageText(bytes, section, page))
    writeHelpLine(ui, row++, piece.text);
  if (page < section.pageCount()) {
    ui.term.putTextAt(23, 0, ui.attrs.reverse, "NEXT   PREVIOUS");
    ui.term.putTextAt(24, 0, ui.attrs.reverse, "PAGE     PAGE");
  }
  if (overlay != nullptr) drawOtherHelpOverlay(ui, *overlay);
  showPrompt(ui, "Select function key F1 - F10.", 1);
}

// Pages through the section from page 1 with F1 (NEXT PAGE; on the last
// page it beeps and goes back to page 1) and F2 (PREVIOUS PAGE) until F3
// to F10 or Esc, which it returns (Esc also sets returnToMainMenu).
int pageThrough(Ui& ui, std::span<const uint8_t> bytes, const HelpSection& section,
                const OtherHelpValues* overlay) {
  int page = 1;
  for (;;) {
    showHelpPage(ui, bytes, section, page, overlay);
    bool turned = false;
    while (!turned) {
      const int k = waitKey(ui);
      showError(ui, " ");
      switch (k) {
        case key::F1:
          if (page < section.pageCount()) {
            ++page;
          } else {
            errorBeep(ui);
            page = 1;
          }
          turned = true;
          break;
        case key::F2:
          if (page > 1) {
            --page;
            turned = true;
          } else {
            errorBeep(ui);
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
          return k;
        case key::Esc:
          ui.returnToMainMenu = true;
          return k;
        default:
          errorBeep(ui);
          break;
      }
    }
  }
}

}  // namespace

void helpPage(Ui& ui, std::string_view fileName, int section, int& key, bool& failed,
              bool& printing, const OtherHelpValues* overlay) {
  key = key::None;
  failed = false;

  std::vector<uint8_t> bytes;
  const int error =
      ui.files.readFile(dataFilePath(ui.files, std::string(fileName)), bytes, kHelpFileLimit);
  if (error != 0) {
    reportOpenFailure(ui, error);
    failed = true;
    if (printing) {
      ui.printer.endJob();
      printing = false;
    }
    return;
  }
  const HelpSection found = findHelpSection(bytes, section);
  if (printing) {
    printSection(ui.printer, bytes, found);
    endPrinterJob(ui);
    printing = false;
  }
  key = pageThrough(ui, bytes, found, overlay);
}

void showHelp(Ui& ui, std::string_view title, std::string_view fileName, int section) {
  const std::string heading = title.empty() ? std::string("HELP") : std::string(title) + " HELP";
  bool printing = false;
  for (;;) {
    drawHelpScreen(ui, kHelpKeys, heading);
    bool again = false;
    while (!again) {
      int k = 0;
      bool failed = false;
      helpPage(ui, fileName, section, k, failed, printing);
      if (failed) return;
      switch (k) {
        case key::F4:
        case key::F9: {
          int end = key::F3;
          if (k == key::F4) {
            end = runSubHelp(ui, "KEYBOARD HELP", "keyboard.hlp", nullptr);
          } else {
            const OtherHelpValues values = ui.otherHelp ? ui.otherHelp() : OtherHelpValues{};
            end = runSubHelp(ui, "OTHER HELP", "other.hlp", &values);
          }
          if (end != key::F3) return;
          again = true;
          break;
        }
        case key::F6:
          startPrinting(ui, heading, printing);
          break;
        case key::F10:
        case key::Esc:
          return;
        default:
          errorBeep(ui);
          break;
      }
    }
  }
}

}  // namespace qtr
