#pragma once
// The permanent frame of every screen and its regions: identification box
// (rows 1-4, columns 1-39), message box (prompt lines at rows 1-2, error
// lines at rows 3-4, columns 41-78), work area (rows 6-20, columns 1-78)
// and the function-key bar (rows 22-24).
#include <cstdint>
#include <string_view>

#include "base/message.h"
#include "tui/ui.h"

namespace qtr {

// Code page 437 frame characters.
namespace cp437 {
inline constexpr uint8_t DoubleHorizontal = 0xCD;
inline constexpr uint8_t DoubleVertical = 0xBA;
inline constexpr uint8_t DoubleDownRight = 0xC9;
inline constexpr uint8_t DoubleDownLeft = 0xBB;
inline constexpr uint8_t DoubleDownHorizontal = 0xCB;
inline constexpr uint8_t DoubleVerticalRight = 0xCC;
inline constexpr uint8_t DoubleVerticalLeft = 0xB9;
inline constexpr uint8_t DoubleUpHorizontal = 0xCA;
inline constexpr uint8_t SingleHorizontal = 0xC4;
inline constexpr uint8_t SingleVertical = 0xB3;
inline constexpr uint8_t SingleDownLeft = 0xBF;       // top right corner
inline constexpr uint8_t SingleDownRight = 0xDA;      // top left corner
inline constexpr uint8_t SingleVerticalLeft = 0xB4;   // a vertical line with a branch to the left
inline constexpr uint8_t SingleVerticalRight = 0xC3;  // and to the right
inline constexpr uint8_t UpDoubleRightSingle = 0xD3;
inline constexpr uint8_t UpDoubleLeftSingle = 0xBD;
}  // namespace cp437

inline constexpr int kPromptColumn = 41;
inline constexpr int kWorkTop = 6;
inline constexpr int kWorkBottom = 20;
inline constexpr int kKeyBarRow = 22;

// The first function-key bar line, the same on every screen.
inline constexpr std::string_view kKeyBarLine1 =
    " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10  ";

// The key-bar lines of a screen whose only keys are HELP and EXIT.
inline constexpr std::string_view kHelpExitKeyBar =
    "HELP                                                                       EXIT ";
inline constexpr std::string_view kBlankKeyBar =
    "                                                                                ";
static_assert(kKeyBarLine1.size() == 80 && kHelpExitKeyBar.size() == 80 &&
              kBlankKeyBar.size() == 80);

// The prelude of every screen: title, prompt lines, work area and key bar
// cleared, then the title at (4, 1) and the three key-bar lines. Empty
// key-bar lines leave the key bar cleared (a screen that offers no keys).
void beginScreen(Ui& p, std::string_view title, std::string_view keyBar2 = kHelpExitKeyBar,
                 std::string_view keyBar3 = kBlankKeyBar);

void clearWholeScreen(Ui& p);
void clearWorkArea(Ui& p);
void clearTitle(Ui& p);
void clearPromptLines(Ui& p);
void clearKeyBar(Ui& p);

void drawFrame(Ui& p);
// Program title at (1, 1) and product name at (2, 1).
void writeIdentification(Ui& p);

// Writes the three key-bar lines from (22, 0): the standard first line and
// the screen's own lines 2 and 3 (80 characters each).
void writeKeyBar(Ui& p, std::string_view line2, std::string_view line3);
// The screen title at (4, 1) in highlight.
void writeScreenTitle(Ui& p, std::string_view title);

// A line of the work area centred over 80 columns on `row`, in normal.
void writeCentred(Ui& p, int row, std::string_view text);

void eraseToLineEnd(Ui& p);
void drawRule(Ui& p, uint8_t attr, int n);

// Line 1 clears both prompt lines first; prompts never beep.
void showPrompt(Ui& p, std::string_view text, int line);
// Clears both error lines, writes the text blinking at (3, 41) and beeps
// unless the text starts with a blank: showError(p, " ") clears silently
// and leaves the cleared lines as they are, with nothing blinking.
void showError(Ui& p, std::string_view text);
// The second error line (row line + 2), blinking, without a beep.
void showErrorLine2(Ui& p, std::string_view text, int line = 2);
// A rule's message: its first line with showError, its second with showErrorLine2.
void showMessage(Ui& p, const Message& message);
// Rings the bell; the program reads on at once, so no key typed behind
// it waits or is lost.
void errorBeep(Ui& p);
// Where a key answers a question or picks from a menu: flushes the
// keyboard, waits for the next key and returns it upper-cased, so that a
// key typed before the question never answers it.
int waitKey(Ui& p);
// Everywhere else (the data screens, lists, MODEL, OPTIONS, SETUP): the
// next key in the order the keys were typed, upper-cased.
int nextKey(Ui& ui);
// A key or a value refused where keys are taken in order: the rest of the
// paste it came in (the keys that arrived with it, already waiting) is
// dropped, then the error beep; keys typed after it are all taken.
void dropRestOfPaste(Ui& ui);
void refuseKey(Ui& ui);
void refuseWith(Ui& ui, const Message& message);

}  // namespace qtr
