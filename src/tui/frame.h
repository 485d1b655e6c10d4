#pragma once
// The permanent frame of every screen and its regions: identification box
// (rows 1-4, columns 1-39), message box (prompt lines at rows 1-2, error
// lines at rows 3-4, columns 41-78), work area (rows 6-20, columns 1-78)
// and the function-key bar (rows 22-24).
#include <cstdint>
#include <string_view>

#include "base/message.h"
#include "tui/key_bar.h"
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

// The key-bar lines of a screen whose only keys are HELP and EXIT.
inline constexpr std::string_view kHelpExitKeyBar = kHelpExitKeys.line2.text();
inline constexpr std::string_view kBlankKeyBar = kHelpExitKeys.line3.text();

// The prelude of every screen: title, prompt lines, work area and key bar
// cleared, then the title at (4, 1) and the three key-bar lines. Empty
// key-bar lines leave the key bar cleared (a screen that offers no keys).
void beginScreen(Ui& ui, std::string_view title, const KeyBar& keys = kHelpExitKeys);
void beginScreen(Ui& ui, std::string_view title, KeyBarLine keyBar2,
                 KeyBarLine keyBar3 = kBlankKeyBar);

void clearWholeScreen(Ui& ui);
void clearWorkArea(Ui& ui);
void clearTitle(Ui& ui);
void clearPromptLines(Ui& ui);
void clearKeyBar(Ui& ui);

void drawFrame(Ui& ui);
// Program title at (1, 1) and product name at (2, 1).
void writeIdentification(Ui& ui);

// Writes the three key-bar lines from (22, 0): the standard first line and
// the screen's own lines 2 and 3 (80 characters each).
void writeKeyBar(Ui& ui, const KeyBar& keys);
void writeKeyBar(Ui& ui, KeyBarLine line2, KeyBarLine line3);
// The screen title at (4, 1) in highlight.
void writeScreenTitle(Ui& ui, std::string_view title);

// A line of the work area centred over 80 columns on `row`, in normal.
void writeCentred(Ui& ui, int row, std::string_view text);

void eraseToLineEnd(Ui& ui);
void drawRule(Ui& ui, uint8_t attr, int n);

// Line 1 clears both prompt lines first; prompts never beep.
void showPrompt(Ui& ui, std::string_view text, int line);
// Clears both error lines, writes the text blinking at (3, 41) and beeps
// unless the text starts with a blank: showError(ui, " ") clears silently
// and leaves the cleared lines as they are, with nothing blinking.
void showError(Ui& ui, std::string_view text);
// The second error line (row line + 2), blinking, without a beep.
void showErrorLine2(Ui& ui, std::string_view text, int line = 2);
// What was just done, for the technician to read on the error lines: in
// `highlight`, not blinking, without a beep, until the next showError.
// Line 1 clears both error lines first; line 2 leaves line 1 as it is.
void showNotice(Ui& ui, std::string_view text, int line = 1);
// A rule's message: its first line with showError, its second with showErrorLine2.
void showMessage(Ui& ui, const Message& message);
// Rings the bell; the program reads on at once, so no key typed behind
// it waits or is lost.
void errorBeep(Ui& ui);
// Where a key answers a question or picks from a menu: flushes the
// keyboard, waits for the next key and returns it upper-cased, so that a
// key typed before the question never answers it.
int waitKey(Ui& ui);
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
